/*
 * Ties one event name to one callback that takes the custom event. Both are stored by init and can
 * then only be read.
 */
#pragma once
// EventListenerCustom: hears the custom events of one name.
#include <functional>
#include <string>

#include "engine/event/EventListener.h"

namespace eng {

class EventCustom;

class EventListenerCustom : public EventListener {
  public:
    using Callback = std::function<void(EventCustom*)>;
    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    bool init(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }
    const Callback& getCallback() const { return callback_; }

    // Leaves the name and the callback empty; init has to fill them.
    EventListenerCustom() : EventListener(Type::Custom) {}

  private:
    std::string eventName_;
    Callback callback_;
};

}  // namespace eng
