#pragma once
// The Ferris-wheel stage's menu: three dishes ticked, then "sure" sends them to the cart.

#include "game/frame/BaseView.h"

// A dish's opacity says whether it is ticked (254) or not (255); a ticked dish carries its tick
// and its sparkle as children, and unticking removes them.
class NanMoTianLunCaiDanView : public BaseView {
public:
    static NanMoTianLunCaiDanView* create() {
        return qe::createAutoreleased<NanMoTianLunCaiDanView>();
    }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

private:
    void onTick(qe::Node* dish);
    void onSure();
};
