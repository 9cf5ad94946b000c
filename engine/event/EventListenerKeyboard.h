/*
 * Offers two callback slots, one per key direction, for the creator to fill after create.
 */
#pragma once
// EventListenerKeyboard: hears keys going down and up.
#include <functional>

#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"

namespace eng {

class Event;

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    // Starts empty, and calling an empty std::function throws std::bad_function_call.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
