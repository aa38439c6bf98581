#pragma once
// A tool tray of several pages side by side: a swipe turns the page, a row of dots shows which
// page is up, and a press on a tool becomes a drag only once the finger leaves the tray.

#include "engine/base/WeakRef.h"
#include "game/widgets/ToolView.h"

// The pages are the groups of "tool", named "tool1", "tool2", … and laid out 1024 design units
// apart; a swipe on a tool or on "bg" wider than a seventh of the window turns the page.
class MoveToolView : public ToolView {
public:
    // Drop type 2.
    void onEnter() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The current page has changed: the subclass refreshes its tools.
    virtual void onDecodePage() {}
    virtual int getMaxPage() const { return maxPage_; }
    virtual void setMaxPage(int pages) { maxPage_ = pages; }
    virtual int getCurrentPage() const { return currentPage_; }
    virtual void setCurrentPage(int page) { currentPage_ = page; }
    virtual int getLastPage() const { return lastPage_; }
    virtual void setLastPage(int page) { lastPage_ = page; }

    // Brings the current page up: animated, a short slide to it; not animated (the first
    // showing), a run through every page from the last one. Redraws the page dots.
    void onInitPage(bool animated);

private:
    // The x of the "tool" node that shows the current page.
    float getPageX() const;
    void addPageDots();

    qe::WeakRef<qe::Node> pageDots_;
    int maxPage_ = 1;
    int currentPage_ = 1;
    int lastPage_ = 0;
};
