#pragma once
// ClippingNode: draws its children only where its stencil node shows.
//
// The stencil is a node of its own (not a child) in the clipping node's space;
// it is never drawn to the screen. Where the stencil's texture alpha is above
// the alpha threshold the children show; with `inverted` they show everywhere
// else instead. The stencil's opacity plays no part, so a clipping node that
// fades with its parent keeps its shape. Clipping nodes nest.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_.get(); }
    /// Replaces the stencil (retained); nullptr draws the children unclipped.
    void setStencil(Node* stencil);
    /// In [0, 1]; 0 (the default) keeps every pixel with any coverage.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    // The stencil lives and runs its actions while the clipping node is in the scene.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    /// The stencil's, which is no child.
    void appendOwnTextures(std::vector<Texture*>& out) const override;

protected:
    ClippingNode() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 0.0f;
    bool inverted_ = false;
};

}  // namespace eng
