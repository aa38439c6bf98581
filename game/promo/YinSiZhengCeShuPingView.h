#pragma once
// The home screen's privacy-policy button, in the current language, opening the host's policy
// page.

#include "game/frame/BaseView.h"

class YinSiZhengCeShuPingView : public BaseView {
public:
    static YinSiZhengCeShuPingView* create() {
        return qe::createAutoreleased<YinSiZhengCeShuPingView>();
    }

    void onRun() override;
    // Shows only the button tagged with the current language; without one none shows, and no
    // touch is taken.
    void addAction();
    // A touch on the shown button is taken; its release on the button opens the policy.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
