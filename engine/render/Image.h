#pragma once
// Image: RGBA8 pixels on the CPU, straight (not premultiplied) alpha, top row
// first. Decodes PNG (and the other formats stb_image reads) and writes PNG.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace eng {

class Image {
  public:
    Image() = default;

    /// Reads and decodes a file (a resource name or a full path). False, with
    /// one log line naming the file, when it is missing or cannot be decoded.
    bool initWithFile(const std::string& filename);
    /// Decodes encoded bytes; `what` names them in the log line on failure.
    bool initWithData(const uint8_t* data, size_t size, const std::string& what = "image data");
    /// Decodes only the alpha of encoded bytes: width * height bytes, top row
    /// first. Masks and stencils never need the colour, and decoding them as
    /// RGBA would take four bytes a pixel (a 3000 x 4000 mask, 48 MB) where
    /// grey and alpha take two. Empty, with one log line, on failure.
    static std::vector<uint8_t> decodeAlpha(const uint8_t* data, size_t size, int& width, int& height,
                                            const std::string& what = "image data");
    /// Reads only the header of encoded bytes: their width and height, without
    /// decoding. False when they are not a picture this decoder reads. Lets a
    /// caller refuse an oversized picture from outside before paying for it.
    static bool probeSize(const uint8_t* data, size_t size, int* width, int* height);
    /// Reads and decodes pictures given by full path, several at once on
    /// worker threads: a scene that shows many saved pictures pays for the
    /// slowest share rather than the sum. An entry whose file cannot be read
    /// or decoded stays empty (isValid() false), with one log line.
    static std::vector<Image> decodeFiles(const std::vector<std::string>& fullPaths);
    /// Copies width * height * 4 bytes of RGBA.
    bool initWithRGBA(int width, int height, const uint8_t* pixels);

    bool isValid() const { return width_ > 0 && height_ > 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataSize() const { return pixels_.size(); }
    /// Hands the pixels over without a copy and leaves the image empty (a
    /// texture made from a decoded picture keeps the decoder's buffer).
    std::vector<uint8_t> takeData();
    /// The pixel at column x, row y (row 0 at the top); transparent outside.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    void flipVertically();
    /// Straight alpha from premultiplied pixels (what render targets hold).
    void unpremultiply();

    /// PNG with alpha. Empty when the image is empty.
    std::vector<uint8_t> encodePNG() const;
    /// Writes a PNG through a temporary file and a rename, so a crash never
    /// leaves half a picture. False on failure, with one log line.
    bool saveToFile(const std::string& fullPath) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
