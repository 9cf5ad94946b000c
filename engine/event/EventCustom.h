#pragma once
// EventCustom: a named event with an opaque payload, for listeners registered by name.
#include <string>

#include "engine/event/Event.h"

namespace eng {

class EventCustom : public Event {
  public:
    EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_;
};

}  // namespace eng
