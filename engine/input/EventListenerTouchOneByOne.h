#pragma once
// Listener for single touches: began claims the touch (true), the rest follow only if claimed.

#include <functional>
#include <type_traits>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace qe {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() {
        return createAutoreleased<EventListenerTouchOneByOne>();
    }
    bool init() { return true; }

    // A listener that hands every phase to the handler's onTouchBegan / onTouchMoved /
    // onTouchEnded / onTouchCancelled, which take (Touch*) or (Touch*, Event*).
    template <class Handler>
    static EventListenerTouchOneByOne* createFor(Handler* handler, bool swallow = true);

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

namespace detail {
template <class F, class H>
decltype(auto) callTouchHandler(F member, H* handler, Touch* touch, Event* event) {
    if constexpr (std::is_invocable_v<F, H*, Touch*, Event*>) {
        return (handler->*member)(touch, event);
    } else {
        return (handler->*member)(touch);
    }
}
}  // namespace detail

template <class Handler>
EventListenerTouchOneByOne* EventListenerTouchOneByOne::createFor(Handler* handler, bool swallow) {
    auto* listener = create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [handler](Touch* t, Event* e) {
        return detail::callTouchHandler(&Handler::onTouchBegan, handler, t, e);
    };
    listener->onTouchMoved = [handler](Touch* t, Event* e) {
        detail::callTouchHandler(&Handler::onTouchMoved, handler, t, e);
    };
    listener->onTouchEnded = [handler](Touch* t, Event* e) {
        detail::callTouchHandler(&Handler::onTouchEnded, handler, t, e);
    };
    listener->onTouchCancelled = [handler](Touch* t, Event* e) {
        detail::callTouchHandler(&Handler::onTouchCancelled, handler, t, e);
    };
    return listener;
}

}  // namespace qe
