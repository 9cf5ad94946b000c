/*
 * Builds frames that pair a shared texture with a pixel rectangle and trimming data. Both create
 * overloads end in init, which stores pixel values and settles the untrimmed size; the conversion
 * to points happens only on reading, in getOriginalSize.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

SpriteFrame* SpriteFrame::create(const std::string& pictureFile, const Rect& rectInPixels) {
    Texture* texture = TextureCache::getInstance().addImage(pictureFile);
    if (!texture) return nullptr;  // the cache has said why
    Rect whole(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // A rectangle may touch the picture's edge but not cross it: in a picture 64 wide, x 32 with
    // width 32 ends at 64 and passes, width 33 ends at 65 and is refused.
    if (rectInPixels.size.width <= 0 || rectInPixels.size.height <= 0 || rectInPixels.getMinX() < 0 ||
        rectInPixels.getMinY() < 0 || rectInPixels.getMaxX() > whole.getMaxX() ||
        rectInPixels.getMaxY() > whole.getMaxY()) {
        ENG_LOGW("SpriteFrame", "rect (%g, %g, %g, %g) is outside %s (%dx%d)", rectInPixels.origin.x,
                 rectInPixels.origin.y, rectInPixels.size.width, rectInPixels.size.height, pictureFile.c_str(),
                 texture->getPixelsWide(), texture->getPixelsHigh());
        return nullptr;
    }
    SpriteFrame* frame = create(texture, rectInPixels);
    if (frame) frame->setName(pictureFile);
    return frame;
}

bool SpriteFrame::init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rectInPixels;
    rotated_ = rotated;
    offset_ = offsetInPixels;
    // Both sides must be positive, otherwise the rectangle's size replaces the pair: 124x0 with a
    // 120x118 rectangle gives 120x118.
    originalSize_ = (originalSizeInPixels.width > 0 && originalSizeInPixels.height > 0) ? originalSizeInPixels
                                                                                         : rectInPixels.size;
    return true;
}

// With a content scale factor of 2, 124 pixels become 62 points.
Size SpriteFrame::getOriginalSize() const { return originalSize_ / Texture::getContentScaleFactor(); }

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = create(texture_.get(), rect_, rotated_, offset_, originalSize_);
    // The name is not among create's arguments, so it is copied separately.
    if (copy) copy->setName(name_);
    return copy;
}

}  // namespace eng
