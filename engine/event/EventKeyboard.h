#pragma once
// EventKeyboard: a key went down or up.
#include "engine/event/Event.h"
#include "engine/event/KeyCode.h"

namespace eng {

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace eng
