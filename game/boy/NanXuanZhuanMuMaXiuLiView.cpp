/*
 * Takes the player through the repair of the carousel's machinery: broken gears are tapped out,
 * new ones are dragged in from the tray, and then the oil can is dragged over the oil points. Each
 * stage opens the next, from addToolAction to addYou to onXiuLiEnd, and one that lacks its parts
 * is passed over. Opacity tells what is done: a gear below 255 is out and a point at 0 is oiled.
 * The tray works as a child view and calls back into addYou. At the end the parent closes the
 * popup, and the carousel enters its first saddle step.
 */
#include "game/boy/NanXuanZhuanMuMaXiuLiView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/boy/NanXuanZhuanMuMaXiuLiToolView.h"
#include "game/characters/HeadManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kScene = "nan1_xiuli.csb";
const std::string kGearOutSound = "zq_nan1/chilun_chu.mp3";
const std::string kOilSound = "zq_nan1/naiyou.mp3";
const std::string kOilDrop = "zq_nan1/you.png";
const std::string kDoneSparkle = "sanhua1.plist";
constexpr float kHintDelay = 0.6f;
constexpr float kGearOutSeconds = 0.5f;
const qe::Vec2 kGearOut{512, 0};
constexpr float kDropHeight = 30;
constexpr float kDropSeconds = 0.3f;
constexpr float kDragScale = 1.2f;
// The can's spout: far left of the finger and a little up, where the picture's spout ends.
const qe::Vec2 kSpoutShare{-0.8f, 0.45f};
constexpr float kSpoutSize = 50;
constexpr uint8_t kInPlace = 255;
constexpr uint8_t kGoing = 254;
constexpr uint8_t kDry = 255;
constexpr uint8_t kOiled = 0;
}  // namespace

void NanXuanZhuanMuMaXiuLiView::onRun() {
    addGrayLayer();
    if (qe::Node* ui = addUINodeFromStudio(kScene))
        ScreenNodes::warnMissing(ui, kScene, {"kuang", "you"});
    toolView_ = NanXuanZhuanMuMaXiuLiToolView::create();
    if (toolView_) {
        addChild(toolView_);
        // The tray waits out of sight until addToolAction lets it come in.
        toolView_->setVisible(false);
    }
    hideChildren(getUINode(), {"you"});
    for (qe::Node* slot : getKuang("chilun")) hideChildren(slot, {"hao"});
    for (qe::Node* point : getKuang("quan")) point->setVisible(false);
    // Asked now and not after the delay. A player who taps out every gear within those 0.6 s has
    // already brought the tray through onTouchEnded, and a later answer would bring it a second
    // time.
    const bool nothingBroken = getIsHuaiGone();
    runAction(qe::Sequence::create(
        qe::DelayTime::create(kHintDelay), qe::CallFunc::create([this, nothingBroken] {
            if (nothingBroken) {
                addToolAction();
                return;
            }
            // On the first broken gear still in its slot: one tapped meanwhile needs no pointer.
            for (qe::Node* slot : getKuang("chilun")) {
                qe::Node* broken = childOf(slot, "huai");
                if (broken && broken->getOpacity() == kInPlace) {
                    HeadManager::getInstance()->addClickHead(broken, HEAD_CENTER);
                    return;
                }
            }
        })));
}

// Slots and oil points are siblings under "kuang" and share their names, so they are gathered by
// name on each call. The list is empty when the frame is missing.
std::vector<qe::Node*> NanXuanZhuanMuMaXiuLiView::getKuang(const std::string& name) const {
    std::vector<qe::Node*> parts;
    if (qe::Node* kuang = findUI("kuang")) {
        for (qe::Node* child : kuang->getChildren()) {
            if (child->getName() == name) parts.push_back(child);
        }
    }
    return parts;
}

// A gear counts as gone once it is tapped, even while it still flies, and a slot without "huai"
// has nothing to take out.
bool NanXuanZhuanMuMaXiuLiView::getIsHuaiGone() const {
    for (qe::Node* slot : getKuang("chilun")) {
        qe::Node* broken = childOf(slot, "huai");
        if (broken && broken->getOpacity() == kInPlace) return false;
    }
    return true;
}

void NanXuanZhuanMuMaXiuLiView::addToolAction() {
    // Both are needed: the oil can normally comes when the last gear of the tray is released,
    // which cannot happen without a slot to fill or a gear to drag.
    if (toolView_ && !getKuang("chilun").empty() && toolView_->getHasChiLun()) {
        toolView_->addComeAction(TOOL_COME_DOWN);
        return;
    }
    qe::logWarning(std::string(kScene) +
                   ": no gear slot or no new gear to put in; the oiling follows");
    addYou();
}

void NanXuanZhuanMuMaXiuLiView::addYou() {
    SoundManager::getInstance()->playAddTool();
    qe::Node* can = findUI("you");
    if (!can) {
        // The repair is finished only by releasing the can, so without it the popup has to end
        // here.
        qe::logWarning(std::string(kScene) + ": no oil can; the repair is done without oiling");
        onXiuLiEnd();
        return;
    }
    slideIn(can, true, [can] { EffectManager::getInstance()->playShake(can); });
}

bool NanXuanZhuanMuMaXiuLiView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    // The popup holds every touch while it is open, so nothing of the carousel reacts under it.
    if (getIsClose()) return true;
    const qe::Vec2 at = touch->getLocation();
    for (qe::Node* slot : getKuang("chilun")) {
        // A broken gear reacts once: on its way out (254) it is passed over.
        qe::Node* broken = childOf(slot, "huai");
        if (broken && broken->getOpacity() == kInPlace && getIsClickNode(broken, at)) {
            HeadManager::getInstance()->removeClickHead();
            setClickNode(broken);
            return true;
        }
    }
    qe::Node* can = findUI("you");
    if (getIsClickNode(can, at)) {
        // The can is dragged and not tapped: it becomes the drop node, and the click node stays
        // null.
        setDropNode(can);
        onDropBegin(touch, "", false, 0, kDragScale, false);
        for (qe::Node* point : getKuang("quan")) {
            // The points show only during a drag, and only those still at 255. One oiled in an
            // earlier drag stays hidden, so oiling may be spread over several drags.
            if (point->getOpacity() == kDry) point->setVisible(true);
        }
    }
    return true;
}

void NanXuanZhuanMuMaXiuLiView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Sprite* copy = getDropingView();
    if (!getDropNode() || !copy) return;
    onOil(workPoint(copy, touch->getLocation(), kSpoutShare));
    onDropMove(touch);
}

void NanXuanZhuanMuMaXiuLiView::onOil(const qe::Vec2& spout) {
    for (qe::Node* point : getKuang("quan")) {
        if (!getIsClickNodeRect(point, spout, kSpoutSize)) continue;
        SoundManager::getInstance()->onPlayEffect(kOilSound);
        // This is the lasting record of the oiling; onTouchEnded looks for points still at 255.
        point->setOpacity(kOiled);
        addOilDrop(point);
    }
}

void NanXuanZhuanMuMaXiuLiView::addOilDrop(qe::Node* point) {
    qe::Sprite* drop = qe::Sprite::create(kOilDrop);
    if (!drop) return;
    EffectLayer* layer = EffectLayer::getInstance();
    // The drop lives on the effect layer, so the point's position goes from its parent's space to
    // the world and from there into the layer's space.
    const qe::Vec2 world = point->getParent()->convertToWorldSpace(point->getPosition());
    const qe::Vec2 onto = layer->convertToNodeSpace(world);
    drop->setScale(ScreenManager::getInstance()->getScreenSmallScale(1024, 680));
    // The drop starts 30 above the point, lands on it after 0.3 s and is then removed.
    drop->setPosition(onto + qe::Vec2{0, kDropHeight});
    layer->addChild(drop);
    drop->runAction(
        qe::Sequence::create(qe::MoveTo::create(kDropSeconds, onto), qe::RemoveSelf::create()));
}

void NanXuanZhuanMuMaXiuLiView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (qe::Node* can = getDropNode()) {
        bool dry = false;
        for (qe::Node* point : getKuang("quan")) {
            point->setVisible(false);
            // One point still at 255 is enough to keep the oiling going. With no points in the
            // frame the first release of the can finishes it.
            dry = dry || point->getOpacity() == kDry;
        }
        if (!dry) {
            can->setOpacity(kOiled);
            const qe::Size win = qe::Director::getInstance().getWinSize();
            EffectLayer::getInstance()->addParticle(kDoneSparkle,
                                                    qe::Vec2{win.width / 2, win.height / 2});
            onXiuLiEnd();
        }
        onDropEnd(touch);
        return;
    }
    qe::Node* broken = getClickNode();
    setClickNode(nullptr);
    if (!broken) return;
    SoundManager::getInstance()->onPlayEffect(kGearOutSound);
    // Set before the question below, so the gear just tapped no longer counts as in place. If it
    // was the last one the tray comes at once, without waiting for the 0.5 s flight.
    broken->setOpacity(kGoing);
    broken->runAction(qe::Spawn::create(qe::MoveBy::create(kGearOutSeconds, kGearOut),
                                        qe::FadeTo::create(kGearOutSeconds, 0)));
    if (getIsHuaiGone()) addToolAction();
}

void NanXuanZhuanMuMaXiuLiView::onXiuLiEnd() {
    // Any BaseView can close the popup; only the step change below needs the carousel itself.
    auto* stage = dynamic_cast<BaseView*>(getParent());
    if (!stage) {
        qe::logWarning("the carousel's repair popup has no view to close it; it stays open");
        return;
    }
    // The callback runs later, when the stage may be gone. The weak reference then gives null, the
    // cast passes it on, and no step is changed.
    qe::WeakRef<BaseView> owner(stage);
    stage->removeSUINode(this, ADD_UI_SCALE, [owner] {
        if (auto* muma = dynamic_cast<NanXuanZhuanMuMaView*>(owner.get()))
            muma->changeStep(XUANZHUANMUMA_STEP_MAAN1);
    });
}
