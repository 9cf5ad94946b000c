#pragma once
// SpriteLoader: makes Sprites. Properties:
//   "frame"  string  a frame of SpriteFrameCache (the file's "sheets" are
//                    loaded before any node is made)
//   "file"   string  a picture file, when there is no "frame"
// A missing frame or picture is logged by the sprite and leaves it empty;
// the sprite's content size is its picture's unless "contentSize" is given.
#include "engine/layout/NodeLoader.h"

namespace eng {

class SpriteLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
