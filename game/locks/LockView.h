#pragma once
// The padlock badge on a locked item; it tells the lock manager while it is in the scene graph.

#include "game/frame/BaseView.h"

class LockView : public BaseView {
public:
    static LockView* create() { return qe::createAutoreleased<LockView>(); }

    void onEnter() override;
    void onExit() override;

    // Names the badge "lock_ad_buy" and adds its padlock picture "lock".
    void addLockPng();
    // Draws the padlock afresh.
    void changeLockPng();
};
