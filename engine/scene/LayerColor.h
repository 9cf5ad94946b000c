#pragma once
// LayerColor: a layer filled with one colour (dim backgrounds, flat panels).
//
// The fill is the layer's displayed colour at its displayed opacity, so
// colour and fade actions work on it like on a sprite.
#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    /// Transparent, the visible size.
    static LayerColor* create();
    /// The colour (alpha becomes the opacity), the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::NORMAL;
};

}  // namespace eng
