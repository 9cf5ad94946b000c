#pragma once
// LayerColorLoader: makes LayerColors, filled with the node's "color" at its
// "opacity". Both default to those of every node (white, 255), so a layout
// that wants a dimming layer gives both.
#include "engine/layout/LayerLoader.h"

namespace eng {

class LayerColorLoader : public LayerLoader {
  public:
    Node* createNode() override;
};

}  // namespace eng
