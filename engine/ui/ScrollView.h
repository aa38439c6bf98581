#pragma once
// A clipped window onto a larger container node that the finger drags, with inertia and bounce.
//
// The node's content size is the view size; the container is a child with anchor (0, 0) whose
// position is the content offset. Touches come either from the view's own listener (scene-graph
// priority) or from a parent that owns them and calls onTouchBegan/Moved/Ended/Cancelled itself;
// such a parent turns the listener off with setTouchEnabled(false). Motion after the finger is
// lifted runs in update(dt), so simulated time gives the same frames on every run.

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace qe {

class ScrollViewDelegate;

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // A finger must travel this far (world points) before a touch becomes a drag; shorter is a tap.
    static constexpr float kDragThreshold = 8;
    // The duration of setContentOffset(offset, true).
    static constexpr float kAnimatedScrollTime = 0.15f;

    // container: the node that scrolls; a new empty node when null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr) {
        return createAutoreleased<ScrollView>(viewSize, container);
    }
    using Node::init;
    bool init(const Size& viewSize, Node* container);
    const char* getTypeName() const override { return "scrollview"; }

    // --- geometry ---
    // The view size is the node's content size; both names set the same thing.
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    Node* getContainer() const { return container_.get(); }
    // Replaces the container (the old one is removed); it gets anchor (0, 0) and the offset nearest
    // to (0, 0) in range.
    void setContainer(Node* container);
    // The scrollable area in the container's own units (its scale applies on top).
    void setContainerSize(const Size& size);
    Size getContainerSize() const;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Without bounce the content stops hard at the edges instead of overshooting and springing
    // back.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // --- offset ---
    // The container's position in the view. Requests are clamped to [min, max] offset; an animated
    // one eases there over kAnimatedScrollTime. Either stops inertia or a running animation.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The offset range. A container smaller than the view rests at the left and at the top.
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const;

    // A finger is moving the content.
    bool isDragging() const { return dragging_; }
    // Inertia, a bounce or an animated offset is running.
    bool isAutoScrolling() const { return motion_ != Motion::None; }

    // Must outlive the view (or be cleared first).
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // --- touches ---
    // Off: the view's own listener is not registered; a parent feeds the touches in.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // The view's own listener swallows the touches it takes unless this is turned off.
    void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
    bool isSwallowTouches() const { return listener_->isSwallowTouches(); }

    // One finger at a time; a touch that starts outside the view is refused.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // Drops the current touch without a tap or inertia (so a parent can take the finger over);
    // content left beyond an edge springs back.
    virtual void cancelTouch();
    // Whether the world point lies inside the view rectangle.
    bool isPointInView(Vec2 world) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    // The touch this view is following, if any.
    bool isTracking(const Touch* touch) const {
        return tracking_ && touch && touch->getId() == touchId_;
    }
    // Runs after every offset change, before the delegate hears of it.
    virtual void onScrolled() {}

private:
    enum class Motion { None, Decelerating, Animating };

    // Sets the container position and tells everyone; no clamping.
    void applyOffset(Vec2 offset);
    Vec2 clampOffset(Vec2 offset) const;
    bool isOutOfBounds(Vec2 offset) const { return clampOffset(offset) != offset; }
    Vec2 restrictToDirection(Vec2 v) const;
    void dragBy(Vec2 delta);
    void decelerate(float dt);
    void animate(float dt);
    // Springs back inside the range if the content is beyond an edge, otherwise stops.
    void settle();
    void startAnimation(Vec2 target, float seconds);

    RefPtr<Node> container_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    Vec2 touchStart_;
    Vec2 lastTouch_;
    Vec2 lastFrameOffset_;
    Vec2 velocity_;  // points per second, in the view's space

    Motion motion_ = Motion::None;
    Vec2 animationFrom_, animationTo_;
    float animationTime_ = 0, animationDuration_ = 0;
};

}  // namespace qe
