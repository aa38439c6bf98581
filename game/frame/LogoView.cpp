/*
 * Shows the loading picture over the whole window and moves on to the home scene after half a
 * second.
 */
#include "game/frame/LogoView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ScreenManager.h"

void LogoView::onRun() {
    if (qe::Sprite* logo = qe::Sprite::create("loader/loading.png")) {
        coverWindow(logo);
        addChild(logo);
    }
    // Scheduled outside the picture check, so the game goes on even when the picture does not
    // load.
    runAction(qe::Sequence::create(qe::DelayTime::create(0.5f), qe::CallFunc::create([] {
                                       ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
                                   })));
}
