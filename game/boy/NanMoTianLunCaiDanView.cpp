/*
 * Runs a popup menu where dishes are ticked and then confirmed. A touch that begins on "sure" or
 * on an unlocked dish is remembered as the click node, and lifting the finger acts on it. Opacity
 * is the only record of a tick: onTick() flips it and recounts to show or hide "sure", and
 * onSure() reads it again to collect the tags for the stage.
 */
#include "game/boy/NanMoTianLunCaiDanView.h"

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/locks/LockManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kScene = "nan2_caidan.csb";
constexpr uint8_t kFree = 255;
// One step below 255 looks the same to the eye, so opacity can carry the tick without changing the
// dish.
constexpr uint8_t kTicked = 254;
constexpr std::size_t kDishes = 3;

bool isDish(const qe::Node* node) {
    return node->getName() == "cai";
}
}  // namespace

void NanMoTianLunCaiDanView::onRun() {
    addGrayLayer();
    qe::Node* ui = addUINodeFromStudio(kScene);
    ScreenNodes::warnMissing(ui, kScene, {"cai", "sure"});
    hideChildren(ui, {"sure"});
    if (!ui) return;
    for (qe::Node* dish : ui->getChildren()) {
        if (isDish(dish)) LockManager::getInstance()->addNodeLock(dish);
    }
}

bool NanMoTianLunCaiDanView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return true;
    const qe::Vec2 at = touch->getLocation();
    if (qe::Node* sure = findUI("sure"); getIsClickNode(sure, at)) {
        setClickNode(sure);
        return true;
    }
    for (qe::Node* dish : getUINode()->getChildren()) {
        if (!isDish(dish) || !getIsClickNode(dish, at)) continue;
        LockManager* locks = LockManager::getInstance();
        // A locked dish hands the touch to its lock and leaves no click node, so lifting the
        // finger ticks nothing.
        if (locks->getNodeIsLock(dish)) {
            locks->onClickNodeLock(dish, true);
        } else {
            SoundManager::getInstance()->playClickTool();
            setClickNode(dish);
        }
        break;
    }
    // The popup holds every touch: nothing of the stage under it can be touched meanwhile.
    return true;
}

void NanMoTianLunCaiDanView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    setClickNode(nullptr);
    if (!clicked) return;
    if (isDish(clicked)) {
        onTick(clicked);
    } else if (clicked->getName() == "sure") {
        onSure();
    }
}

void NanMoTianLunCaiDanView::onTick(qe::Node* dish) {
    qe::Node* sure = findUI("sure");
    // Read before anything changes: the state before this tap decides both the refusal below and
    // whether "sure" is newly shown.
    const bool sureShown = sure && sure->isVisible();
    if (dish->getOpacity() == kFree) {
        // With three ticked, "sure" shows and no fourth dish can be ticked.
        if (sureShown) return;
        dish->setOpacity(kTicked);
        const qe::Size size = dish->getContentSize();
        if (qe::Sprite* tick = qe::Sprite::create("zq_nan2/guocheng/caidan/zq_duigou.png")) {
            tick->setAnchorPoint({0.5f, 0});
            tick->setPosition(size.width / 2, 0);
            dish->addChild(tick);
        }
        if (qe::ParticleSystem* ring = qe::ParticleSystem::create("zq_nan2/particle_quan.plist")) {
            ring->setPosition(size.width / 2, size.height / 2);
            dish->addChild(ring);
        }
    } else {
        dish->setOpacity(kFree);
        dish->removeAllChildren();
    }
    // Counted afresh from the opacities. With two ticked, a third gives 3 and "sure" appears with
    // its effect; unticking one gives 2 and hides it.
    std::size_t ticked = 0;
    for (qe::Node* child : getUINode()->getChildren()) {
        if (isDish(child) && child->getOpacity() != kFree) ++ticked;
    }
    if (!sure) return;
    if (ticked < kDishes) {
        sure->setVisible(false);
    } else if (!sureShown) {
        sure->setVisible(true);
        EffectManager::getInstance()->addDressUpPar(sure);
    }
}

void NanMoTianLunCaiDanView::onSure() {
    NanMoTianLunView* stage = NanMoTianLunView::getStageOf(this);
    if (!stage) return;
    std::vector<int> tags;
    // Tags are gathered in child order, not in the order the dishes were ticked.
    for (qe::Node* dish : getUINode()->getChildren()) {
        if (isDish(dish) && dish->getOpacity() != kFree) tags.push_back(dish->getTag());
    }
    stage->addCai(tags);
    stage->removePopup(this, MOTIANLUN_STEP_CAI);
}
