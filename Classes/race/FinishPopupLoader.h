#pragma once
// The layout reader's loader for the class name "FinishPopup": makes the popup.
#include "engine/layout/LayerLoader.h"

class FinishPopupLoader : public eng::LayerLoader {
  public:
    /// A new FinishPopup (initialised), or null when its init fails.
    eng::Node* createNode() override;
};
