// libFuzzer target for picture decoding as canvases and feed pictures use it:
// any bytes decode to a picture or are refused; a decoded picture encodes to
// a PNG that decodes again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        return true;
    }();
    (void)quiet;

    eng::Image image;
    if (!image.initWithData(data, size, "fuzz.png")) return 0;
    if (!image.isValid() || image.getDataSize() != size_t(image.getWidth()) * size_t(image.getHeight()) * 4) {
        std::fprintf(stderr, "decoded picture has inconsistent size\n");
        std::abort();
    }
    // Round trips are costly for big pictures; small ones are enough to check.
    if (size_t(image.getWidth()) * size_t(image.getHeight()) > 256 * 256) return 0;
    std::vector<uint8_t> png = image.encodePNG();
    eng::Image again;
    if (!again.initWithData(png.data(), png.size(), "re-encoded") || again.getWidth() != image.getWidth() ||
        again.getHeight() != image.getHeight() ||
        std::memcmp(again.getData(), image.getData(), image.getDataSize()) != 0) {
        std::fprintf(stderr, "re-encoded picture does not decode to the same pixels\n");
        std::abort();
    }
    return 0;
}
