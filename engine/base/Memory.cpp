#include "engine/base/Memory.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {
// Blocks from this size up get pages of their own: a sprite sheet, a decoded
// sound, a label's bitmap of a long text. Smaller ones stay in the heap.
constexpr int kOwnPagesFrom = 128 * 1024;

// A "Key:   1234 kB" line of /proc/self/status, in bytes.
size_t statusBytes(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t bytes = 0;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        unsigned long kb = 0;
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':' &&
            std::sscanf(line + keyLength + 1, "%lu", &kb) == 1) {
            bytes = size_t(kb) * 1024;
            break;
        }
    }
    std::fclose(f);
    return bytes;
}
}  // namespace

void Memory::configureAllocator() {
#if defined(__GLIBC__)
    // Setting the threshold also stops glibc from moving it (and the trim
    // threshold with it) as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom);
#endif
}

void Memory::releaseFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

size_t Memory::residentBytes() {
    return statusBytes("VmRSS");
}

size_t Memory::peakResidentBytes() {
    return statusBytes("VmHWM");
}

}  // namespace eng
