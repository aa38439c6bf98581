/*
 * Keeps the registered listeners and the touches in progress, and calls listeners in an order
 * worked out afresh for each new touch or key. touchBegan records a touch along with the listeners
 * that claim it; moves and the final end or cancel go to those claimers alone, while keys go to
 * every eligible keyboard listener. Callbacks may add or remove listeners or cancel touches, so
 * the dispatch loops run over retained copies and look the state up again after calling out. Each
 * entry in listeners_ and each claim holds its own reference.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace qe {

namespace {

// Draw order of every node of the tree: children below 0, the node, then the rest.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    // Children must be in z order here, because the loops below split them at the first one that
    // is not negative.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], order);
    }
    // The map's size is the next free rank. A node with children at z -1 and 0 gives them ranks 0
    // and 2 and takes 1 itself.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order);
}

void releaseAll(std::vector<EventListenerTouchOneByOne*>& list) {
    for (auto* l : list) l->release();
    list.clear();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    // Numbers only grow, so a listener removed and added again goes behind its equals.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    // The node is not retained here, yet dispatch dereferences it, so its listeners must be
    // removed before it is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        logError("a fixed touch priority must not be 0; listener not added");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    registerListener(listener);
}

// Drops the registration and any claims, releasing one reference for each. The registration's
// reference goes last, which keeps the listener alive while the touches are searched. An
// unregistered listener is ignored.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto pos = std::find(listeners_.begin(), listeners_.end(), listener);
    if (pos == listeners_.end()) return;
    listeners_.erase(pos);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // A touch it claimed goes on without it.
    for (auto& [id, active] : touches_) {
        auto& claimed = active.claimedBy;
        auto c = std::find(claimed.begin(), claimed.end(), listener);
        if (c != claimed.end()) {
            claimed.erase(c);
            listener->release();
        }
    }
    listener->release();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    // Fixed-priority listeners have a null node, so a null argument would otherwise match all of
    // them.
    if (!node) return;
    // Collected first because removeEventListener erases from listeners_, which would upset a loop
    // over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->node_ == node) doomed.push_back(l);
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    for (auto& [id, active] : touches_) releaseAll(active.claimedBy);
    touches_.clear();
}

bool EventDispatcher::isAskable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    if (!node) return true;
    return node->isRunning() && node->isVisibleInTree();
}

template <class L>
std::vector<L*> EventDispatcher::orderedListeners() const {
    // Priorities -5, -1, 3 and 10 are asked as -5, -1, the scene-graph listeners, 3, 10.
    std::vector<L*> fixedLow, graph, fixedHigh;
    for (EventListener* l : listeners_) {
        auto* typed = dynamic_cast<L*>(l);
        if (!typed) continue;
        if (l->node_)
            graph.push_back(typed);
        else if (l->fixedPriority_ < 0)
            fixedLow.push_back(typed);
        else
            fixedHigh.push_back(typed);
    }
    auto byPriority = [](const L* a, const L* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        // std::sort does not keep equal elements in place, so the unique order number settles
        // ties.
        return a->order_ < b->order_;
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, std::size_t> drawOrder;
        if (Scene* scene = Director::getInstance().getRunningScene())
            collectDrawOrder(scene, drawOrder);
        auto rank = [&](const L* l) {
            auto it = drawOrder.find(l->node_);
            // A node outside the running scene's tree gets rank 0 and so sorts to the back.
            return it == drawOrder.end() ? std::size_t{0} : it->second;
        };
        // Front-most first; several listeners on one node in the order they were added.
        std::sort(graph.begin(), graph.end(), [&](const L* a, const L* b) {
            std::size_t ra = rank(a), rb = rank(b);
            if (ra != rb) return ra > rb;
            return a->order_ < b->order_;
        });
    }
    std::vector<L*> all;
    all.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
    all.insert(all.end(), fixedLow.begin(), fixedLow.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
    return all;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (touches_.count(id)) touchCancelled(id, touches_.at(id).touch.getLocation());
    auto listeners = orderedListeners<EventListenerTouchOneByOne>();
    // A callback may remove any listener, and these references keep the pointers valid until the
    // loop is over.
    for (auto* l : listeners) l->retain();
    touches_.emplace(id, ActiveTouch{Touch(id, location), {}});
    Event event(Event::Type::Touch);
    for (auto* l : listeners) {
        if (!isAskable(l) || !l->onTouchBegan) continue;
        // The touch may have been cancelled from inside a listener.
        auto current = touches_.find(id);
        if (current == touches_.end()) break;
        if (l->onTouchBegan(&current->second.touch, &event)) {
            // Looked up again because the callback may have ended this touch, which erases its
            // entry.
            current = touches_.find(id);
            if (current == touches_.end()) break;
            // A listener that removed itself during the call gets no claim, but if it swallows, it
            // still stops the touch from going further.
            if (l->registered_) {
                l->retain();
                current->second.claimedBy.push_back(l);
            }
            if (l->isSwallowTouches()) break;
        }
    }
    for (auto* l : listeners) l->release();
    auto current = touches_.find(id);
    // A touch nobody claimed is forgotten, so its later moves and end are ignored and
    // isTouchActive returns false.
    if (current != touches_.end() && current->second.claimedBy.empty()) touches_.erase(current);
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(location);
    std::vector<EventListenerTouchOneByOne*> claimed = it->second.claimedBy;
    for (auto* l : claimed) l->retain();
    Event event(Event::Type::Touch);
    for (auto* l : claimed) {
        auto current = touches_.find(id);
        if (current == touches_.end()) break;
        auto& still = current->second.claimedBy;
        // An earlier listener in this loop may have removed this one, which also took away its
        // claim.
        if (std::find(still.begin(), still.end(), l) == still.end()) continue;
        if (l->onTouchMoved && l->isEnabled()) l->onTouchMoved(&current->second.touch, &event);
    }
    for (auto* l : claimed) l->release();
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
    finishTouch(id, location, Phase::Cancelled);
}

void EventDispatcher::finishTouch(int id, Vec2 location, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = std::move(it->second);
    // Taken out of the map before any callback runs, so a listener that cancels the same id finds
    // nothing and the touch cannot finish twice.
    touches_.erase(it);
    active.touch.moveTo(location);
    Event event(Event::Type::Touch);
    for (auto* l : active.claimedBy) {
        // Only registration counts here: a listener disabled in mid-touch gets no moves but still
        // hears how the touch ends.
        if (!l->registered_) continue;
        auto& handler = phase == Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (handler) handler(&active.touch, &event);
    }
    releaseAll(active.claimedBy);
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because each cancel erases from touches_, and a callback may finish other
    // touches, hence the fresh lookup below.
    std::vector<int> ids;
    for (auto& [id, active] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end()) touchCancelled(id, it->second.touch.getLocation());
    }
}

void EventDispatcher::keyPressed(int keyCode) {
    dispatchKey(keyCode, true);
}

void EventDispatcher::keyReleased(int keyCode) {
    dispatchKey(keyCode, false);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    // Keys have no claiming or swallowing, so one listener handling a key does not hide it from
    // the next.
    auto listeners = orderedListeners<EventListenerKeyboard>();
    for (auto* l : listeners) l->retain();
    Event event(Event::Type::Keyboard);
    for (auto* l : listeners) {
        // Keys are not aimed at a place, so a hidden node's listener still hears them.
        if (!l->registered_ || !l->isEnabled() || (l->node_ && !l->node_->isRunning())) continue;
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(keyCode, &event);
    }
    for (auto* l : listeners) l->release();
}

}  // namespace qe
