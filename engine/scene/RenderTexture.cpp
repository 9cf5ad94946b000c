/*
 * Gives a node a texture that can be drawn into, by making the texture the colour attachment of a
 * framebuffer object. init() fixes the sizes and builds the texture and the sprite that shows it.
 * ensureFramebuffer() makes the GL objects when a context exists, and begin() calls it again, so a
 * canvas can gain or regain them later. framebuffer_, depthStencil_ and generation_ belong
 * together, since the two names mean something only in the context generation that made them.
 * clear() and readPixels() look at begun_ and close only a target they opened themselves.
 */
#include "engine/scene/RenderTexture.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
const char* const kTag = "RenderTexture";
constexpr int kMaxPixels = 8192;
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) return false;
    const float csf = Texture::getContentScaleFactor();
    // Rounded to whole pixels: 101 points at a scale factor of 1.5 are 151.5, so the texture gets
    // 152. That is 101.33 points wide, and the sprite is later scaled by 101 / 101.33 to fit.
    int pw = static_cast<int>(std::lround(width * csf)), ph = static_cast<int>(std::lround(height * csf));
    // Pixels are checked apart from points because a small scale factor can round a valid size to
    // nothing: 1 point at 0.4 gives 0 pixels.
    if (width < 1 || height < 1 || pw < 1 || ph < 1 || pw > kMaxPixels || ph > kMaxPixels) {
        ENG_LOGW(kTag, "cannot make a %dx%d canvas", width, height);
        return false;
    }
    pixelsWide_ = pw;
    pixelsHigh_ = ph;
    texture_ = Texture::createEmpty(pw, ph);
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    // The texture's own point size can differ by rounding; the canvas is what was asked.
    sprite_->setScale(size.width / sprite_->getContentSize().width, size.height / sprite_->getContentSize().height);
    // A sprite is anchored at its middle, so half the size makes it cover the canvas from (0, 0).
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    setContentSize(size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(sprite_.get());
    // The result is ignored on purpose of lazy creation: without a context the node is still
    // valid, and begin() tries again.
    ensureFramebuffer();
    return true;
}

RenderTexture::~RenderTexture() { releaseFramebuffer(); }

bool RenderTexture::ensureFramebuffer() {
    if (!GLView::hasContext() || !texture_) return false;
    // Names are reused only within their own context generation; after a context change the same
    // numbers could belong to other objects.
    if (framebuffer_ && generation_ == GLView::getContextGeneration()) return true;
    framebuffer_ = depthStencil_ = 0;  // from an earlier context, if any: not ours to delete now
    unsigned textureName = texture_->getName();
    if (!textureName) return false;

    GLint previous = 0;
    // The current binding is remembered because this can run while another target is being drawn
    // into.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0, rb = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    // A stencil of its own, so clipping works when drawing into the canvas too.
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixelsWide_, pixelsHigh_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // New GL textures hold undefined pixels on some drivers: start transparent.
        glViewport(0, 0, pixelsWide_, pixelsHigh_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Restored before the failure path below, so the framebuffer deleted there is no longer the
    // bound one.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENG_LOGE(kTag, "framebuffer %dx%d incomplete (0x%x)", pixelsWide_, pixelsHigh_, status);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &rb);
        return false;
    }
    // Stored only after success; a failed attempt leaves framebuffer_ at 0 and the next call
    // starts over.
    framebuffer_ = fbo;
    depthStencil_ = rb;
    generation_ = GLView::getContextGeneration();
    return true;
}

void RenderTexture::releaseFramebuffer() {
    if (framebuffer_ && GLView::hasContext() && generation_ == GLView::getContextGeneration()) {
        GLuint fbo = framebuffer_, rb = depthStencil_;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &rb);
    }
    framebuffer_ = depthStencil_ = 0;
}

// begun_ becomes true only when a target was really pushed, which lets end() pop exactly once. A
// second begin() pushes nothing, so a single end() closes both.
Renderer& RenderTexture::begin() {
    Renderer& renderer = Renderer::getInstance();
    if (begun_) {
        ENG_LOGW(kTag, "begin() while already drawing into the canvas");
        return renderer;
    }
    if (ensureFramebuffer()) {
        renderer.pushRenderTarget(framebuffer_, pixelsWide_, pixelsHigh_, getContentSize());
        begun_ = true;
    }
    return renderer;
}

Renderer& RenderTexture::beginWithClear(const Color4F& color) {
    Renderer& renderer = begin();
    // The canvas holds premultiplied colour, so straight (1, 0.5, 0, 0.5) is cleared as (0.5,
    // 0.25, 0, 0.5).
    if (begun_) renderer.clearTarget(Color4F(color.r * color.a, color.g * color.a, color.b * color.a, color.a));
    return renderer;
}

void RenderTexture::end() {
    if (!begun_) return;
    Renderer::getInstance().popRenderTarget();
    begun_ = false;
}

void RenderTexture::clear(const Color4F& color) {
    if (begun_) {
        Renderer::getInstance().clearTarget(Color4F(color.r * color.a, color.g * color.a, color.b * color.a, color.a));
        return;
    }
    beginWithClear(color);
    end();
}

bool RenderTexture::readPixels(Image& out) {
    bool wasBegun = begun_;
    Renderer& renderer = wasBegun ? Renderer::getInstance() : begin();
    if (!begun_) return false;
    bool ok = renderer.readTargetPixels(out);
    if (!wasBegun) end();
    if (ok) out.unpremultiply();
    return ok;
}

bool RenderTexture::saveToFileNow(const std::string& fullPath) {
    Image image;
    if (!readPixels(image)) {
        ENG_LOGE(kTag, "cannot read the canvas for %s (no GL context)", fullPath.c_str());
        return false;
    }
    return image.saveToFile(fullPath);
}

// True means queued, not written. The pixels are read when the callback runs, so drawing done
// before then also ends up in the file. A name starting with '/' is taken as a full path.
bool RenderTexture::saveToFile(const std::string& name) {
    if (name.empty()) return false;
    std::string fullPath = name[0] == '/' ? name : FileUtils::getInstance().getWritablePath() + name;
    RefPtr<RenderTexture> self(this);
    Director::getInstance()->runAfterNextFrame([self, fullPath]() { self->saveToFileNow(fullPath); });
    return true;
}

}  // namespace eng
