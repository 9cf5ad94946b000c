#include "HostStats.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/FontService.h"

namespace host {

namespace {
// The "VmRSS:  12345 kB" style fields of /proc/self/status, in kB.
void readStatus(long& rssKb, long& hwmKb) {
    rssKb = hwmKb = -1;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char row[256];
    while (std::fgets(row, sizeof row, f)) {
        if (std::strncmp(row, "VmRSS:", 6) == 0) std::sscanf(row + 6, "%ld", &rssKb);
        if (std::strncmp(row, "VmHWM:", 6) == 0) std::sscanf(row + 6, "%ld", &hwmKb);
    }
    std::fclose(f);
}
}  // namespace

std::string HostStats::line() {
    long rssKb = 0, hwmKb = 0;
    readStatus(rssKb, hwmKb);
    // Bytes handed out by malloc and not yet freed; and bytes freed that the
    // arenas still hold (resident until trimmed, so part of the RSS).
    const struct mallinfo2 heap = mallinfo2();
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "rss_kb=%ld hwm_kb=%ld heap_kb=%zu heap_free_kb=%zu refs=%ld nodes=%ld textures=%zu texture_kb=%zu "
                  "sprite_frames=%zu sounds=%zu sound_kb=%zu fonts=%zu autorelease=%zu",
                  rssKb, hwmKb, (heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024, eng::Ref::getLiveCount(),
                  eng::Node::getLiveCount(), eng::TextureCache::getInstance().getTextureCount(),
                  eng::TextureCache::getInstance().getTotalMemoryBytes() / 1024,
                  eng::SpriteFrameCache::getInstance().getSpriteFrameCount(),
                  eng::AudioEngine::getCachedSoundCount(), eng::AudioEngine::getCachedSoundBytes() / 1024,
                  eng::FontService::getInstance().openFontCount(), eng::AutoreleasePool::getInstance().size());
    return buf;
}

}  // namespace host
