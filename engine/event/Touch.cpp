/*
 * Keeps a touch's locations in step.
 */
#include "engine/event/Touch.h"

namespace eng {

void Touch::begin(int id, Vec2 location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location) {
    // Saved before the overwrite; the other order would make getDelta() zero.
    previous_ = location_;
    location_ = location;
}

}  // namespace eng
