#pragma once
// SpriteFrame: a picture inside a texture, as a sprite shows it.
//
// All measures are in pixels of the texture: `rect` is where the frame's
// (possibly trimmed) pixels lie, origin top left; when `rotated` they are
// stored turned 90 degrees clockwise, so they occupy rect.height x rect.width
// in the texture while rect.size stays the upright size. `originalSize` is
// the untrimmed picture and `offset` the centre of the trimmed rectangle
// relative to the untrimmed centre (y up). A sprite showing the frame is the
// original size in points (pixels / content scale factor).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    /// `originalSizeInPixels` zero means untrimmed: the rect's size.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = Vec2::ZERO,
                               const Size& originalSizeInPixels = Size::ZERO);
    /// A frame of part of a picture file (through TextureCache); nullptr with
    /// one log line when the picture is missing or the rect leaves it.
    static SpriteFrame* create(const std::string& pictureFile, const Rect& rectInPixels);

    bool init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }
    /// The untrimmed size in points.
    Size getOriginalSize() const;

    /// The name it is known by (sheet frame name or picture file); "" when none.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    SpriteFrame* clone() const;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace eng
