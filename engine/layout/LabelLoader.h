#pragma once
// LabelLoader: makes Labels. Properties:
//   "text"               string  UTF-8, "\n" breaks the line
//   "font"               string  a font file (".ttf", ".otf", ".ttc") or a system font name
//   "fontSize"           number  points, above 0 and at most 1024
//   "alignment"          string  "left", "center" or "right"
//   "verticalAlignment"  string  "top", "center" or "bottom"
//   "dimensions"         [w, h]  the wrapping box in points, 0 to 4096 each
//                                (0 width: no wrapping; 0 height: the text's own)
// The text is tinted by the node's "color".
#include "engine/layout/NodeLoader.h"

namespace eng {

class LabelLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
