#pragma once
// GlobalZOrderQueue: draws nodes with a global z-order after the rest of the frame.
//
// A node whose global z-order is not 0 leaves the scene graph's drawing
// order: while a frame is being collected (begin() .. drain()) its visit is
// put off, and drain() draws every put-off node, subtree and all, from the
// lowest global z-order to the highest, ties in the order they were met.
// A HUD counter given a high global z-order thus draws above everything of
// the scene, including siblings of its ancestors with a higher local z-order.
// Outside a collected frame (a render texture drawing a subtree on its own)
// such nodes draw in place. The queue keeps its storage between frames, so a
// steady frame allocates nothing.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Node;
class Renderer;

class GlobalZOrderQueue {
  public:
    /// The queue the Director draws frames with.
    static GlobalZOrderQueue& getInstance();

    /// Starts collecting: nodes with a global z-order met from now on are put off.
    void begin();
    /// Draws what was put off and stops collecting.
    void drain(Renderer& renderer);
    /// Called by Node::visit: true when the node's drawing was put off.
    bool defer(Node* node, const AffineTransform& parentTransform);
    bool isCollecting() const { return collecting_; }
    size_t getPendingCount() const { return entries_.size(); }

  private:
    struct Entry {
        Node* node;
        AffineTransform parentTransform;
        bool drawn;
    };
    std::vector<Entry> entries_;
    bool collecting_ = false;
    Node* drawing_ = nullptr;  // the put-off node being drawn now: it draws in place
};

}  // namespace eng
