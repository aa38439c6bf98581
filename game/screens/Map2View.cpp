#include "game/screens/Map2View.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Director.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"

namespace {
constexpr float kDesignW = 1024, kDesignH = 680;
constexpr float kPanoramaW = 2048;
constexpr float kScrollInSeconds = 2, kSettleSeconds = 0.5f;
// A release carries the panorama a little further in the direction it was going.
constexpr float kReleaseNudge = 10;
// Farther than this from where it began, on either axis, a touch was a drag, not a tap.
constexpr float kTapSlop = 50;
constexpr float kStarSmall = 0.6f, kStarBig = 0.9f, kStarSeconds = 3;
}  // namespace

void Map2View::onRun() {
    if (qe::Node* bg = ReaderManager::getNodeFromStudio("ditu_nv_bj.csb", ALIGN_BOTTOM_LEFT,
                                                        SCALE_FIT_HEIGHT, kDesignW, kDesignH)) {
        addChild(bg);
        setUIBgNode(bg);
        ScreenNodes::warnMissing(bg, "ditu_nv_bj.csb", {"step", "par_xing"});
    }
    if (qe::Node* ui = addUINodeFromStudio("ditu_nv.csb")) {
        ScreenNodes::warnMissing(ui, "ditu_nv.csb", {"fanhui"});
    }
    DataManager* data = DataManager::getInstance();
    showFanHui(data->getMapNv1() && data->getMapNv2() && data->getMapNv3());
    if (qe::Node* bg = getUIBgNode()) {
        for (qe::Node* child : bg->getChildren()) {
            if (child->getName() != "par_xing") continue;
            child->setScale(kStarSmall);
            child->runAction(qe::RepeatForever::create(
                qe::Sequence::create(qe::ScaleTo::create(kStarSeconds, kStarBig),
                                     qe::ScaleTo::create(kStarSeconds, kStarSmall))));
        }
        // Starts showing the right end, so the player sees the park slide by to its left end.
        bg->setPositionX(getLowestX());
        bg->runAction(qe::MoveTo::create(kScrollInSeconds, {0, bg->getPositionY()}));
    }
    addAppStrip({729, 114});
}

float Map2View::getLowestX() const {
    const float width = qe::Director::getInstance().getWinSize().width;
    const float scale = getUIBgNode() ? getUIBgNode()->getScaleX() : 1;
    // A window wider than the whole panorama pins it to the left edge instead of inverting the
    // range.
    return std::min(width - kPanoramaW * scale, 0.0f);
}

float Map2View::clampX(float x) const {
    return std::clamp(x, getLowestX(), 0.0f);
}

bool Map2View::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (getIsClose()) return false;
    const qe::Vec2 point = touch->getLocation();
    qe::Node* fanhui = findUI("fanhui");
    if (getIsClickNode(fanhui, point)) {
        setClickNode(fanhui);
        return true;
    }
    if (!getUIBgNode()) return false;
    touchStart_ = touchLast_ = point;
    const auto& children = getUIBgNode()->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getName() != "par_xing" && getIsClickNode(*it, point)) {
            setClickNode(*it);
            return true;
        }
    }
    return false;
}

void Map2View::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* bg = getUIBgNode();
    if (!getClickNode() || !bg) return;
    const qe::Vec2 point = touch->getLocation();
    bg->stopAllActions();
    bg->setPositionX(clampX(bg->getPositionX() + point.x - touchLast_.x));
    touchLast_ = point;
}

void Map2View::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* clicked = getClickNode();
    qe::Node* bg = getUIBgNode();
    if (!clicked) return;
    if (clicked->getName() == "fanhui") {
        onFanHui(1);  // the boy
        return;
    }
    if (!bg) return;
    const qe::Vec2 point = touch->getLocation();
    const float dx = point.x - touchLast_.x;
    const float target =
        clampX(bg->getPositionX() + dx + (dx >= 0 ? kReleaseNudge : -kReleaseNudge));
    // A tap during the scroll-in replaces it, so the two moves do not fight over the position.
    bg->stopAllActions();
    bg->runAction(qe::MoveTo::create(kSettleSeconds, {target, bg->getPositionY()}));
    if (clicked->getName() == "step" && std::abs(point.x - touchStart_.x) <= kTapSlop &&
        std::abs(point.y - touchStart_.y) <= kTapSlop) {
        setIsClose(true);
        onSeleteScene(clicked);
    }
}

int Map2View::getStageScene(int tag) const {
    switch (tag) {
        case 1:
            return SCENE_KAFEI;
        case 2:
            return SCENE_MAKEUP;
        case 3:
            return SCENE_NV_DRESSUP;
        case 4:
            return SCENE_TROPHY;
        default:
            return 0;
    }
}
