#pragma once
// Scene 2: the title screen with its entrance animation, the start button that leads to the
// role selection, and the language bubble.

#include "game/frame/BaseView.h"

class HomeView : public BaseView {
public:
    static HomeView* create() { return qe::createAutoreleased<HomeView>(); }

    void onRun() override;
    // The idle loops of the start button and the title.
    void addAnimate();
    // The start button's feedback, then the switch to the role selection.
    void onStart();

    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
