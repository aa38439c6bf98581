#pragma once
// The Ferris-wheel stage's first popup: the colour of the wheel, chosen with one tap.

#include "game/frame/BaseView.h"

class NanMoTianLunSelectView : public BaseView {
public:
    static NanMoTianLunSelectView* create() {
        return qe::createAutoreleased<NanMoTianLunSelectView>();
    }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
