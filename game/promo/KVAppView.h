#pragma once
// The app wall: every app of the list in rows of six on a scrolling page, over everything.

#include "engine/ui/ScrollView.h"
#include "game/promo/KVAppBaseView.h"

class KVAppView : public KVAppBaseView {
public:
    // A finger that moves farther than this on either axis scrolls and opens nothing.
    static constexpr float TAP_SLOP = 20;

    static KVAppView* create() { return qe::createAutoreleased<KVAppView>(); }

    // Sends the app-wall report, builds the page and slides it in.
    void onRun() override;
    // The page (the UI node) goes into a window-sized vertical scroll view.
    void addScroll();
    // The rows once the list is there, asking for it every second until then.
    void decodeApp();
    // One row per six apps, and the page as tall as the rows.
    void addIcon();

    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
    void onTouchCancelled(qe::Touch* touch, qe::Event* event) override;

private:
    qe::ScrollView* scroll_ = nullptr;
    // Where the finger went down, for telling a tap from a scroll.
    float touchX_ = 0, touchY_ = 0;
    // The finger went down while the wall was in place (opacity 255).
    bool touching_ = false;
};
