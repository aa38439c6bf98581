#pragma once
// The language chooser: a modal popup with one button per language. A pick reloads the home
// screen behind the loading cover in that language.

#include "game/frame/SUIView.h"

class LanguageView : public SUIView {
public:
    static LanguageView* create() { return qe::createAutoreleased<LanguageView>(); }

    // The effect layer (particles, stars) is hidden while the chooser is open.
    void onEnter() override;
    void onExit() override;
    void onRun() override;

    // Every touch is claimed: nothing behind the chooser is reached while it is open.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
