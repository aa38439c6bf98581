/*
 * Holds the steps both maps share when leaving for a stage or for the other character. A subclass
 * supplies the tag-to-scene table through getStageScene; the chosen stage and role are stored in
 * the managers before the scene changes.
 */
#include "game/screens/MapView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/promo/KVAppDiTuView.h"
#include "game/screens/MapManager.h"
#include "game/state/DataManager.h"

namespace {
constexpr float kSelectDelay = 0.3f;
}

void MapView::onSeleteScene(qe::Node* node) {
    if (!node) return;
    MapManager::getInstance()->setCurrentMap(node->getTag());
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(node, 1, 1);
    // Looked up now and captured by value, so the delayed call needs neither the view nor the
    // node. On the boy's map tag 3 gives SCENE_NAN_DRESSUP, opened 0.3 s later.
    const int scene = isStageNode(node) ? getStageScene(node->getTag()) : 0;
    node->runAction(
        qe::Sequence::create(qe::DelayTime::create(kSelectDelay), qe::CallFunc::create([scene] {
                                 if (scene != 0)
                                     ScreenManager::getInstance()->changeScene(scene, true);
                             })));
}

void MapView::showFanHui(bool allPlayed) {
    qe::Node* fanhui = findUI("fanhui");
    if (!fanhui) return;
    fanhui->setVisible(allPlayed);
    EffectManager::getInstance()->playJump(fanhui);
}

void MapView::onFanHui(int otherRole) {
    // Role and comic flag are stored first, so they are in place when the switch to the role
    // selection is asked for.
    DataManager::getInstance()->setSelectRole(otherRole);
    DataManager::getInstance()->setSelectManHua(true);
    ScreenManager::getInstance()->changeScene(SCENE_SELECT, true);
}

bool MapView::isStageNode(const qe::Node* node) {
    return node && (node->getName() == "step" || node->getName() == "level");
}

void MapView::addAppStrip(const qe::Vec2& position) {
    qe::Node* ui = getUINode();
    KVAppDiTuView* strip = ui ? KVAppDiTuView::create() : nullptr;
    if (!strip) return;
    strip->setPosition(position);
    ui->addChild(strip);
}
