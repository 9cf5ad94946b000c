/*
 * Renders a subtree through a mask drawn by a separate stencil node. Since the stencil is not
 * among the children, each lifecycle call and the texture collection are passed on to it by hand.
 * Drawing goes in a fixed order: open the mask, visit the stencil, close the mask, visit the
 * children, end the clip.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

bool ClippingNode::init() {
    return Node::init();
}

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::appendOwnTextures(std::vector<Texture*>& out) const {
    if (stencil_) stencil_->collectTextures(out);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // A swap in a running scene exits the old stencil while it is still retained, then enters the
    // new one; outside a scene only the reference changes, and onEnter() starts the stencil later.
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // std::clamp would let a NaN through, as its comparisons are all false. Finite values are
    // clamped: 1.5 is stored as 1.
    if (!std::isfinite(threshold)) {
        ENG_LOGW("ClippingNode", "ignoring alpha threshold %g", threshold);
        return;
    }
    alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving runs in the reverse order of entering: the stencil goes first, then the node and its
    // children.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // Only the stencil needs this product, because its parent space is this node's; Node::visit()
    // below is handed the parent's transform.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Children show only inside the stencil: with the stencil off the target
    // there is nothing to draw, and no mask to build (a stencil clear each).
    if (!inverted_ && renderer.isOutsideTarget(world.apply(stencil_->getBoundingBox()))) return;
    // Nor when no child would draw (a paint canvas that holds no paint yet).
    bool anyVisible = false;
    for (const Node* child : children_) anyVisible = anyVisible || child->isVisible();
    if (!inverted_ && !anyVisible) return;
    // Every early return lies above this call, so each mask begun is also ended.
    renderer.beginClipMask(alphaThreshold_, inverted_);
    stencil_->visit(renderer, world);
    renderer.endClipMask();
    Node::visit(renderer, parentTransform);
    renderer.endClip();
}

}  // namespace eng
