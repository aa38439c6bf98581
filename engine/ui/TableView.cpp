/*
 * Shows a long run of cells by keeping only those that overlap the view. relayout asks the data
 * source for the sizes, builds the running starts in positions_ and sets the offset; that, like
 * any scroll, reaches onScrolled, which recycles the cells that left and calls showCell for those
 * that came in. Cells are looked up by distance from the table's start, which is converted to and
 * from coordinates according to direction and fill order.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace qe {

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    dataSource_ = dataSource;
    relayout(0);
    return true;
}

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction direction) {
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    if (laidOut_) relayout(0);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (laidOut_) relayout(0);
}

void TableView::setContentSize(const Size& size) {
    // Taken before the resize, since a top-down offset depends on the view height. With 1000 of
    // content in a view 300 high, offset -600 is distance 100; in a view 400 high relayout turns
    // that into -500.
    float distance = distanceFromStart();
    // Straight to the node: relayout clamps the offset once the container fits the new view.
    Node::setContentSize(size);
    if (laidOut_) relayout(distance);
}

void TableView::reloadData() {
    relayout(distanceFromStart());
}

float TableView::distanceFromStart() const {
    if (!laidOut_) return 0;
    Vec2 offset = getContentOffset();
    if (!isVertical()) return -offset.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp) return -offset.y;
    return offset.y - getMinContainerOffset().y;
}

void TableView::relayout(float distance) {
    releaseTouchedCell();
    while (!cellsInUse_.empty()) recycle(cellsInUse_.begin());
    std::size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    sizes_.clear();
    sizes_.reserve(count);
    // Holds one entry more than there are cells: lengths 40, 60 and 50 give 0, 40, 100, 150, so
    // cell i spans entries i to i + 1 and the last entry is the total.
    positions_.assign(1, 0);
    positions_.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        float length = axisLength(size);
        // Written this way round so that NaN is caught along with negative lengths.
        if (!(length >= 0)) {
            logWarning("table view: cell " + std::to_string(i) +
                       " has no valid size; it takes no room");
            length = 0;
        }
        sizes_.push_back(size);
        positions_.push_back(positions_.back() + length);
    }
    float total = positions_.back();
    const Size& view = getViewSize();
    // Sized directly: the offset is set once, below, for the new layout.
    getContainer()->setContentSize(isVertical() ? Size{view.width, total}
                                                : Size{total, view.height});
    // Must be set before setContentOffset, because onScrolled shows no cells until it is.
    laidOut_ = true;
    Vec2 offset;
    if (!isVertical())
        offset = {-distance, 0};
    else if (fillOrder_ == VerticalFillOrder::BottomUp)
        offset = {0, -distance};
    else
        offset = {0, getMinContainerOffset().y + distance};
    setContentOffset(offset);
}

// Needs at least one cell, as sizes_.size() - 1 would wrap round at zero. With starts 0, 40 and
// 100, a distance of 40 belongs to cell 1, not cell 0; distances before the start or past the end
// give the first or last cell.
std::size_t TableView::indexAtDistance(float distance) const {
    auto after = std::upper_bound(positions_.begin(), positions_.end(), distance);
    std::size_t idx =
        after == positions_.begin() ? 0 : static_cast<std::size_t>(after - positions_.begin()) - 1;
    return std::min(idx, sizes_.size() - 1);
}

Rect TableView::getCellRect(std::size_t idx) const {
    if (idx >= sizes_.size()) return {};
    float start = positions_[idx], length = positions_[idx + 1] - start;
    if (!isVertical()) return {start, 0, length, sizes_[idx].height};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, start, sizes_[idx].width, length};
    // Top-down order counts from the top while y grows upwards: with a total of 150, cell 0 of
    // length 40 gets y 110.
    return {0, positions_.back() - positions_[idx + 1], sizes_[idx].width, length};
}

void TableView::onScrolled() {
    if (!laidOut_) return;
    std::size_t count = sizes_.size();
    float start = distanceFromStart();
    float end = start + axisLength(getViewSize());
    if (count == 0 || end <= 0 || start >= positions_.back()) {
        while (!cellsInUse_.empty()) recycle(cellsInUse_.begin());
        return;
    }
    std::size_t first = indexAtDistance(start);
    // The last cell that begins before the end of the view.
    auto past = std::lower_bound(positions_.begin(), positions_.end(), end);
    // end is above zero here, so past is never the first entry and the subtraction cannot wrap.
    // With starts 0, 40 and 100 and end 100, the cell at 100 is left out, as it only touches the
    // edge.
    std::size_t last = std::min(count - 1, static_cast<std::size_t>(past - positions_.begin()) - 1);
    // Cells leave before new ones come, so the data source can reuse them at once.
    while (!cellsInUse_.empty() && cellsInUse_.begin()->first < first) recycle(cellsInUse_.begin());
    while (!cellsInUse_.empty() && std::prev(cellsInUse_.end())->first > last) {
        recycle(std::prev(cellsInUse_.end()));
    }
    for (std::size_t i = first; i <= last; ++i) {
        if (!cellsInUse_.count(i)) showCell(i);
    }
    // recycle stops storing spare cells at this number, so the pool does not outgrow the busiest
    // view so far.
    mostInUse_ = std::max(mostInUse_, cellsInUse_.size());
}

void TableView::recycle(std::map<std::size_t, RefPtr<TableViewCell>>::iterator it) {
    RefPtr<TableViewCell> cell = it->second;
    cellsInUse_.erase(it);
    // No cleanup: the cell's subtree keeps its listeners and paused actions for its next use.
    cell->removeFromParentAndCleanup(false);
    cell->setIdx(TableViewCell::kNoIndex);
    if (freeCells_.size() < mostInUse_) freeCells_.push_back(cell);
}

void TableView::showCell(std::size_t idx) {
    RefPtr<TableViewCell> cell = dataSource_ ? dataSource_->tableCellAtIndex(this, idx) : nullptr;
    if (!cell) {
        // No entry is stored, so the next scroll that covers this index asks for it again.
        logWarning("table view: the data source gave no cell for index " + std::to_string(idx));
        return;
    }
    // A data source may hand back a cell it kept itself; it must not stay listed twice.
    std::erase(freeCells_, cell);
    auto shown = cellsInUse_.find(cell->getIdx());
    if (shown != cellsInUse_.end() && shown->second == cell) cellsInUse_.erase(shown);
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(getCellRect(idx).origin);
    if (cell->getParent() != getContainer()) {
        cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell.get());
    }
    cellsInUse_[idx] = cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
    auto it = cellsInUse_.find(idx);
    return it == cellsInUse_.end() ? nullptr : it->second.get();
}

// The gap left by recycling makes onScrolled ask the data source for the cell anew. An index not
// on show is ignored, as it is asked for when it scrolls in.
void TableView::updateCellAtIndex(std::size_t idx) {
    auto it = cellsInUse_.find(idx);
    if (it == cellsInUse_.end()) return;
    if (touchedCell_ == it->second) releaseTouchedCell();
    recycle(it);
    onScrolled();
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(freeCells_.back());
    freeCells_.pop_back();
    // The caller gets the same lifetime as a freshly created cell: until the frame ends.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtPoint(Vec2 world) const {
    if (sizes_.empty()) return nullptr;
    Vec2 local = getContainer()->convertToNodeSpace(world);
    float total = positions_.back();
    float distance = !isVertical()                               ? local.x
                     : fillOrder_ == VerticalFillOrder::BottomUp ? local.y
                                                                 : total - local.y;
    // Needed because indexAtDistance would turn a point outside the content into the nearest end
    // cell.
    if (distance < 0 || distance >= total) return nullptr;
    return cellAtIndex(indexAtDistance(distance));
}

// --- touches ---

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touchedCell_ = cellAtPoint(touch->getLocation());
    if (touchedCell_ && delegate_) delegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (isDragging()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    // The delegate may remove the table from its callback.
    RefPtr<TableView> keepAlive(this);
    // A drag has already let go of the cell, so a cell still held here means a tap.
    RefPtr<TableViewCell> cell = touchedCell_;
    // A cell recycled during the touch has lost its index and does not count as tapped until it is
    // given another.
    bool tapped =
        cell && cell->getIdx() != TableViewCell::kNoIndex && isPointInView(touch->getLocation());
    releaseTouchedCell();
    // The view finishes its own touch work before the tap is reported, so a callback that reloads
    // or scrolls meets no touch in progress.
    ScrollView::onTouchEnded(touch);
    if (tapped && delegate_) delegate_->tableCellTouched(this, cell.get());
}

void TableView::cancelTouch() {
    releaseTouchedCell();
    ScrollView::cancelTouch();
}

void TableView::releaseTouchedCell() {
    if (!touchedCell_) return;
    // Moved out before the call, so a delegate that reloads the table from it does not get a
    // second unhighlight.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (delegate_) delegate_->tableCellUnhighlight(this, cell.get());
}

}  // namespace qe
