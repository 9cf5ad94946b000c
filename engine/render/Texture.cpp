/*
 * Keeps a picture's pixels on the CPU, premultiplied or as alpha alone, until getName() turns them
 * into a GL texture. The init functions fill the pixels, or createForFile() records just a path to
 * decode later. After an upload the pixels of a picture with a path are dropped, and decodeFile()
 * brings them back when the GL name is gone or stale. A name counts only together with the context
 * generation it was made in. Decoding is kept apart from the GL calls, so restorePixels() can
 * spread it over threads while uploads stay with the caller of getName().
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"

namespace eng {

namespace {
float gContentScaleFactor = 1.0f;
}

void Texture::setContentScaleFactor(float factor) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // Zero must not get through because getContentSize() divides by the factor.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        ENG_LOGW("Texture", "ignoring content scale factor %g", factor);
        return;
    }
    gContentScaleFactor = factor;
}

float Texture::getContentScaleFactor() {
    return gContentScaleFactor;
}

// Allocates, runs one of the init functions and autoreleases; nullptr when init fails.
template <class Init>
Texture* Texture::make(Init&& init) {
    Texture* t = new (std::nothrow) Texture();
    if (t && init(*t)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Texture* Texture::createWithFile(const std::string& filename, PixelFormat format) {
    return make([&](Texture& t) { return t.initWithFile(filename, format); });
}
Texture* Texture::createWithImage(const Image& image, PixelFormat format) {
    return make([&](Texture& t) { return t.initWithImage(image, format); });
}
Texture* Texture::createForFile(const std::string& fullPath, PixelFormat format) {
    return make([&](Texture& t) {
        // With a path and no pixels the texture counts as released from the start, which is how
        // restorePixels() picks it up.
        t.path_ = fullPath;
        t.format_ = format;
        return !fullPath.empty();
    });
}
Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    return make([&](Texture& t) { return t.initWithPixels(width, height, rgba); });
}
Texture* Texture::createEmpty(int width, int height) {
    return make([&](Texture& t) { return t.initEmpty(width, height); });
}

bool Texture::initWithFile(const std::string& filename, PixelFormat format) {
    format_ = format;
    if (format == PixelFormat::A8) {
        // Alpha alone from the start: no RGBA copy of a mask is ever made.
        const std::string full = FileUtils::getInstance().fullPathForFilename(filename);
        if (full.empty()) {
            ENG_LOGW("Texture", "missing picture %s", filename.c_str());
            return false;
        }
        // decodeFile() works from path_ and format_, so both are set before the call. A failure
        // clears the path again, leaving nothing for a later draw to retry.
        path_ = full;
        if (decodeFile()) return true;
        path_.clear();
        return false;
    }
    Image image;
    if (!image.initWithFile(filename)) return false;
    path_ = filename;
    takeFromImage(std::move(image));
    return true;
}

namespace {
std::vector<uint8_t> readWholeFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

// On failure the size and pixels stay as they were, so a released texture keeps its measurements
// and can be decoded on a later try.
bool Texture::decodeFile() {
    const std::vector<uint8_t> bytes = readWholeFile(path_);
    if (bytes.empty()) {
        ENG_LOGW("Texture", "empty or unreadable picture %s", path_.c_str());
        return false;
    }
    if (format_ == PixelFormat::A8) {
        int w = 0, h = 0;
        std::vector<uint8_t> alpha = Image::decodeAlpha(bytes.data(), bytes.size(), w, h, path_);
        if (alpha.empty()) return false;
        width_ = w;
        height_ = h;
        transparent_ = false;
        pixels_ = std::move(alpha);
        return true;
    }
    Image image;
    if (!image.initWithData(bytes.data(), bytes.size(), path_)) return false;
    takeFromImage(std::move(image));
    return true;
}

bool Texture::initWithImage(const Image& image, PixelFormat format) {
    if (!image.isValid()) return false;
    format_ = format;
    setFromImage(image);
    return true;
}

// The image's buffer becomes the texture's: premultiplied (or reduced to its
// alpha) where it lies.
void Texture::takeFromImage(Image&& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    transparent_ = false;
    pixels_ = image.takeData();
    const size_t count = static_cast<size_t>(width_) * height_;
    uint8_t* p = pixels_.data();
    if (format_ == PixelFormat::A8) {
        // Compacting in place is sound because the write position never passes the read position:
        // pixel 2 is read from byte 11 and written to byte 2, whose old value has already been
        // used.
        for (size_t i = 0; i < count; ++i) p[i] = p[i * 4 + 3];
        pixels_.resize(count);
        pixels_.shrink_to_fit();
        return;
    }
    for (size_t i = 0; i < count * 4; i += 4) {
        unsigned a = p[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Divides by 255 with rounding, using shifts alone. For colour 255 and alpha 255, v is
            // 65153, v >> 8 is 254, and 65407 >> 8 gives 255, so opaque pixels keep their colour
            // exactly.
            unsigned v = p[i + c] * a + 128;
            p[i + c] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
        }
    }
}

void Texture::setFromImage(const Image& image) {
    if (format_ == PixelFormat::A8)
        setAlphaOnly(image.getWidth(), image.getHeight(), image.getData());
    else
        setPremultiplied(image.getWidth(), image.getHeight(), image.getData());
}

void Texture::setAlphaOnly(int width, int height, const uint8_t* rgba) {
    width_ = width;
    height_ = height;
    transparent_ = false;
    const size_t count = static_cast<size_t>(width) * height;
    pixels_.resize(count);
    for (size_t i = 0; i < count; ++i) pixels_[i] = rgba[i * 4 + 3];
}

bool Texture::initWithPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    format_ = PixelFormat::RGBA8888;
    setPremultiplied(width, height, rgba);
    return true;
}

bool Texture::initEmpty(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.clear();
    transparent_ = true;
    return true;
}

void Texture::updatePixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return;
    // Compared before setPremultiplied() overwrites the size. An A8 texture never matches, since
    // its single-channel GL storage cannot take RGBA rows.
    bool sameSize = width == width_ && height == height_ && format_ == PixelFormat::RGBA8888;
    // With no path, the CPU copy also survives the upload and releasePixels() refuses this
    // texture.
    path_.clear();  // the pixels no longer come from the file
    format_ = PixelFormat::RGBA8888;
    setPremultiplied(width, height, rgba);
    // Matching storage is refilled in place and the GL name stays the same; otherwise the old one
    // goes and the next getName() uploads under a new name.
    if (isUploaded() && sameSize) {
        glBindTexture(GL_TEXTURE_2D, name_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    } else {
        destroyGL();
    }
}

void Texture::setPremultiplied(int width, int height, const uint8_t* rgba) {
    width_ = width;
    height_ = height;
    transparent_ = false;
    size_t bytes = static_cast<size_t>(width) * height * 4;
    pixels_.resize(bytes);
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned a = rgba[i + 3];
        // Rounded a*c/255.
        for (int c = 0; c < 3; ++c) {
            // Adding 128 rounds to nearest: colour 3 at alpha 128 is 384 / 255, about 1.5, and
            // comes out as 2, where plain truncation would give 1.
            unsigned v = rgba[i + c] * a + 128;
            pixels_[i + c] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
        }
        pixels_[i + 3] = static_cast<uint8_t>(a);
    }
}

Size Texture::getContentSize() const {
    return Size(width_ / gContentScaleFactor, height_ / gContentScaleFactor);
}

bool Texture::isUploaded() const {
    return name_ != 0 && GLView::hasContext() && generation_ == GLView::getContextGeneration();
}

// An upload leaves the texture bound to whichever unit is active. When decoding fails the name
// stays 0, so each later call reads the file again.
unsigned Texture::getName() {
    if (!GLView::hasContext()) return 0;
    if (isUploaded()) return name_;
    name_ = 0;  // stale name from an earlier context: never delete it in this one
    if (pixels_.empty() && !transparent_) {
        // Not decoded yet, or dropped after an earlier upload: a file can be read again.
        if (path_.empty() || !decodeFile()) return 0;
    }
    if (width_ <= 0) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps; with none uploaded the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed. Under the default alignment of 4, an A8 row 5 pixels wide would be
    // read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (transparent_) {
        // Passing null to glTexImage2D would leave the contents undefined, so transparency has to
        // be uploaded as real zeros.
        std::vector<uint8_t> zeros(static_cast<size_t>(width_) * height_ * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    } else if (format_ == PixelFormat::A8) {
        // One red channel, read as (a, a, a, a): premultiplied white.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        for (GLenum swizzle :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, swizzle, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
    }
    name_ = name;
    generation_ = GLView::getContextGeneration();
    // Pictures from files can be decoded again; pixels handed in by code cannot.
    if (!path_.empty()) {
        // clear() alone keeps the capacity, which is what getCpuBytes() reports.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return name_;
}

bool Texture::releasePixels() {
    if (path_.empty() || transparent_) return false;
    // Both copies have to go: isReleased() stays false while either the GL texture or the CPU
    // pixels remain.
    destroyGL();
    pixels_.clear();
    pixels_.shrink_to_fit();
    return true;
}

void Texture::restorePixels(const std::vector<Texture*>& textures) {
    std::vector<Texture*> released;
    // Duplicates are dropped because two workers decoding into the same texture would race on its
    // pixels.
    for (Texture* t : textures)
        if (t && t->isReleased() && std::find(released.begin(), released.end(), t) == released.end())
            released.push_back(t);
    if (released.empty()) return;
    // Each worker decodes into textures of its own. A file that went missing
    // meanwhile leaves its texture released (one log line); drawing tries again.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands out each index once, so a worker that finishes a small file early simply
        // takes the next one.
        for (size_t i; (i = next.fetch_add(1)) < released.size();) released[i]->decodeFile();
    };
    // hardware_concurrency() may return 0, hence the lower bound of 1. Three textures on 16 cores
    // give min(3, 8) = 3 workers.
    const size_t workers =
        std::min<size_t>(released.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too; a single texture starts no
    // thread.
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The workers use next and released by reference, so they must all finish before this function
    // returns.
    for (std::thread& t : threads) t.join();
}

void Texture::destroyGL() {
    // A name from a replaced context is forgotten without a delete, which could otherwise hit an
    // unrelated texture of the current one.
    if (isUploaded()) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
    name_ = 0;
}

Texture::~Texture() {
    destroyGL();
}

}  // namespace eng
