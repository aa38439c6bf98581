#pragma once
// A scroll view that lays out a row (or column) of cells from a data source and creates only
// the cells in view, reusing the ones that scroll away.
//
// The data source and the delegate are not owned: each must outlive the table or be cleared
// (set to null) before it goes away.

#include <cstddef>
#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace qe {

class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    // Where cell 0 of a vertical table sits.
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Vertical and top-down until told otherwise; loads the data at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize) {
        return createAutoreleased<TableView>(dataSource, viewSize);
    }
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);
    const char* getTypeName() const override { return "tableview"; }

    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also receives the scroll notifications; set a table's delegate here, not through ScrollView.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return delegate_; }

    // Both lays the cells out vertically. Changing the layout goes back to the first cell.
    void setDirection(Direction direction) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setContentSize(const Size& size) override;

    // Asks the data source again for everything; the first cell in view stays where it was.
    void reloadData();
    std::size_t getNumberOfCells() const { return sizes_.size(); }
    // The cell showing idx, or null when that cell is not in view.
    TableViewCell* cellAtIndex(std::size_t idx) const;
    // Asks the data source again for cell idx, if it is in view.
    void updateCellAtIndex(std::size_t idx);
    // A cell that scrolled away, ready to show another index; null when there is none.
    TableViewCell* dequeueCell();
    // Where cell idx lies in the container (empty for an index past the end).
    Rect getCellRect(std::size_t idx) const;
    // The cell the current finger went down on, until it drags or lifts.
    TableViewCell* getTouchedCell() const { return touchedCell_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void cancelTouch() override;

protected:
    void onScrolled() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    float axisLength(Size size) const { return isVertical() ? size.height : size.width; }
    // How far the view has scrolled from the first cell, along the scrolling direction.
    float distanceFromStart() const;
    // Measures every cell, sizes the container and scrolls to the given distance.
    void relayout(float distance);
    // The index of the cell covering a distance from the start (clamped to the cells).
    std::size_t indexAtDistance(float distance) const;
    TableViewCell* cellAtPoint(Vec2 world) const;
    void recycle(std::map<std::size_t, RefPtr<TableViewCell>>::iterator it);
    void showCell(std::size_t idx);
    void releaseTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    bool laidOut_ = false;
    std::vector<Size> sizes_;
    // positions_[i] is the distance of cell i from the start; the last entry is the total length.
    std::vector<float> positions_{0};
    std::map<std::size_t, RefPtr<TableViewCell>> cellsInUse_;
    std::vector<RefPtr<TableViewCell>> freeCells_;
    // The most cells ever in view at once; the free list keeps no more than that.
    std::size_t mostInUse_ = 0;
    RefPtr<TableViewCell> touchedCell_;
};

}  // namespace qe
