#pragma once
// What a table view asks for its content: how many cells, how big each is, and the cells.

#include <cstddef>

#include "engine/base/Geometry.h"

namespace qe {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::size_t numberOfCellsInTableView(TableView* table) = 0;
    // Only the length along the scrolling direction places the cells.
    virtual Size tableCellSizeForIndex(TableView* table, std::size_t idx) = 0;
    // Called when cell idx scrolls into view. Reuse TableView::dequeueCell() when it gives one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) = 0;
};

}  // namespace qe
