#pragma once
// The exit prompt of the device's back key: quit, more apps, or close, with a strip of apps.

#include "game/promo/KVAppBaseView.h"

class KVAppTuiChuView : public KVAppBaseView {
public:
    static KVAppTuiChuView* create() { return qe::createAutoreleased<KVAppTuiChuView>(); }

    void onRun() override;
    // Every touch is the prompt's; only once it is in place (opacity 255) does one count.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    // Its "tuichu" ends the application, "gengguo" opens the app wall, "close" slides the
    // prompt out; a slot opens its app.
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

private:
    // The prompt's frame, whose children are its buttons and the app strip.
    qe::Node* getFrame() const { return findUI("tuichu"); }
};
