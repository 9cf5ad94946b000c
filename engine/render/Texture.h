#pragma once
// Texture: a picture the renderer can draw.
//
// Pixels are decoded on the CPU when the texture is made and uploaded to GL the
// first time the texture is drawn, so sprites can be built and measured with no
// GL context at all (logic tests). Pixels are kept premultiplied (BlendFunc.h).
// Sizes in points are pixels divided by the content scale factor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

class Texture : public Ref {
public:
    /// Points per pixel are 1 / factor: a picture of 150 pixels at factor 1.5
    /// is 100 points wide. The host sets it at launch; 1 by default.
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();

    /// Decodes a picture file (resource name or full path). nullptr, with one
    /// log line naming the file, when it is missing or damaged. Most callers
    /// go through TextureCache instead, which shares textures by path.
    static Texture* createWithFile(const std::string& filename);
    /// From straight-alpha RGBA pixels (labels rasterise into one of these).
    static Texture* createWithImage(const Image& image);
    static Texture* createWithPixels(int width, int height, const uint8_t* rgba);
    /// Transparent pixels, uploaded when first used (render-texture targets).
    static Texture* createEmpty(int width, int height);

    bool initWithFile(const std::string& filename);
    bool initWithImage(const Image& image);
    bool initWithPixels(int width, int height, const uint8_t* rgba);
    bool initEmpty(int width, int height);

    /// Replaces the pixels (straight-alpha RGBA); the size may change.
    void updatePixels(int width, int height, const uint8_t* rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    Size getContentSize() const;
    /// The full path the texture came from ("" for textures made from pixels).
    const std::string& getPath() const { return path_; }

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
    void destroyGL();

    int width_ = 0, height_ = 0;
    std::string path_;
    // Premultiplied RGBA waiting for upload; empty with `transparent_` for empty textures.
    std::vector<uint8_t> pixels_;
    bool transparent_ = false;
    unsigned name_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
