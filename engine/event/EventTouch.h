#pragma once
// EventTouch: a touch phase for one or several touches.
#include <vector>

#include "engine/event/Event.h"

namespace eng {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
  public:
    EventTouch(TouchPhase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}
    TouchPhase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    TouchPhase phase_;
    std::vector<Touch*> touches_;
};

}  // namespace eng
