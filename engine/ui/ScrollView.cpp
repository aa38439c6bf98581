/*
 * Moves a container node inside a view by finger, by inertia or by a timed animation. Offset
 * changes made here all end in applyOffset, which sets the position and then calls onScrolled and
 * the delegate. Touch handlers move the content at once, while update measures the drag speed and,
 * after release, runs whatever motion_ names. A touch sets tracking_ when the finger goes down and
 * dragging_ once the threshold is passed; settle ends a touch or a coast that has too little speed
 * left.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace qe {

namespace {

// Speed kept per 1/60 s of coasting; the rest is lost to friction.
constexpr float kFriction = 0.95f;
// Beyond an edge the content slows much faster, so an overshoot stays short.
constexpr float kOverscrollFriction = 0.5f;
// Beyond an edge the content follows the finger at this fraction of its movement.
constexpr float kOverscrollResistance = 0.5f;
// Below this speed (points per second) coasting ends.
constexpr float kStopSpeed = 15;
// A release slower than this does not coast at all.
constexpr float kMinFlingSpeed = 50;
// Caps a fling so one wild frame cannot throw the content across a long list.
constexpr float kMaxFlingSpeed = 6000;
// The time content beyond an edge takes to spring back.
constexpr float kBounceTime = 0.25f;

// One axis of a drag: inside the range the content follows the finger, beyond it with resistance.
float dragAxis(float from, float delta, float lo, float hi, bool bounceable) {
    float to = from + delta;
    if (!bounceable) return std::clamp(to, lo, hi);
    // Only the part of the step beyond the edge is slowed. With hi = 0, going from -10 by 30 gives
    // to = 20 and base = 0, so the result is 10; a further 10 starts from base 10 and gives 15.
    // Moving back towards the range is not slowed, as delta then has the other sign.
    if (delta > 0 && to > hi) {
        float base = std::max(from, hi);
        return base + (to - base) * kOverscrollResistance;
    }
    if (delta < 0 && to < lo) {
        float base = std::min(from, lo);
        return base + (to - base) * kOverscrollResistance;
    }
    return to;
}

EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}

}  // namespace

bool ScrollView::init(const Size& viewSize, Node* container) {
    listener_ = EventListenerTouchOneByOne::createFor(this);
    // The view size comes before the container because setContainer clamps its first offset
    // against it; setContentSize therefore has to cope with a container that is still null.
    setContentSize(viewSize);
    setContainer(container);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (container_ && !tracking_ && motion_ == Motion::None)
        applyOffset(clampOffset(getContentOffset()));
}

void ScrollView::setContainer(Node* container) {
    if (!container) container = Node::create();
    if (container == container_.get()) return;
    if (container_) removeChild(container_.get());
    // Held before it leaves its old parent, whose reference may be the only other one.
    container_ = container;
    container->removeFromParentAndCleanup(false);
    container->setAnchorPoint({0, 0});
    addChild(container);
    applyOffset(clampOffset({0, 0}));
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
    if (!tracking_ && motion_ == Motion::None) applyOffset(clampOffset(getContentOffset()));
}

Size ScrollView::getContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// The lower bound never exceeds the upper one, which std::clamp needs. In a view 300 high, a
// container 1000 high ranges over y from -700 to 0; one 200 high gets 100 for both bounds and
// stays pinned at the top.
Vec2 ScrollView::getMinContainerOffset() const {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    return {std::min(0.0f, view.width - inner.width * container_->getScaleX()),
            view.height - inner.height * container_->getScaleY()};
}

Vec2 ScrollView::getMaxContainerOffset() const {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    return {0, std::max(0.0f, view.height - inner.height * container_->getScaleY())};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

Vec2 ScrollView::restrictToDirection(Vec2 v) const {
    switch (direction_) {
        case Direction::Horizontal:
            return {v.x, 0};
        case Direction::Vertical:
            return {0, v.y};
        case Direction::Both:
            break;
    }
    return v;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollTime);
        return;
    }
    // The state is reset before applyOffset, so an animation the delegate starts from its callback
    // survives.
    motion_ = Motion::None;
    velocity_ = {};
    applyOffset(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0)
        setContentOffset(offset, false);
    else
        startAnimation(clampOffset(offset), seconds);
}

// seconds must be above zero, as animate divides by it; setContentOffsetInDuration sends other
// values down the immediate path.
void ScrollView::startAnimation(Vec2 target, float seconds) {
    motion_ = Motion::Animating;
    velocity_ = {};
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationTime_ = 0;
    animationDuration_ = seconds;
}

void ScrollView::applyOffset(Vec2 offset) {
    container_->setPosition(offset);
    onScrolled();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// --- touches ---

void ScrollView::setTouchEnabled(bool enabled) {
    // Before the view is on stage only the flag is stored, and onEnter registers the listener from
    // it.
    touchEnabled_ = enabled;
    if (!enabled)
        dispatcher().removeEventListener(listener_.get());
    else if (isRunning())
        dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

bool ScrollView::isPointInView(Vec2 world) const {
    return Rect{{0, 0}, getContentSize()}.containsPoint(convertToNodeSpace(world));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, and a refused touch leaves running motion
    // alone.
    if (!touch || tracking_ || !isVisibleInTree() || !isPointInView(touch->getLocation()))
        return false;
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch->getId();
    touchStart_ = touch->getLocation();
    // A finger on coasting content catches it.
    motion_ = Motion::None;
    velocity_ = {};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTracking(touch)) return;
    Vec2 location = touch->getLocation();
    if (!dragging_) {
        if (location.distance(touchStart_) <= kDragThreshold) return;
        // The content catches up with the finger from where it went down, so it stays under it.
        dragging_ = true;
        lastTouch_ = touchStart_;
        lastFrameOffset_ = getContentOffset();
        velocity_ = {};
    }
    // Both points go through the current transform before they are subtracted, so the view's
    // position drops out and only its rotation and scale shape the movement.
    Vec2 delta = convertToNodeSpace(location) - convertToNodeSpace(lastTouch_);
    lastTouch_ = location;
    dragBy(restrictToDirection(delta));
}

void ScrollView::dragBy(Vec2 delta) {
    Vec2 from = getContentOffset();
    Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    applyOffset({dragAxis(from.x, delta.x, lo.x, hi.x, bounceable_),
                 dragAxis(from.y, delta.y, lo.y, hi.y, bounceable_)});
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    bool flung = dragging_ && velocity_.length() >= kMinFlingSpeed;
    tracking_ = false;
    dragging_ = false;
    if (!flung) {
        settle();
        return;
    }
    if (velocity_.length() > kMaxFlingSpeed) velocity_ = velocity_.normalized() * kMaxFlingSpeed;
    motion_ = Motion::Decelerating;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (isTracking(touch)) cancelTouch();
}

void ScrollView::cancelTouch() {
    // Without a touch there is nothing to drop, so coasting or an animation goes on.
    if (!tracking_) return;
    tracking_ = false;
    dragging_ = false;
    settle();
}

void ScrollView::settle() {
    velocity_ = {};
    Vec2 offset = getContentOffset();
    Vec2 inside = clampOffset(offset);
    if (inside != offset)
        startAnimation(inside, kBounceTime);
    else
        motion_ = Motion::None;
}

// --- motion ---

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The release speed is an average of the last frames' movement, so it follows the finger.
        Vec2 offset = getContentOffset();
        // A steady 10 points per 1/60 s is 600 points per second and reads as 300, then 450, then
        // 525. A finger held still halves the value each frame, so a pause before lifting takes
        // the fling away.
        velocity_ = (velocity_ + (offset - lastFrameOffset_) / dt) * 0.5f;
        lastFrameOffset_ = offset;
        return;
    }
    if (motion_ == Motion::Decelerating)
        decelerate(dt);
    else if (motion_ == Motion::Animating)
        animate(dt);
}

void ScrollView::decelerate(float dt) {
    // Counting in units of 1/60 s makes friction depend on time, not on frame rate: one step of
    // 1/30 s keeps 0.95 squared, about 0.90 of the speed, just as two steps of 1/60 s do.
    float frames = dt * 60;
    Vec2 offset = getContentOffset() + velocity_ * dt;
    velocity_ = velocity_ * std::pow(kFriction, frames);
    Vec2 inside = clampOffset(offset);
    if (!bounceable_) {
        // Each axis is stopped by itself, so hitting one edge does not end movement along the
        // other.
        if (inside.x != offset.x) velocity_.x = 0;
        if (inside.y != offset.y) velocity_.y = 0;
        offset = inside;
    } else {
        float overscroll = std::pow(kOverscrollFriction, frames);
        if (inside.x != offset.x) velocity_.x *= overscroll;
        if (inside.y != offset.y) velocity_.y *= overscroll;
    }
    applyOffset(offset);
    // The delegate may have set another offset or animation during applyOffset, so the motion is
    // checked again before settling.
    if (motion_ == Motion::Decelerating && velocity_.length() < kStopSpeed) settle();
}

void ScrollView::animate(float dt) {
    animationTime_ += dt;
    float p = std::min(1.0f, animationTime_ / animationDuration_);
    // A cubic curve that starts fast and ends slowly: at half the time, 1 - 0.5 cubed = 0.875 of
    // the way is done.
    float eased = 1 - (1 - p) * (1 - p) * (1 - p);
    // Finish first: the delegate may start another animation from its callback.
    if (p >= 1) motion_ = Motion::None;
    applyOffset(p >= 1 ? animationTo_ : Vec2::lerp(animationFrom_, animationTo_, eased));
}

// --- life cycle and drawing ---

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    if (touchEnabled_) dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::onExit() {
    // The touch is dropped through the virtual cancelTouch, so a derived view clears its own touch
    // state as well.
    cancelTouch();
    dispatcher().removeEventListener(listener_.get());
    Node::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The clip needs the view's full transform, while Node::visit is given the parent's, as in the
    // unclipped case. Each pushClip needs its popClip, or the clip would reach nodes drawn later.
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.pushClip(world.applyToRect({{0, 0}, getContentSize()}));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace qe
