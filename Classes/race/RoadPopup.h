#pragma once
// The out-of-fuel popup shown over the race when the player's tank runs dry.
// This form is a dimmed layer that swallows every touch, so the race's
// controls go quiet beneath it; the back key still leaves the race.
#include "engine/scene/Layer.h"

class RoadPopup : public eng::Layer {
  public:
    /// A new popup, autoreleased; the race adds it with tag 8888. `win` is
    /// kept for the layout form of the popup (the race passes false).
    static RoadPopup* createPopup(bool win);
    bool init() override;
    const char* getClassName() const override { return "RoadPopup"; }

    /// The argument of the last createPopup.
    static bool winMode;
};
