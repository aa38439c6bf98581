/*
 * Celebrates one trophy over a gray layer and then moves on by itself. onRun loads the scene, lets
 * onJiangBei pick and animate the waiting trophy, and starts a timer on the view that changes to
 * SCENE_TROPHY and removes the popup. The light rays turn from the start but stay hidden until the
 * trophy has popped in.
 */
#include "game/trophies/TrophyOpenView.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/SoundManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
constexpr float kSecondsBeforeTheRoom = 4.0f;

// The ease goes a little past the target scale and comes back to it within the half second.
qe::ActionInterval* popTo(float scale) {
    return qe::EaseBackOut::create(qe::ScaleTo::create(0.5f, scale));
}
}  // namespace

void TrophyOpenView::onRun() {
    addGrayLayer();
    addUINodeFromStudio("jiangbei_open.csb");
    onJiangBei();
    // Must follow onJiangBei, which reads the id to find its trophy. Clearing it keeps the same
    // win from being celebrated again.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    if (qe::Node* rays = getUINode() ? getUINode()->getChildByName("guang") : nullptr) {
        rays->setVisible(false);
        // One turn takes 2 s in two half turns. Setting 360 back to 0 changes nothing on screen
        // and lets each lap start from the same angle.
        rays->runAction(qe::RepeatForever::create(
            qe::Sequence::create(qe::RotateTo::create(1.0f, 180), qe::RotateTo::create(1.0f, 360),
                                 qe::CallFunc::create([rays] { rays->setRotation(0); }))));
    }
    runAction(qe::Sequence::create(
        qe::DelayTime::create(kSecondsBeforeTheRoom),
        qe::CallFunc::create([] { ScreenManager::getInstance()->changeScene(SCENE_TROPHY, true); }),
        qe::RemoveSelf::create()));
    SoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    qe::Node* ui = getUINode();
    if (!ui) return;
    const int newest = TrophyManager::getInstance()->getNewOpenTrophy();
    qe::Node* rays = ui->getChildByName("guang");
    // A copy: the confetti joins the same child list.
    const std::vector<qe::Node*> children = ui->getChildren();
    for (qe::Node* child : children) {
        // All the trophies share this name; the tag holds the trophy's id and tells them apart.
        if (child->getName() != "jiangbei") continue;
        if (child->getTag() != newest) {
            child->setVisible(false);
            continue;
        }
        child->setVisible(true);
        SoundManager::getInstance()->onPlayEffect("lingling.mp3");
        if (qe::ParticleSystem* burst = qe::ParticleSystem::create("sanhua1.plist")) {
            burst->setPosition(child->getPosition());
            // Added beside the trophy, not under it, so the confetti does not take on the trophy's
            // scale, which starts at 0.
            ui->addChild(burst);
        }
        child->setScale(0);
        child->runAction(qe::Sequence::create(
            popTo(1), qe::CallFunc::create([child, rays] {
                if (rays) rays->setVisible(true);
                child->runAction(
                    qe::RepeatForever::create(qe::Sequence::create(popTo(1.2f), popTo(0.8f))));
            })));
    }
}

bool TrophyOpenView::onTouchBegan(qe::Touch*, qe::Event*) {
    return true;
}
