/*
 * Puts hint sprites on the effect layer and finds them again by name. The tapping and the sliding
 * pointer exclude each other, so adding either first removes both; markers are added freely and
 * told apart by their node's tag. A target may sit under another parent, so its position goes
 * through world space into the effect layer's space. That position is read once, when the hint is
 * added: a node that moves later leaves its hint behind.
 */
#include "game/characters/HeadManager.h"

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"

namespace {
const std::string kClickHead = "click_head";
const std::string kMoveHead = "move_head";
const std::string kMarker = "tishiquan_head";
constexpr int kPointerZ = 101;
constexpr float kClickFrameSeconds = 0.3f;
constexpr float kSlideSeconds = 3;
constexpr float kMarkerJumpHeight = 50;
constexpr float kMarkerJumpSeconds = 0.8f;

float smallScale() {
    return ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
}

// A node's position is given in its parent's space, so the parent does the conversion; without a
// parent the point is taken as a world point already.
qe::Vec2 toWorld(const qe::Node* node, const qe::Vec2& inParent) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(inParent) : inParent;
}

qe::Vec2 worldPosition(const qe::Node* node) {
    return toWorld(node, node->getPosition());
}

// Where on the node (as fractions of its box) each code puts the fingertip; false for the anchor.
bool positionFractions(int position, qe::Vec2& fractions) {
    switch (position) {
        case HEAD_LEFT_BOTTOM:
            fractions = {0, 0};
            return true;
        case HEAD_RIGHT:
            fractions = {1, 0.5f};
            return true;
        case HEAD_CENTER:
            fractions = {0.5f, 0.5f};
            return true;
        default:
            return false;
    }
}

// Works in the parent's space, starting from the anchor. With anchor x 0.5, width 100 and scale 2,
// HEAD_RIGHT adds (1 - 0.5) * 100 * 2 = 100 to x. A negative scale turns the offset round, so on a
// mirrored node HEAD_RIGHT lands on the left of what is seen.
qe::Vec2 clickPoint(const qe::Node* node, int position) {
    qe::Vec2 point = node->getPosition();
    qe::Vec2 f;
    if (positionFractions(position, f)) {
        const qe::Vec2& anchor = node->getAnchorPoint();
        const qe::Size& size = node->getContentSize();
        point.x += (f.x - anchor.x) * size.width * node->getScaleX();
        point.y += (f.y - anchor.y) * size.height * node->getScaleY();
    }
    return toWorld(node, point);
}

void removeTapAndSlide(EffectLayer* layer) {
    layer->removeChildByName(kClickHead);
    layer->removeChildByName(kMoveHead);
}
}  // namespace

HeadManager* HeadManager::getInstance() {
    static HeadManager* instance = new HeadManager();
    return instance;
}

void HeadManager::addClickHead(qe::Node* node, int position) {
    EffectLayer* layer = EffectLayer::getInstance();
    // The old pointer belongs to the step that is over, so it goes even if the new one cannot show.
    removeTapAndSlide(layer);
    if (!node) {
        qe::logWarning("tapping pointer asked for a missing node; none shown");
        return;
    }
    qe::Sprite* pointer = qe::Sprite::create("head_click1.png");
    if (!pointer) return;
    pointer->setName(kClickHead);
    layer->addChild(pointer, kPointerZ);
    pointer->setScale(smallScale());
    // The anchor is the spot of the picture that touches the target: a quarter of the width from
    // the left and 0.7 of the height from the bottom.
    pointer->setAnchorPoint({0.25f, 0.7f});
    pointer->setPosition(layer->convertToNodeSpace(clickPoint(node, position)));
    // When the frames cannot be made, the pointer stays up as a still picture.
    if (qe::Animation* frames = qe::Animation::createWithFiles(
            {"head_click1.png", "head_click2.png"}, kClickFrameSeconds)) {
        pointer->runAction(qe::RepeatForever::create(qe::Animate::create(frames)));
    }
}

void HeadManager::removeClickHead() {
    EffectLayer::getInstance()->removeChildByName(kClickHead);
}

void HeadManager::addMoveHead(const qe::Vec2& start, const qe::Vec2& end) {
    EffectLayer* layer = EffectLayer::getInstance();
    removeTapAndSlide(layer);
    qe::Sprite* pointer = qe::Sprite::create("head_move.png");
    if (!pointer) return;
    pointer->setName(kMoveHead);
    // The picture's top left corner is what travels from start to end.
    pointer->setAnchorPoint({0, 1});
    pointer->setScale(smallScale());
    // Both ends are converted into the layer's space up front, because the move and the jump back
    // set the pointer's position as a child of that layer.
    const qe::Vec2 from = layer->convertToNodeSpace(start);
    const qe::Vec2 to = layer->convertToNodeSpace(end);
    pointer->setPosition(from);
    layer->addChild(pointer, kPointerZ);
    // Opacity 1 is a stage hiding the pointer for one pass; each new pass shows it again.
    pointer->runAction(qe::RepeatForever::create(
        qe::Sequence::create(qe::EaseExponentialOut::create(qe::MoveTo::create(kSlideSeconds, to)),
                             qe::CallFunc::create([pointer, from] {
                                 // Without this jump back the next pass would start where the last
                                 // one ended and the pointer would stand still.
                                 pointer->setPosition(from);
                                 // Only an opacity of exactly 1 is the signal; a pointer set to 0
                                 // is not brought back here.
                                 if (pointer->getOpacity() == 1) {
                                     pointer->setOpacity(255);
                                     pointer->setVisible(true);
                                 }
                             }))));
}

void HeadManager::addMoveHead(qe::Node* start, const qe::Vec2& end) {
    if (!start) {
        qe::logWarning("sliding pointer asked from a missing node; none shown");
        // The old pointer goes even though no new one comes, as with the tapping pointer.
        removeTapAndSlide(EffectLayer::getInstance());
        return;
    }
    // The start is the node's anchor position; the HEADPOSITION codes play no part in a slide.
    addMoveHead(worldPosition(start), end);
}

void HeadManager::addMoveHead(qe::Node* start, qe::Node* end) {
    if (!end) {
        qe::logWarning("sliding pointer asked to a missing node; none shown");
        removeTapAndSlide(EffectLayer::getInstance());
        return;
    }
    // A null start is left to the overload called here, which warns and removes the old pointer.
    addMoveHead(start, worldPosition(end));
}

void HeadManager::removeMoveHead() {
    EffectLayer::getInstance()->removeChildByName(kMoveHead);
}

void HeadManager::addTiShiQuanHead(qe::Node* node) {
    if (!node) {
        qe::logWarning("marker asked for a missing node; none shown");
        return;
    }
    qe::Sprite* marker = qe::Sprite::create("head_guide.png");
    if (!marker) return;
    EffectLayer* layer = EffectLayer::getInstance();
    marker->setName(kMarker);
    // The tag is the only link back to the node, so nodes with equal tags cannot be told apart
    // when a marker is removed.
    marker->setTag(node->getTag());
    // Anchored at the middle of its lower edge, the marker stands on the node's point.
    marker->setAnchorPoint({0.5f, 0});
    marker->setScale(smallScale() * 0.5f);
    const qe::Vec2 place = layer->convertToNodeSpace(worldPosition(node));
    marker->setPosition(place);
    layer->addChild(marker, kPointerZ);
    // The jump ends where it starts, so each pass is one hop on the spot, 50 up and down again in
    // 0.8 seconds.
    marker->runAction(qe::RepeatForever::create(
        qe::JumpTo::create(kMarkerJumpSeconds, place, kMarkerJumpHeight, 1)));
}

void HeadManager::removeTiShiQuanHead(qe::Node* node) {
    if (!node) return;
    EffectLayer* layer = EffectLayer::getInstance();
    for (qe::Node* child : layer->getChildren()) {
        if (child->getName() == kMarker && child->getTag() == node->getTag()) {
            layer->removeChild(child);
            // Leaving right after the removal keeps the loop from walking on over a child list
            // that has just changed.
            return;
        }
    }
}

void HeadManager::removeTiShiQuanHead() {
    // Each turn removes the marker it has found, so the search runs dry and the loop ends.
    EffectLayer* layer = EffectLayer::getInstance();
    while (qe::Node* marker = layer->getChildByName(kMarker)) layer->removeChild(marker);
}
