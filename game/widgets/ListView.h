#pragma once
// Base of every item list: icons in a scrolling table on a sliding panel, a tap told from a drag
// out of the list, the chosen icon highlighted, and taps on locked icons sent to the unlock.

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/widgets/DropView.h"
#include "game/widgets/ListIconView.h"

enum LIST_DIRECTION {
    // Scrolls up and down, the first icon at the top; an icon is dragged out sideways.
    LIST_VERTICAL = 1,
    // Scrolls left and right, the first icon at the left; an icon is dragged out up or down.
    LIST_HORIZONTAL = 2,
};

// The panel (the UI node, which the subclass loads) holds "quyu", the area the table fills, and
// "bg", the panel's background, whose size is how far the panel slides to hide. The list takes
// its touches before every view of the screen and after every popup (fixed priority −1), feeds
// them to its table and answers the table as its data source and delegate. One icon per cell; a
// cell that scrolls away is reused for the next icon, which is moved into it.
class ListView : public DropView, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    ~ListView() override;

    // Registers the list's touch listener; the first time, the panel's place is its home.
    void onEnter() override;
    // Unregisters the listener and lets go of the icons.
    void onExit() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
    // A drag flies home without choosing the item; a press chooses nothing.
    void onTouchCancelled(qe::Touch* touch, qe::Event* event) override;

    // The drag of the picked icon out of the list (DropView's protocol): the copy is the icon's
    // picture; at the release every icon but the picked one loses its highlight and the picked
    // icon's onClick runs with the release location, then the copy flies home hidden.
    virtual void onDropListBegan(qe::Touch* touch);
    virtual void onDropListMoved(qe::Touch* touch);
    virtual void onDropListEnded(qe::Touch* touch);

    qe::Size tableCellSizeForIndex(qe::TableView* table, std::size_t idx) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(qe::TableView* table) override;
    // A tap: a locked icon opens the unlock; any other is chosen (onClick), squashes and alone
    // keeps the highlight.
    void tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) override;

    // Icons may be dragged out of the list (true unless told otherwise).
    virtual bool getIsDroped() const { return isDroped_; }
    virtual void setIsDroped(bool droped) { isDroped_ = droped; }

    // A new set of icons in a new table (the old one goes) filling "quyu".
    void addIconView(const std::vector<ListIconView*>& icons, LIST_DIRECTION direction);
    // Slides the panel home (show) or out by the size of "bg" (hide: to the right of a vertical
    // list, below a horizontal one, then the list hides); a hiding list refuses touches. Nothing
    // before the first set of icons.
    void onListVisible(bool show);
    // The list runs past once: from its far end back to its first icon in 0.5 s.
    void onRunEndSlideStart();

    qe::TableView* getTableView() const { return table_.get(); }
    const std::vector<qe::RefPtr<ListIconView>>& getIcons() const { return icons_; }
    LIST_DIRECTION getDirection() const { return direction_; }

private:
    // The icon a cell shows, or null.
    ListIconView* iconOf(const qe::TableViewCell* cell) const;
    // The cell size for icon idx: the width (vertical) or height (horizontal) of the table, and
    // at least 100 units along the list; nothing for an index past the icons.
    qe::Size getIconSize(const qe::TableView* table, std::size_t idx) const;
    float getUIScale() const;
    // The finger has left the list across its scrolling direction, far enough to drag.
    bool isDragOut(qe::Vec2 location) const;
    // The panel's child with that name; a missing one is reported once, saying what the list
    // does without it.
    qe::Node* panelPart(const char* name, const char* without, bool& reported);
    // The panel's place when it is shown, taken before it first slides.
    void rememberHome();
    qe::Vec2 getHiddenPosition();
    void dropTable();
    void highlightOnly(const ListIconView* chosen);

    std::vector<qe::RefPtr<ListIconView>> icons_;
    qe::Vec2 homePosition_;
    qe::Vec2 touchStart_;
    qe::Vec2 touchEnd_;
    bool dragging_ = false;
    qe::RefPtr<qe::EventListener> listener_;
    qe::WeakRef<ListIconView> pickedIcon_;
    bool placed_ = false;
    qe::RefPtr<qe::TableView> table_;
    LIST_DIRECTION direction_ = LIST_VERTICAL;
    bool isDroped_ = true;
    bool homeKnown_ = false;
    bool reportedNoArea_ = false;
    bool reportedNoBg_ = false;
};
