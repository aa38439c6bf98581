#pragma once
// The language bubble on the home screen: shows the current language and opens the chooser.

#include "game/frame/BaseView.h"

class LanguagePaoPaoView : public BaseView {
public:
    static LanguagePaoPaoView* create() { return qe::createAutoreleased<LanguagePaoPaoView>(); }

    void onRun() override;
    // Shows only the bubble picture tagged with the current language; without one the bubble
    // stays empty and takes no touch.
    void addAction();

    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
