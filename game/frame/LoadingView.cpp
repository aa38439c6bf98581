/*
 * Covers the window with a picture that fades in on entry, and takes touches from then until
 * onClear has dissolved and removed it.
 */
#include "game/frame/LoadingView.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/BaseView.h"

void LoadingView::onEnter() {
    qe::NodeGrid::onEnter();
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        qe::EventListenerTouchOneByOne::createFor(this), this);
    // The listener is already registered, so touches are blocked even if the picture does not
    // load.
    if (qe::Sprite* picture = qe::Sprite::create("loader/loading.png")) {
        BaseView::coverWindow(picture);
        picture->setOpacity(0);
        addChild(picture);
        picture->runAction(qe::FadeTo::create(0.5f, 255));
    }
}

// Claiming the touch is what holds it here; the empty handlers below then let it end without
// effect.
bool LoadingView::onTouchBegan(qe::Touch*, qe::Event*) {
    return true;
}
void LoadingView::onTouchMoved(qe::Touch*, qe::Event*) {}
void LoadingView::onTouchEnded(qe::Touch*, qe::Event*) {}
void LoadingView::onTouchCancelled(qe::Touch*, qe::Event*) {}

void LoadingView::onClear() {
    // The cover's picture has long faded in: its tiles need it drawn once, not every frame.
    setContentStill(true);
    runTiledFadeOut(8, 8, 1.5f);
    // The wait equals the dissolve time above; a shorter one would cut the tiles off, a longer one
    // would keep blocking touches.
    runAction(qe::Sequence::create(qe::DelayTime::create(1.5f), qe::RemoveSelf::create()));
}
