#pragma once
// EventListenerTouchAllAtOnce: hears every touch of a phase in one call
// (several fingers at once), after the one-by-one listeners have had theirs;
// touches a one-by-one listener swallowed are left out.
#include <functional>
#include <vector>

#include "engine/event/EventListener.h"

namespace eng {

class Event;
class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
  public:
    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace eng
