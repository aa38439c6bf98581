#pragma once
// Delivers touches and keys to listeners in priority order, with claiming and swallowing.
//
// Order of asking for a new touch: fixed priorities below 0 ascending, then scene-graph listeners
// front-most node first, then fixed priorities above 0 ascending; equal priorities in the order
// they were added. A scene-graph listener is skipped while its node or an ancestor is hidden or
// while the node is not in the running scene.

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace qe {

class EventListener;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Retains the listener. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that rank belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // Touch input in world points. A began for an id already down cancels the old touch first.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch in progress (the app going to the background).
    void cancelAllTouches();
    bool isTouchActive(int id) const { return touches_.count(id) != 0; }

    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimedBy;  // retained
    };
    enum class Phase { Moved, Ended, Cancelled };

    void registerListener(EventListener* listener);
    bool isAskable(const EventListener* listener) const;
    // Listeners of the given kind, in the order they are asked.
    template <class L>
    std::vector<L*> orderedListeners() const;
    void finishTouch(int id, Vec2 location, Phase phase);
    void dispatchKey(int keyCode, bool pressed);

    std::vector<EventListener*> listeners_;  // retained
    unsigned long long nextOrder_ = 1;
    std::map<int, ActiveTouch> touches_;
};

}  // namespace qe
