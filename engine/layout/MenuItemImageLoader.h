#pragma once
// MenuItemImageLoader: makes MenuItemImages, menu items shown by picture
// files. Properties: "normal", "selected", "disabled" (strings, picture
// files; each optional). The item's action comes from its "selector".
#include "engine/layout/NodeLoader.h"

namespace eng {

class MenuItemImageLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
