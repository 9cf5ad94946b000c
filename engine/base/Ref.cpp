#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace eng {

namespace {
// Relaxed: only ever read as a statistic; textures are made on worker threads too.
std::atomic<long> liveRefs{0};
}  // namespace

Ref::Ref() { liveRefs.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { liveRefs.fetch_sub(1, std::memory_order_relaxed); }

long Ref::getLiveCount() { return liveRefs.load(std::memory_order_relaxed); }

void Ref::retain() {
    assert(refCount_ > 0 && "retain() on an object that was already freed");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release() called more often than retain()");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still waiting in it at exit stay reachable, and
    // singletons that drain it from their own destructors (the Director) never
    // meet a pool that is already gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
