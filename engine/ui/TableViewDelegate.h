#pragma once
// What a table view tells the object that follows it: taps on cells, press feedback, scrolling.

#include "engine/ui/ScrollViewDelegate.h"

namespace qe {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap: the finger went down and up on the cell without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // The finger went down on the cell, and later left it (lifted, dragged or taken over).
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

}  // namespace qe
