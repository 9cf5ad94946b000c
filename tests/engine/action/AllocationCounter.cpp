/*
 * Replaces global new and delete with malloc and free, and counts the requests made between arming
 * and disarming. The flag and the counter are atomic, so requests from several threads add up
 * correctly.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_armed{false};
std::atomic<long> g_count{0};

void* allocate(std::size_t size) {
    if (g_armed.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a failure.
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tq::test {

void armAllocationCounter() {
    // Cleared before arming: the other way round could wipe out a request already counted.
    g_count = 0;
    g_armed = true;
}

long disarmAllocationCounter() {
    g_armed = false;
    return g_count.load();
}

}  // namespace tq::test
