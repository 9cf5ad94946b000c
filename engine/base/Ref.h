#pragma once
// Reference counting for objects the scene graph shares.
//
// A Ref starts with a count of one, owned by whoever made it. Factories hand
// objects out autoreleased: the pool drops that first reference when it is
// drained at the end of the frame, so an object nobody retained by then goes
// away. Parents retain their children, the action manager its actions, and so on.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object deletes itself when none is left.
    void release();
    /// Hands the caller's reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    /// Objects made and not yet freed, over the whole process: a count that
    /// keeps rising from one visit of a scene to the next is a leak.
    static long getLiveCount();

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

/// Holds references that are released together when the pool is drained.
/// The Director drains the pool once per frame, after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    /// Releases every object added since the last drain (objects released
    /// while draining may add new ones; those wait for the next drain).
    void clear();
    size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

/// Allocates T without throwing, runs its init(args...) and autoreleases it.
/// Returns nullptr when allocation or init fails. The usual body of a static create().
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// An owning smart pointer over the reference count (retain on copy, release on reset).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design, like a raw pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT

private:
    T* p_ = nullptr;
};

}  // namespace eng
