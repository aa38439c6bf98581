#pragma once
// Listener for device keys; the back key is key code 6 (KEY_BACK).

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace qe {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr int KEY_BACK = 6;

    static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
    bool init() { return true; }

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

}  // namespace qe
