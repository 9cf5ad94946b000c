/*
 * Decodes encoded pictures into RGBA8 bytes, edits the pixels in place and encodes them as PNG.
 * Loading by name and the worker threads of decodeFiles() both end in initWithData(). It and
 * decodeAlpha() pass decodable() first, so the claimed size and the PNG chunk lengths are checked
 * before stb_image allocates the pixels. Width, height and the pixel vector have to change
 * together, because the pixel accessors check only the first two before indexing the third.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
const char* const kTag = "Image";
// Beyond any picture the game ships; guards the allocation against a damaged header.
constexpr int kMaxSide = 16384;
// Decoding refuses pictures of more pixels than this (a 4096 x 4096 sheet, the
// largest texture phones load): a few bytes of a crafted header can otherwise
// ask the decoder for gigabytes.
constexpr long long kMaxDecodedPixels = 4096LL * 4096LL;

// True unless the bytes are a PNG whose chunks claim more bytes than there are.
// The decoder reserves memory for a chunk's declared length before reading it,
// so a 100-byte file could otherwise make it ask for gigabytes.
bool pngChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;  // not a PNG: nothing to check
    size_t at = 8;
    while (at + 8 <= size) {
        // Chunk lengths are big-endian: 00 00 00 0D is 13, so the walk goes from 8 to 8 + 13 + 12
        // = 33. The casts come before the shifts because a byte of 0x80 or more shifted by 24
        // would not fit an int.
        uint32_t length = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
                          uint32_t(data[at + 3]);
        // length, type, data, CRC
        if (uint64_t(length) + 12 > uint64_t(size - at)) return false;
        // IEND closes a PNG, so bytes after it are not examined.
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += size_t(length) + 12;
    }
    // Fewer than 8 bytes are left, too few for another length and type; a file cut off here is
    // left to the decoder.
    return true;
}
}  // namespace

// The two early returns leave pixels from an earlier load in place; initWithData() is what resets
// them.
bool Image::initWithFile(const std::string& filename) {
    auto& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(filename);
    if (path.empty()) {
        ENG_LOGW(kTag, "missing picture %s", filename.c_str());
        return false;
    }
    std::vector<uint8_t> data = files.getDataFromFile(path);
    if (data.empty()) {
        ENG_LOGW(kTag, "empty or unreadable picture %s", filename.c_str());
        return false;
    }
    return initWithData(data.data(), data.size(), filename);
}

std::vector<uint8_t> Image::takeData() {
    // Zeroing the size along with the pixels makes isValid() false, so getPixel() and setPixel()
    // stop before indexing the emptied vector.
    width_ = height_ = 0;
    return std::exchange(pixels_, {});
}

// Whether the bytes are a picture of a size worth decoding (logs why not).
static bool decodable(const uint8_t* data, size_t size, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    // The order matters: null and oversized input is refused before the size is cast to the int
    // that stb_image takes. The info call parses the header without decoding pixels.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) || !pngChunksFit(data, size)) {
        ENG_LOGW(kTag, "cannot decode %s: not a picture", what.c_str());
        return false;
    }
    // Both sides can be in range while the product is not: 16384 x 1024 is exactly the pixel limit
    // and passes, 16384 x 1025 is refused.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxDecodedPixels) {
        ENG_LOGW(kTag, "cannot decode %s: unreasonable size %dx%d", what.c_str(), w, h);
        return false;
    }
    return true;
}

std::vector<uint8_t> Image::decodeAlpha(const uint8_t* data, size_t size, int& width, int& height,
                                        const std::string& what) {
    // The caller's sizes stay 0 on failure and are set at the end, once the alpha is ready.
    width = height = 0;
    if (!decodable(data, size, what)) return {};
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 2);
    if (!decoded) {
        ENG_LOGW(kTag, "cannot decode %s: %s", what.c_str(), stbi_failure_reason());
        return {};
    }
    const size_t count = static_cast<size_t>(w) * h;
    std::vector<uint8_t> alpha(count);
    // Two channels were requested, so pixel i is grey at byte 2i and alpha at 2i + 1.
    for (size_t i = 0; i < count; ++i) alpha[i] = decoded[i * 2 + 1];
    stbi_image_free(decoded);
    width = w;
    height = h;
    return alpha;
}

bool Image::initWithData(const uint8_t* data, size_t size, const std::string& what) {
    // Resetting first means a failed decode leaves an empty image, never the previous picture.
    width_ = height_ = 0;
    pixels_.clear();
    if (!decodable(data, size, what)) return false;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels converts grey and RGB files too, with alpha 255 where the file has
    // none, so pixel offsets are multiples of 4.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        ENG_LOGW(kTag, "cannot decode %s: %s", what.c_str(), stbi_failure_reason());
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return true;
}

std::vector<Image> Image::decodeFiles(const std::vector<std::string>& fullPaths) {
    std::vector<Image> images(fullPaths.size());
    if (fullPaths.empty()) return images;
    // Plain file reads on the workers: FileUtils belongs to the main thread.
    std::atomic<size_t> next{0};
    // fetch_add hands each index to one thread, and the result vector is never resized meanwhile,
    // so the threads write separate elements without a lock.
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < fullPaths.size();) {
            std::ifstream in(fullPaths[i], std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            if (bytes.empty())
                ENG_LOGW(kTag, "empty or unreadable picture %s", fullPaths[i].c_str());
            else
                images[i].initWithData(bytes.data(), bytes.size(), fullPaths[i]);
        }
    };
    // hardware_concurrency() may return 0, hence the lower bound of 1. Three files on 16 cores
    // give min(3, 8) = 3 workers: two threads and the caller.
    const size_t workers =
        std::min<size_t>(fullPaths.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The lambda holds references to locals of this function, so the threads must end before it
    // returns.
    for (std::thread& t : threads) t.join();
    return images;
}

// The size limits of decodable() are not applied here and nothing is logged; judging the reported
// size is up to the caller.
bool Image::probeSize(const uint8_t* data, size_t size, int* width, int* height) {
    int channels = 0;
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
    return stbi_info_from_memory(data, static_cast<int>(size), width, height, &channels) != 0;
}

// Null pixels give a transparent black buffer, which readTargetPixels() uses as the destination of
// its read. Sides are limited here, the pixel count is not.
bool Image::initWithRGBA(int width, int height, const uint8_t* pixels) {
    width_ = height_ = 0;
    pixels_.clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    size_t bytes = static_cast<size_t>(width) * height * 4;
    if (pixels) {
        pixels_.assign(pixels, pixels + bytes);
    } else {
        pixels_.assign(bytes, 0);
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
    // Four bytes a pixel, row by row: in a picture 2 wide, (1, 1) starts at (1 * 2 + 1) * 4 = 12.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::flipVertically() {
    size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    // With 5 rows, 0 and 4 then 1 and 3 are swapped and row 2 stays. An empty image starts with
    // bottom at -1, so nothing runs.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &pixels_[top * stride];
        uint8_t* b = &pixels_[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

void Image::unpremultiply() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        // Alpha 0 would divide by zero below, and no colour can be recovered from it.
        if (a == 0) {
            pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
            // colour above its alpha would exceed 255, as 200 at alpha 100 gives 510, so it is
            // capped.
            unsigned v = (pixels_[i + c] * 255u + a / 2) / a;
            pixels_[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (!isValid()) return out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            auto* p = static_cast<uint8_t*>(data);
            // Appending works however many pieces the encoder delivers.
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (!isValid()) {
        ENG_LOGE(kTag, "cannot save %s: the image is empty", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> png = encodePNG();
    // encodePNG() reports failure through an empty result, so this has to be checked before an
    // empty file is written.
    if (png.empty()) {
        ENG_LOGE(kTag, "cannot encode %s as PNG", fullPath.c_str());
        return false;
    }
    // FileUtils writes to a temporary name and renames it into place.
    return FileUtils::getInstance().writeDataToFile(png, fullPath);
}

}  // namespace eng
