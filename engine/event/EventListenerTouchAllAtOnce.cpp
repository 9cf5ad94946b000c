/*
 * Makes the listener with its four phase callbacks still empty.
 */
#include "engine/event/EventListenerTouchAllAtOnce.h"

namespace eng {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

}  // namespace eng
