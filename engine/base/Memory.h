#pragma once
// Memory: how the process asks the C allocator to hand memory back, and how
// much it holds.
//
// Scenes load pictures and sounds of megabytes each and drop them when they
// leave. glibc's allocator raises its threshold for giving large blocks pages
// of their own each time such a block is freed, so after the first scene
// change pictures land in the ordinary heap, and what they free stays in the
// process (well over 100 MB after a race). configureAllocator() fixes the
// threshold, so every large block goes back to the system when freed;
// releaseFreePages() returns what smaller blocks left free (between scenes).
// Both do nothing where the C library is not glibc.
#include <cstddef>

namespace eng {

class Memory {
  public:
    /// Once, at start-up, before the first scene loads.
    static void configureAllocator();
    /// Returns the allocator's free pages to the system; a few milliseconds,
    /// so for scene changes, never for a steady frame.
    static void releaseFreePages();
    /// Resident memory of the process now and at its peak (VmRSS, VmHWM), in
    /// bytes; 0 where /proc does not tell.
    static size_t residentBytes();
    static size_t peakResidentBytes();
};

}  // namespace eng
