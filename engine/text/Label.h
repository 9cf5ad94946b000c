#pragma once
// Label: a node that shows a text.
//
// The font is a font file by resource name ("Franks.ttf") or a system font
// name ("HelveticaNeue-Bold"); see FontService. Sizes are in points and are
// rasterised at points times the content scale factor, so text stays sharp on
// every screen. Characters the font lacks are drawn from a fallback font, so
// the text of any of the game's languages shows.
//
// The text is rasterised once per change of what decides its pixels (text,
// font, size, box, alignment, line spacing); setting the same value again
// does nothing, and drawing never rasterises. Text colour and shadow are
// vertex colours on the one texture, so changing them is free, and label and
// shadow go out in the same draw call.
//
// Content size: the box where dimensions are set, otherwise the rendered
// text, in points; an empty text without a box is zero by zero. The anchor is
// the middle. The shadow is drawn outside the content size.
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRasterizer.h"

namespace eng {

class Texture;

class Label : public Node {
  public:
    /// An empty label in the default sans at 12 points.
    static Label* create();
    /// A label in a font file (resource name). A missing file logs one line
    /// naming it and uses the default sans. `dimensions` is the wrapping box
    /// in points: a width of 0 never wraps, a height of 0 takes the text's height.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    /// A label in a system font; unknown names give the regular sans.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~Label() override;

    /// Adds "text".
    void describe(ValueMap& out) const override;

    // --- text and font -------------------------------------------------------
    /// UTF-8; "\n" breaks the line.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// A font file (".ttf", ".otf", ".ttc") or a system font name.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    /// Points; sizes of zero or less log one line and become 1.
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }

    // --- colour and shadow ---------------------------------------------------
    /// Multiplied by the node's displayed colour and opacity. White by default.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// A hard copy of the text behind it, moved by `offset` points (x right,
    /// y up), with no blur.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2));
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }

    // --- layout ----------------------------------------------------------------
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    /// Where the text sits in a box taller than itself.
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    /// The wrapping box in points (0 width: no wrapping; 0 height: the text's own).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    /// Extra points between lines (negative draws them closer).
    void setLineSpacing(float points);
    float getLineSpacing() const { return lineSpacing_; }

    // --- inspection ------------------------------------------------------------
    /// How many times this label has rasterised its text.
    unsigned getRasterizationCount() const { return rasterizations_; }
    /// The coverage bitmap of the current text.
    const TextBitmap& getBitmap() const { return bitmap_; }
    /// The texture drawn (null while the text is empty).
    Texture* getTexture() const { return texture_.get(); }
    /// The face the font name resolved to.
    const FontFace& getFontFace() const { return face_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Label() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

    /// Rasterises the text again and updates the texture and content size.
    void relayout();

    std::string text_;
    std::string fontName_;
    FontFace face_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    float lineSpacing_ = 0.0f;

    Color4B textColor_ = Color4B::WHITE;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_{2, -2};
    BlendFunc blend_ = BlendFunc::NORMAL;

    TextBitmap bitmap_;
    RefPtr<Texture> texture_;
    std::vector<uint8_t> rgba_;
    unsigned rasterizations_ = 0;
    bool initialised_ = false;
};

}  // namespace eng
