#pragma once
// The photo popup every camera button opens: the snapshot of the screen in a frame, with buttons to
// save it to the device's pictures, send it by e-mail, or close.

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "game/frame/BaseView.h"

// Opened through UiLayer::addHideBannerUI and closed through removeHideBannerUI; while open it
// takes every touch before anything else, and the effect layer is hidden so the camera flash and
// running effects do not cover it.
class PrintScreenView : public BaseView {
public:
    static PrintScreenView* create() { return qe::createAutoreleased<PrintScreenView>(); }

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
    // A touch taken away (the app going to the background) presses nothing.
    void onTouchCancelled(qe::Touch* touch, qe::Event* event) override;

private:
    qe::RefPtr<qe::EventListener> listener_;
};
