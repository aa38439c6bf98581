#pragma once
// Listener for single touches: began claims the touch (true), the rest follow only if claimed.

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace qe {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() {
        return createAutoreleased<EventListenerTouchOneByOne>();
    }
    bool init() { return true; }

    // A swallowing listener that claims a touch hides it from every listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

}  // namespace qe
