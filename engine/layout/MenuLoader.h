#pragma once
// MenuLoader: makes Menus, the layers that hand touches to their menu-item
// children; it has no properties beyond those of every node.
#include "engine/layout/NodeLoader.h"

namespace eng {

class MenuLoader : public NodeLoader {
  public:
    Node* createNode() override;
};

}  // namespace eng
