/*
 * Fills a custom listener with its event name and callback, which is taken by value and moved in,
 * not copied again.
 */
#include "engine/event/EventListenerCustom.h"

namespace eng {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    eventName_ = eventName;
    callback_ = std::move(callback);
    return true;
}

}  // namespace eng
