/*
 * Ties the badge's place in the lock manager's list to its time in the scene graph, and draws the
 * padlock as a named child that a redraw can find and replace.
 */
#include "game/locks/LockView.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/locks/LockManager.h"

void LockView::onEnter() {
    LockManager::getInstance()->addLockView(this);
    BaseView::onEnter();
}

void LockView::onExit() {
    LockManager::getInstance()->removeLockView(this);
    BaseView::onExit();
}

void LockView::addLockPng() {
    // Set before the picture is loaded, so the badge carries its name even when the load fails.
    setName("lock_ad_buy");
    qe::Sprite* padlock = qe::Sprite::create("lock_ad.png");
    if (!padlock) {
        qe::logWarning("LockView: lock_ad.png cannot be loaded; the badge shows no padlock");
        return;
    }
    padlock->setName("lock");
    padlock->setPosition(0, 0);
    addChild(padlock);
}

// Removing by name first keeps one padlock on the badge; addLockPng alone would add a second on
// top.
void LockView::changeLockPng() {
    removeChildByName("lock");
    addLockPng();
}
