#pragma once
// One row (or column) of a table view: a plain node that knows which index it shows.

#include <cstddef>
#include <limits>

#include "engine/scene/Node.h"

namespace qe {

class TableViewCell : public Node {
public:
    // The index of a cell that shows nothing (fresh, or waiting for reuse).
    static constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();

    static TableViewCell* create() { return createAutoreleased<TableViewCell>(); }
    const char* getTypeName() const override { return "tablecell"; }

    std::size_t getIdx() const { return idx_; }
    void setIdx(std::size_t idx) { idx_ = idx; }

private:
    std::size_t idx_ = kNoIndex;
};

}  // namespace qe
