#pragma once
// Scene: the root of a node tree that the Director runs. It covers the whole
// design resolution and is placed by its bottom-left corner.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

    Scene() = default;
};

}  // namespace eng
