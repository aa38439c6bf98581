/*
 * Covers the screen with the grey shade and, when its picture loads, a spinner in the middle that
 * turns until the view is removed. The view has no timer or button of its own, so whoever adds it
 * must also remove it.
 */
#include "game/locks/VideoLoadingView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ScreenManager.h"

void VideoLoadingView::onRun() {
    addGrayLayer();
    qe::Sprite* spinner = qe::Sprite::create("ministore/video_loading.png");
    if (!spinner) {
        qe::logWarning(
            "VideoLoadingView: ministore/video_loading.png cannot be loaded; the prompt is only "
            "the grey shade");
        return;
    }
    const qe::Size win = qe::Director::getInstance().getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    // The portrait design's cover scale, as the prompt was drawn for it.
    spinner->setScale(ScreenManager::getInstance()->getScreenBigScale(680, 1024));
    addChild(spinner);
    // The angles are absolute: 180 after one second, 360 after two, then back to 0, which looks
    // the same as 360, so each round starts from the same value.
    spinner->runAction(qe::RepeatForever::create(
        qe::Sequence::create(qe::RotateTo::create(1, 180), qe::RotateTo::create(1, 360),
                             qe::CallFunc::create([spinner] { spinner->setRotation(0); }))));
}

// Claims the touch wherever it lands, also when the spinner could not be loaded.
bool VideoLoadingView::onTouchBegan(qe::Touch*, qe::Event*) {
    return true;
}
