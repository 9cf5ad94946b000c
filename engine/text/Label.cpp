/*
 * Turns a label's settings into a texture and draws it as one or two coloured quads. init and the
 * setters that affect pixels store a changed value and call relayout, which converts points to
 * pixels, gets a coverage bitmap from TextRasterizer, sets the content size in points and
 * refreshes the texture. draw only reads that result, so colour and shadow changes need no new
 * bitmap. relayout stays idle until init has filled the fields, so a setter called earlier merely
 * stores its value.
 */
#include "engine/text/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
constexpr const char* kTag = "text";

// Rounds to the nearest whole pixel: 12.5 points at a scale of 2 give 25. A small value can round
// to 0, which relayout raises to 1 for the font size but passes on for a box, where 0 means no
// limit.
int toPixels(float points) {
    return int(std::lround(points * Texture::getContentScaleFactor()));
}

/// a * b / 255, rounded.
uint8_t mul255(unsigned a, unsigned b) {
    // Divides by 255 without a division. For 255 * 255, x is 65153 and (65153 + 254) >> 8 is 255,
    // so full times full stays full. Both inputs must be at most 255 for the result to fit a byte.
    unsigned x = a * b + 128;
    return uint8_t((x + (x >> 8)) >> 8);
}
}  // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() = default;

bool Label::init() {
    return init("", "", 12.0f, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    face_ = FontService::getInstance().resolve(fontName);
    fontSize_ = fontSize;
    // Written as a negated comparison so that NaN, which compares false with everything, is also
    // replaced by 1.
    if (!(fontSize_ > 0)) {
        ENG_LOGW(kTag, "font size %g for \"%s\" is not positive: using 1", double(fontSize), text.c_str());
        fontSize_ = 1.0f;
    }
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Must come before relayout, which returns at once while this is false. The fields above are
    // assigned directly rather than through setters, so a new label rasterises once.
    initialised_ = true;
    relayout();
    return true;
}

void Label::describe(ValueMap& out) const {
    Node::describe(out);
    out["text"] = Value(text_);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    FontFace face = FontService::getInstance().resolve(fontName);
    // Two names can resolve to the same face. The new name is kept for getFontName, but the pixels
    // would be identical, so no rasterising is needed.
    if (face == face_) return;
    face_ = face;
    relayout();
}

void Label::setFontSize(float points) {
    if (!(points > 0)) {
        ENG_LOGW(kTag, "font size %g for \"%s\" is not positive: using 1", double(points), text_.c_str());
        points = 1.0f;
    }
    // Compared after the correction, so setting 0 on a label already at size 1 does not rasterise
    // again.
    if (points == fontSize_) return;
    fontSize_ = points;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(hAlignment_, alignment);
}

// Both single-axis setters end here. Changing both axes in one call costs one rasterisation
// instead of two.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setLineSpacing(float points) {
    if (points == lineSpacing_) return;
    lineSpacing_ = points;
    relayout();
}

void Label::relayout() {
    if (!initialised_) return;
    ++rasterizations_;
    TextStyle style;
    style.face = face_;
    style.pixelSize = std::max(1, toPixels(fontSize_));
    style.boxWidth = toPixels(dimensions_.width);
    style.boxHeight = toPixels(dimensions_.height);
    style.hAlign = hAlignment_;
    style.vAlign = vAlignment_;
    style.lineSpacing = toPixels(lineSpacing_);
    bitmap_ = TextRasterizer::rasterize(text_, style);

    const float csf = Texture::getContentScaleFactor();
    // A set box is reported exactly as given, not converted back from rounded pixels: 10.3 points
    // at a scale of 2 rasterise as 21 pixels but stay 10.3 points. Without a box, 50 pixels at
    // that scale become 25 points.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : float(bitmap_.width) / csf,
                        dimensions_.height > 0 ? dimensions_.height : float(bitmap_.height) / csf));

    // Dropping the texture is what makes draw skip an empty label. Empty text in a box with both
    // sides set still has a bitmap of the box's size, so it keeps a fully transparent texture.
    if (bitmap_.width <= 0 || bitmap_.height <= 0) {
        texture_.reset();
        return;
    }
    // White with the coverage as alpha: the vertex colours give text and shadow their colours.
    rgba_.resize(bitmap_.coverage.size() * 4);
    for (size_t i = 0; i < bitmap_.coverage.size(); ++i) {
        rgba_[i * 4 + 0] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
        rgba_[i * 4 + 3] = bitmap_.coverage[i];
    }
    // An existing texture object is refilled, even when the bitmap's size changed, so its pointer
    // stays the same until the bitmap becomes empty.
    if (texture_) {
        texture_->updatePixels(bitmap_.width, bitmap_.height, rgba_.data());
    } else {
        texture_ = Texture::createWithPixels(bitmap_.width, bitmap_.height, rgba_.data());
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Size& size = getContentSize();

    // Builds the whole label rectangle moved by (dx, dy). The offset is added before the
    // transform, so the shadow rotates and scales together with the text.
    auto quadAt = [&](float dx, float dy, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        Quad q;
        auto corner = [&](Vertex& v, float x, float y, float u, float t) {
            Vec2 p = transform.apply(Vec2(x + dx, y + dy));
            v.x = p.x, v.y = p.y;
            v.u = u, v.v = t;
            // Premultiplied, as the renderer expects.
            v.r = mul255(r, a), v.g = mul255(g, a), v.b = mul255(b, a), v.a = a;
        };
        // Texture rows run top first.
        corner(q.bl, 0, 0, 0, 1);
        corner(q.br, size.width, 0, 1, 1);
        corner(q.tl, 0, size.height, 0, 0);
        corner(q.tr, size.width, size.height, 1, 0);
        return q;
    };

    Quad quads[2];
    size_t count = 0;
    // The shadow goes first so that the text covers it. It follows the node's opacity but not its
    // displayed colour.
    if (shadow_) {
        quads[count++] = quadAt(shadowOffset_.width, shadowOffset_.height, shadowColor_.r, shadowColor_.g,
                                shadowColor_.b, mul255(shadowColor_.a, opacity));
    }
    const Color3B& tint = getDisplayedColor();
    // Text alpha and node opacity multiply: 128 and 128 give 64.
    quads[count++] = quadAt(0, 0, mul255(textColor_.r, tint.r), mul255(textColor_.g, tint.g),
                            mul255(textColor_.b, tint.b), mul255(textColor_.a, opacity));
    renderer.drawQuads(texture_.get(), blend_, quads, count);
}

}  // namespace eng
