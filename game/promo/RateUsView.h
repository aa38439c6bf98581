#pragma once
// The home screen's rate-us button: opens the store's rating page through the host and tells
// the promotion service.

#include "game/frame/BaseView.h"

class RateUsView : public BaseView {
public:
    static RateUsView* create() { return qe::createAutoreleased<RateUsView>(); }

    // The button with its looping animation, in Chinese or English art when the game speaks one
    // of them (the file's own art otherwise).
    void onRun() override;
    // Only a touch on the button ("common") is taken; its release on the button acts.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
