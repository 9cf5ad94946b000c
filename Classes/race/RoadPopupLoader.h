#pragma once
// The layout reader's loader for the class name "RoadPopup": makes the popup.
#include "engine/layout/LayerLoader.h"

class RoadPopupLoader : public eng::LayerLoader {
  public:
    /// A new RoadPopup (initialised), or null when its init fails.
    eng::Node* createNode() override;
};
