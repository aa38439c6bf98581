#pragma once
// The celebration of a newly won trophy: it pops in with light rays and confetti, then leads to
// the trophy room after 4 s. It cannot be dismissed early.

#include "game/frame/BaseView.h"

class TrophyOpenView : public BaseView {
public:
    static TrophyOpenView* create() { return qe::createAutoreleased<TrophyOpenView>(); }

    void onRun() override;
    // Shows only the trophy waiting for its celebration, popping in and then pulsing.
    void onJiangBei();
    // Every touch is swallowed while the celebration runs.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
};
