#pragma once
// Touch: one finger on the screen, from its first contact to its release.
//
// Locations are in design-resolution points with the origin at the bottom left,
// the space the scene graph's world coordinates use.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
  public:
    Touch() = default;
    bool init() { return true; }
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    /// Location at the event before this one (the start location for a began touch).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

    /// Starts the touch at `location` (start, previous and current all equal).
    void begin(int id, Vec2 location);
    /// Moves it: the current location becomes the previous one.
    void moveTo(Vec2 location);

  private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace eng
