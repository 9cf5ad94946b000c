#include "engine/scene/GlobalZOrderQueue.h"

#include "engine/scene/Node.h"

namespace eng {

GlobalZOrderQueue& GlobalZOrderQueue::getInstance() {
    static GlobalZOrderQueue queue;
    return queue;
}

void GlobalZOrderQueue::begin() {
    entries_.clear();
    collecting_ = true;
    drawing_ = nullptr;
}

bool GlobalZOrderQueue::defer(Node* node, const AffineTransform& parentTransform) {
    if (!collecting_ || node == drawing_) return false;
    entries_.push_back({node, parentTransform, false});
    return true;
}

void GlobalZOrderQueue::drain(Renderer& renderer) {
    // Entries may be added while one is drawn (a put-off node's descendant with
    // a global z-order of its own), so the next one is searched for afresh each
    // time: the lowest global z-order not yet drawn, the earliest on ties.
    // The lists are a handful of nodes long.
    for (;;) {
        size_t next = entries_.size();
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].drawn) continue;
            if (next == entries_.size() ||
                entries_[i].node->getGlobalZOrder() < entries_[next].node->getGlobalZOrder())
                next = i;
        }
        if (next == entries_.size()) break;
        entries_[next].drawn = true;
        Node* node = entries_[next].node;
        const AffineTransform parentTransform = entries_[next].parentTransform;
        Node* outer = drawing_;
        drawing_ = node;
        node->visit(renderer, parentTransform);
        drawing_ = outer;
    }
    entries_.clear();
    collecting_ = false;
    drawing_ = nullptr;
}

}  // namespace eng
