#pragma once
// The layout reader's loader for the class name "GarageScene": makes the garage layer.
#include "engine/layout/LayerLoader.h"

class GarageSceneLoader : public eng::LayerLoader {
  public:
    /// A new GarageScene (initialised), or null when its init fails.
    eng::Node* createNode() override;
};
