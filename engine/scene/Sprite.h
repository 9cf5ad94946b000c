#pragma once
// Sprite: a node that shows a sprite frame (a picture, or part of a sheet).
//
// Its content size is the frame's untrimmed size in points, so anchors and
// bounding boxes work on the whole picture even when the sheet trimmed it.
// The picture is tinted by the displayed colour and faded by the displayed
// opacity. A missing picture or frame gives an empty sprite: size zero,
// nothing drawn, one log line naming what was missing.
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    /// An empty sprite; give it a picture later.
    static Sprite* create();
    /// From a picture file (resource name or full path).
    static Sprite* create(const std::string& filename);
    /// From part of a picture file, `rectInPixels` with origin top left.
    static Sprite* create(const std::string& filename, const Rect& rectInPixels);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a frame of SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    /// Adds "frame": the frame name or picture file name shown ("" when empty).
    void describe(ValueMap& out) const override;
    void appendOwnTextures(std::vector<Texture*>& out) const override;

    // --- picture -----------------------------------------------------------
    /// Shows a whole picture file; a missing one logs and empties the sprite.
    void setTexture(const std::string& filename);
    /// Shows a whole texture (nullptr empties the sprite).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows a frame; the content size becomes the frame's original size.
    /// nullptr empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows a frame of SpriteFrameCache; an unknown name logs and leaves the
    /// sprite as it was.
    void setSpriteFrame(const std::string& frameName);
    /// Shows the same rectangle of another picture file: how a button or a
    /// light swaps between same-sized pictures ("-on" states). With no current
    /// frame the whole picture is shown. A missing picture, or one the
    /// rectangle does not fit, logs and leaves the sprite as it was.
    bool setSpriteFrameFromFile(const std::string& pictureFile);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    /// Shows another part of the current texture (pixels, origin top left).
    void setTextureRect(const Rect& rectInPixels);
    /// What describe() shows: the frame name, else the picture file name.
    const std::string& getFrameName() const { return frameName_; }

    // --- look ----------------------------------------------------------------
    /// Mirrors the picture about its vertical / horizontal centre line.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

    /// The frame's quad in node space (positions and texture coordinates),
    /// rebuilt when the frame or flips change.
    void updateLocalQuad();

    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::NORMAL;
    Quad local_;
    bool hasQuad_ = false;
};

}  // namespace eng
