/*
 * Creates autoreleased one-by-one touch listeners; null means allocation failed, since init()
 * always succeeds.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

}  // namespace eng
