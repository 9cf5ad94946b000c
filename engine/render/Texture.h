#pragma once
// Texture: a picture the renderer can draw.
//
// Pixels are decoded on the CPU when the texture is made and uploaded to GL the
// first time the texture is drawn, so sprites can be built and measured with no
// GL context at all (logic tests). Pixels are kept premultiplied (BlendFunc.h).
// Sizes in points are pixels divided by the content scale factor.
//
// A texture whose colour does not matter (a stencil mask) can keep one byte
// a pixel (PixelFormat::A8): it is uploaded as a single red channel and read
// by the shaders as premultiplied white with that alpha, a quarter of the
// memory of RGBA on the CPU and in GL.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

/// How a texture keeps its pixels: four bytes, or the alpha alone.
enum class PixelFormat { RGBA8888, A8 };

class Texture : public Ref {
  public:
    /// Points per pixel are 1 / factor: a picture of 150 pixels at factor 1.5
    /// is 100 points wide. The host sets it at launch; 1 by default.
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();

    /// Decodes a picture file (resource name or full path). nullptr, with one
    /// log line naming the file, when it is missing or damaged. Most callers
    /// go through TextureCache instead, which shares textures by path.
    static Texture* createWithFile(const std::string& filename, PixelFormat format = PixelFormat::RGBA8888);
    /// From straight-alpha RGBA pixels (labels rasterise into one of these);
    /// A8 keeps only their alpha.
    static Texture* createWithImage(const Image& image, PixelFormat format = PixelFormat::RGBA8888);
    /// A texture for a picture file (a full path) whose pixels are decoded
    /// later: by restorePixels(), several at once, or by its first draw. Its
    /// size is 0 until then.
    static Texture* createForFile(const std::string& fullPath, PixelFormat format = PixelFormat::RGBA8888);
    static Texture* createWithPixels(int width, int height, const uint8_t* rgba);
    /// Transparent pixels, uploaded when first used (render-texture targets).
    static Texture* createEmpty(int width, int height);

    bool initWithFile(const std::string& filename, PixelFormat format = PixelFormat::RGBA8888);
    bool initWithImage(const Image& image, PixelFormat format = PixelFormat::RGBA8888);
    bool initWithPixels(int width, int height, const uint8_t* rgba);
    bool initEmpty(int width, int height);

    /// Replaces the pixels (straight-alpha RGBA, kept as RGBA); the size may change.
    void updatePixels(int width, int height, const uint8_t* rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    Size getContentSize() const;
    PixelFormat getPixelFormat() const { return format_; }
    /// Bytes the pixels take once uploaded (and on the CPU until then).
    size_t getMemoryBytes() const { return size_t(width_) * height_ * (format_ == PixelFormat::A8 ? 1 : 4); }
    /// Bytes the pixels hold on the CPU now: 0 once an upload has dropped
    /// the pixels of a picture file (they are decoded again if needed).
    size_t getCpuBytes() const { return pixels_.capacity(); }
    /// The full path the texture came from ("" for textures made from pixels).
    const std::string& getPath() const { return path_; }

    /// Lets a picture file's pixels go, on the CPU and in GL, while the
    /// texture stays valid (same size, same frames): its next draw decodes
    /// the file again. For pictures nobody shows now, such as those of a
    /// scene covered by another. False, doing nothing, for textures made from
    /// pixels (canvases, labels), which could not come back.
    bool releasePixels();
    /// Whether releasePixels() has let the pixels go and nothing has brought them back.
    bool isReleased() const { return !path_.empty() && pixels_.empty() && !transparent_ && !isUploaded(); }
    /// Decodes the pictures of released textures again, several files at once
    /// on worker threads, so a scene that comes back does not decode them one
    /// by one in its first frame. Others are left as they are.
    static void restorePixels(const std::vector<Texture*>& textures);

    /// The GL texture name, uploading first when needed; 0 when there is no
    /// GL context. Uploads again after the context was replaced.
    unsigned getName();
    bool isUploaded() const;

    ~Texture() override;

  protected:
    Texture() = default;
    template <class Init>
    static Texture* make(Init&& init);

  private:
    void setPremultiplied(int width, int height, const uint8_t* rgba);
    void setAlphaOnly(int width, int height, const uint8_t* rgba);
    void setFromImage(const Image& image);
    void takeFromImage(Image&& image);
    /// Reads path_ and decodes it in format_; safe on a worker thread for
    /// a texture no other thread touches meanwhile.
    bool decodeFile();
    void destroyGL();

    int width_ = 0, height_ = 0;
    std::string path_;
    // Premultiplied RGBA (or alpha alone for A8) waiting for upload; empty
    // with `transparent_` for empty textures.
    std::vector<uint8_t> pixels_;
    bool transparent_ = false;
    PixelFormat format_ = PixelFormat::RGBA8888;
    unsigned name_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
