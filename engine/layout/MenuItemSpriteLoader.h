#pragma once
// MenuItemSpriteLoader: makes MenuItemSprites shown by sprite frames.
// Properties: "normal", "selected", "disabled" (strings, frames of
// SpriteFrameCache; each optional). A missing frame is logged and that
// picture left empty. The item's action comes from its "selector".
#include "engine/layout/NodeLoader.h"

namespace eng {

class MenuItemSpriteLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
