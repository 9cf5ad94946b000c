/*
 * Draws a solid rectangle by transforming its four corners and submitting one quad without a
 * texture. The factories and init() end in initWithColor(), which splits the colour into the
 * node's colour and opacity, so draw() reads back the cascaded values rather than the ones passed
 * at creation. The content size decides how far the fill extends.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT); }

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Layer::init() has already set the visible size, so the requested one must be applied after
    // it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const uint8_t a = getDisplayedOpacity();
    // Zero alpha is skipped only with normal blending and outside a clip-mask write; otherwise the
    // quad is still submitted.
    if (a == 0 && blend_ == BlendFunc::NORMAL && !renderer.isWritingClipMask()) return;
    const Color3B& c = getDisplayedColor();
    auto mul = [a](uint8_t v) {
        // Premultiplies with a rounded division by 255: v = 200, a = 128 gives x = 25728, then
        // (25728 + 100) >> 8 = 100.
        unsigned x = unsigned(v) * a + 128;
        return static_cast<uint8_t>((x + (x >> 8)) >> 8);
    };
    Quad q;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex* vertices[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        Vertex& v = *vertices[i];
        v.x = p.x, v.y = p.y;
        v.r = mul(c.r), v.g = mul(c.g), v.b = mul(c.b), v.a = a;
        v.u = v.v = 0.5f;
    }
    renderer.drawQuad(nullptr, blend_, q);
}

}  // namespace eng
