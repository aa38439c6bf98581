/*
 * Keeps a tree of nodes in which each parent holds one reference to each child, and insertion and
 * detachment keep parent pointer, reference and running state in step. Geometry setters only mark
 * the local matrix dirty, and the next read rebuilds it; opacity and colour are pushed down the
 * subtree at once. Actions, timers and listeners live in managers reached through the Director and
 * keyed by node pointer, so both cleanup and the destructor clear them there. Drawing goes through
 * visit, which sorts children if needed and hands each one its parent's world transform.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace qe {

namespace {
// One counter for all parents; it breaks z ties when sorting, because std::sort does not keep
// equal elements in order.
unsigned nextOrderOfArrival = 1;
const std::string kUpdateKey = "__update";
}  // namespace

Node::~Node() {
    Director& director = Director::getInstance();
    // The managers hold plain pointers to this node, so they must drop them before it goes.
    director.getActionManager().forgetTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeListenersForNode(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, so its parent pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- hierarchy ---

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    // A child that already has a parent is refused, not moved; remove it from the old parent
    // first.
    if (!child || child == this || child->parent_) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// Expects a non-null child without a parent, which addChild has checked.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->markTransformDirty();
    children_.push_back(child);
    reorderDirty_ = true;
    child->updateDisplayedOpacity(displayedOpacity_);
    child->updateDisplayedColor(displayedColor_);
    // Comes last, so that onEnter finds the child linked, with its displayed colour and opacity up
    // to date.
    if (running_) child->onEnter();
}

Node* Node::getChildByName(const std::string& name) const {
    // Looks at direct children only and returns the first match; with duplicate names, a re-sort
    // can change which one that is.
    for (Node* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Exits while still attached, so onExit can reach the parent; the list's reference is given up
    // only at the end.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto pos = std::find(children_.begin(), children_.end(), child);
    // A nested removal has already erased and released the child; a second release would drop one
    // reference too many.
    if (pos == children_.end()) return;
    children_.erase(pos);
    child->parent_ = nullptr;
    child->markTransformDirty();
    // May destroy the child, so nothing uses it after this.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto pos = std::find(children_.begin(), children_.end(), child);
    if (pos != children_.end())
        detachChild(static_cast<std::size_t>(pos - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// The parent's release may destroy this node; a caller without its own reference must not use it
// afterwards.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Detaches from the back and tests the list afresh each round, since an onExit may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The cast gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isAncestorOf(const Node* node) const {
    // Starts at the parent, so a node is not its own ancestor, and null gives false.
    for (const Node* n = node ? node->parent_ : nullptr; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

// --- drawing order ---

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // Only flags the parent; however many children change, the next visit sorts once.
    if (parent_) parent_->reorderDirty_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Children given as (z, arrival) (0, 5), (0, 3), (-1, 9) end up as (-1, 9), (0, 3), (0, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// --- geometry ---

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
    // The cached matrix is relative to the parent, so descendants need no marking.
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// --- colour and opacity ---

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and the division rounds down: 128 under a parent of 128 gives
    // 16384 / 255 = 64, while a parent of 255 changes nothing.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity: 200 under 100 gives 20000 / 255 = 78.
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

// --- transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        Vec2 ap = getAnchorPointInPoints();
        // The rightmost factor acts first: anchor to origin, scale, rotate, then move. With size
        // 100 × 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the corner
        // (0, 0) goes to (-50, -25), (-100, -50) and finally (100, 50).
        transform_ = AffineTransform::translation(position_.x, position_.y) *
                     AffineTransform::rotationClockwise(rotation_) *
                     AffineTransform::scaling(scaleX_, scaleY_) *
                     AffineTransform::translation(-ap.x, -ap.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so its transform applies after those of the nodes
    // below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument is true while the node is not running; onEnter later resumes its actions.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks ---

void Node::schedule(Callback cb, float interval, int repeat, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(cb), this, interval, repeat, delay,
                                                    key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // Interval 0 with repeat -1 fires every frame. The fixed key means a second call replaces the
    // first, and the captured this relies on the destructor's unscheduling.
    schedule([this](float dt) { update(dt); }, 0, -1, 0, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their onEnter calls is
    // entered by insertChild at once.
    running_ = true;
    Director::getInstance().getActionManager().resumeTarget(this);
    // Children may be added or removed by a child's onEnter; walk a snapshot.
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) {
        // Skips a child that has since lost this parent or was already entered, so none enters
        // twice.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    // Only actions need pausing here; the scheduler itself passes over timers whose target is not
    // running.
    Director::getInstance().getActionManager().pauseTarget(this);
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    // Cleared after the children have exited, so during their onExit this node still counts as
    // running.
    running_ = false;
}

void Node::cleanup() {
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    // Only marks the timers as removed; the scheduler erases them at the end of its update, so a
    // timer callback can trigger this.
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeListenersForNode(this);
    for (Node* c : children_) c->cleanup();
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    std::size_t i = 0;
    // Relies on the sort above, as it stops at the first z of 0 or more. Children with z -1, 0 and
    // 2 draw as -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace qe
