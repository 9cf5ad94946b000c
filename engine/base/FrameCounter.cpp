#include "engine/base/FrameCounter.h"

#include <atomic>

namespace eng {

namespace {
// Atomic: the network worker may log while the main thread moves on.
std::atomic<int64_t> gFrame{0};
}  // namespace

void FrameCounter::set(int64_t frame) {
    gFrame.store(frame, std::memory_order_relaxed);
}

int64_t FrameCounter::current() {
    return gFrame.load(std::memory_order_relaxed);
}

std::string FrameCounter::logSuffix() {
    return " frame=" + std::to_string(current());
}

}  // namespace eng
