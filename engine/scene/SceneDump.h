#pragma once
// SceneDump: the scene graph as JSON, for automation (--dump-tree) and tests.
//
// One object per node: "class" (Node::getClassName(), the C++ class, so a
// game layer shows as "CarSelect", not "Layer"), "tag", "name", "x", "y"
// (position in the parent), "worldX", "worldY" (that position in world
// space), "anchorX", "anchorY", "scaleX", "scaleY", "rotation", "opacity",
// "color" ([r, g, b], the node's own colour before cascading), "visible",
// "z", "width", "height", whatever the node's describe() adds ("frame",
// "text"), "actions" (running actions) and "children" in drawing order. A
// fade lists the scene it leaves and the one it leads to as its first children.
#include <string>

namespace eng {

class Node;

class SceneDump {
  public:
    /// The tree under `root` as JSON text; "null" for a null root.
    static std::string toJson(const Node* root, bool pretty = true);
    /// Writes toJson(root) to `path` through a temporary file, so a reader
    /// never sees half a dump. Returns false (with a log line) on failure.
    static bool writeToFile(const Node* root, const std::string& path);
};

}  // namespace eng
