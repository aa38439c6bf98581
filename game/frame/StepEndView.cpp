/*
 * Plays a sound and starts particles at the middle of the window's bottom edge, on the shared
 * effect layer and not in this view.
 */
#include "game/frame/StepEndView.h"

#include "engine/platform/Director.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"

void StepEndView::onRun() {
    SoundManager::getInstance()->onPlayEffect("stepend/aixinfeichu.mp3");
    qe::Size win = qe::Director::getInstance().getWinSize();
    EffectLayer::getInstance()->addParticle("stepend/particle_maoaixin.plist",
                                            qe::Vec2{win.width * 0.5f, 0});
}
