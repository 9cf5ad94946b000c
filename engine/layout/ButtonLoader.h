#pragma once
// ButtonLoader: makes Buttons. Properties:
//   "normal", "pressed", "disabled"  strings, the pictures (each optional)
//   "pictureType"                    "file" (the default: picture files) or
//                                    "frame" (frames of SpriteFrameCache)
// The button's action comes from its "control".
#include "engine/layout/NodeLoader.h"

namespace eng {

class ButtonLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
