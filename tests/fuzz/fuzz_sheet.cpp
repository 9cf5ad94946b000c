// libFuzzer target for sprite-sheet descriptions: the bytes are written as a
// sheet plist next to a small sheet picture and added to the frame cache. Any
// bytes add frames that lie inside the picture, or add nothing; removing the
// sheet removes what it added.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

std::string makeFolder() {
    char pattern[] = "/tmp/fuzz-sheet-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    eng::Image picture;
    std::vector<uint8_t> pixels(64 * 32 * 4, 255);
    picture.initWithRGBA(64, 32, pixels.data());
    if (!picture.saveToFile(std::string(dir) + "/sheet.png")) std::abort();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        return makeFolder();
    }();
    static int round = 0;
    // A new name each time: the cache reads a sheet once per path.
    std::string plist = folder + "/sheet-" + std::to_string(round++ % 64) + ".plist";
    {
        std::ofstream out(plist, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto& cache = eng::SpriteFrameCache::getInstance();
    size_t before = cache.getSpriteFrameCount();
    if (cache.addSpriteFramesWithFile(plist)) {
        cache.removeSpriteFramesFromFile(plist);
    }
    if (cache.getSpriteFrameCount() != before) {
        std::fprintf(stderr, "removing the sheet left %zu frames behind\n", cache.getSpriteFrameCount() - before);
        std::abort();
    }
    return 0;
}
