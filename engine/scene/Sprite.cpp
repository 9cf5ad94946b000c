/*
 * Shows a rectangle of a texture as one quad. Picture changes go through
 * setSpriteFrame(SpriteFrame*), which stores the frame, takes over its size and has
 * updateLocalQuad() rebuild local_, the quad in node coordinates. draw() works on a copy of
 * local_, adding the transform and colour, so any change to the frame or the flips must rebuild
 * the quad first. frameName_ is the label that describe() reports; setSpriteFrame() resets it to
 * the frame's own name, and callers that know a better one assign it afterwards.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

namespace {
const char* const kTag = "Sprite";
}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

// A picture that cannot be loaded still gives a sprite, not nullptr: it has no frame, zero size
// and draws nothing.
Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(filename);
    return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rectInPixels) {
    Sprite* sprite = create();
    if (!sprite) return nullptr;
    if (SpriteFrame* frame = SpriteFrame::create(filename, rectInPixels)) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

// An unknown name also gives an empty sprite, after a warning, so a result that is not null does
// not prove that the frame exists.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    if (!sprite) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        ENG_LOGW(kTag, "no sprite frame %s", frameName.c_str());
        return sprite;
    }
    sprite->setSpriteFrame(frame);
    sprite->frameName_ = frameName;
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (!init()) return false;
    setTexture(filename);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    setSpriteFrame(frameName);
    return true;
}

void Sprite::appendOwnTextures(std::vector<Texture*>& out) const {
    if (Texture* texture = getTexture()) out.push_back(texture);
}

void Sprite::describe(ValueMap& out) const {
    Node::describe(out);
    out["frame"] = Value(frameName_);
}

void Sprite::setTexture(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);  // logs when missing
    setTexture(texture);
    // Assigned after the call, which may have set the name from the frame. A missing file clears
    // both name and picture, whereas setSpriteFrame() with an unknown name keeps them.
    frameName_ = texture ? filename : std::string();
}

void Sprite::setTexture(Texture* texture) {
    // No texture means no picture: the content size drops to zero and draw() returns early.
    if (!texture) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    // The whole texture is already shown, so no new frame is made and the content size and quad
    // stay untouched.
    if (frame_ && frame_->getTexture() == texture && frame_->getRectInPixels() == Rect(Vec2::ZERO, texture->getContentSizeInPixels())) {
        return;
    }
    setSpriteFrame(SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels())));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    frameName_ = frame ? frame->getName() : std::string();
    // Must come before updateLocalQuad(), which mirrors a flipped sprite within the content size.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
    updateLocalQuad();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        ENG_LOGW(kTag, "no sprite frame %s; the sprite keeps its picture", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
    frameName_ = frameName;
}

// Cuts the current pixel rect out of another file, so a sprite showing (64, 0, 32, 32) shows the
// same area of the new picture. With no frame yet, the whole picture is used. On failure an
// existing frame stays in place.
bool Sprite::setSpriteFrameFromFile(const std::string& pictureFile) {
    if (!frame_) {
        setTexture(pictureFile);
        return frame_ != nullptr;
    }
    SpriteFrame* frame = SpriteFrame::create(pictureFile, frame_->getRectInPixels());
    if (!frame) {
        ENG_LOGW(kTag, "%s cannot replace %s; the sprite keeps its picture", pictureFile.c_str(),
                 frameName_.c_str());
        return false;
    }
    setSpriteFrame(frame);
    frameName_ = pictureFile;
    return true;
}

// Two separate frame objects count as the same picture when texture, rect and rotation agree; the
// trim offset and original size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !frame_) return false;
    return frame == frame_.get() ||
           (frame->getTexture() == frame_->getTexture() && frame->getRectInPixels() == frame_->getRectInPixels() &&
            frame->isRotated() == frame_->isRotated());
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    Texture* texture = getTexture();
    if (!texture) return;
    // Saved because setSpriteFrame() replaces the name, while the sprite should go on reporting
    // the picture it came from.
    std::string name = frameName_;
    setSpriteFrame(SpriteFrame::create(texture, rectInPixels));
    frameName_ = std::move(name);
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateLocalQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateLocalQuad();
}

void Sprite::updateLocalQuad() {
    // Cleared first, so each early return below leaves the sprite with nothing to draw instead of
    // an outdated quad.
    hasQuad_ = false;
    if (!frame_ || !frame_->getTexture()) return;
    Texture* texture = frame_->getTexture();
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    if (texW <= 0 || texH <= 0) return;
    const float csf = Texture::getContentScaleFactor();
    const Rect& r = frame_->getRectInPixels();
    const Size& original = frame_->getOriginalSizeInPixels();
    const Vec2& offset = frame_->getOffsetInPixels();

    // The trimmed rect sits at the untrimmed centre plus the offset (y up).
    float w = r.size.width / csf, h = r.size.height / csf;
    // For an original width of 100 pixels, a trimmed width of 60, an offset of 5 and a scale
    // factor of 2, x0 is (20 + 5) / 2 = 12.5 points and w is 30.
    float x0 = ((original.width - r.size.width) * 0.5f + offset.x) / csf;
    float y0 = ((original.height - r.size.height) * 0.5f + offset.y) / csf;
    const Size content = getContentSize();
    // Mirrors the trimmed margins too. In the same example the content is 50 points wide, so x0
    // becomes 50 - 42.5 = 7.5.
    if (flippedX_) x0 = content.width - (x0 + w);
    if (flippedY_) y0 = content.height - (y0 + h);

    local_.bl.x = x0, local_.bl.y = y0;
    local_.br.x = x0 + w, local_.br.y = y0;
    local_.tl.x = x0, local_.tl.y = y0 + h;
    local_.tr.x = x0 + w, local_.tr.y = y0 + h;

    setQuadTexCoords(local_, texW, texH, r, frame_->isRotated());
    auto swapUV = [](Vertex& a, Vertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    // Flipping swaps texture coordinates between corners and leaves the positions in order, so bl
    // stays at the lower left. Whole u, v pairs are swapped, which also holds for frames stored
    // rotated.
    if (flippedX_) {
        swapUV(local_.tl, local_.tr);
        swapUV(local_.bl, local_.br);
    }
    if (flippedY_) {
        swapUV(local_.tl, local_.bl);
        swapUV(local_.tr, local_.br);
    }
    hasQuad_ = w > 0 && h > 0;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!hasQuad_) return;
    const uint8_t a = getDisplayedOpacity();
    // Invisible and erasing nothing; a clipping stencil still counts, since its
    // shape comes from the texture alone.
    if (a == 0 && blend_ == BlendFunc::NORMAL && !renderer.isWritingClipMask()) return;
    const Color3B& c = getDisplayedColor();
    // Premultiplied vertex colour, rounded a*c/255.
    auto mul = [a](uint8_t v) {
        // Rounds without a division: 200 at opacity 128 gives 100, and 255 at 255 stays 255, so an
        // opaque sprite loses no brightness.
        unsigned x = unsigned(v) * a + 128;
        return static_cast<uint8_t>((x + (x >> 8)) >> 8);
    };
    const uint8_t r = mul(c.r), g = mul(c.g), b = mul(c.b);
    // A copy, because local_ must stay in node coordinates for the next frame.
    Quad q = local_;
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        Vec2 p = transform.apply(Vec2(v->x, v->y));
        v->x = p.x;
        v->y = p.y;
        v->r = r, v->g = g, v->b = b, v->a = a;
    }
    renderer.drawQuad(frame_->getTexture(), blend_, q);
}

}  // namespace eng
