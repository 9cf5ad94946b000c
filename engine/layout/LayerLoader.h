#pragma once
// LayerLoader: makes Layers (a full-screen node placed by its bottom-left
// corner); it has no properties beyond those of every node. Game layers read
// from layout files register a loader derived from this one.
#include "engine/layout/NodeLoader.h"

namespace eng {

class LayerLoader : public NodeLoader {
  public:
    Node* createNode() override;
};

}  // namespace eng
