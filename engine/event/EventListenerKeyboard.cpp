/*
 * Creates keyboard listeners already autoreleased, so one nobody retains dies at the pool's next
 * drain.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

}  // namespace eng
