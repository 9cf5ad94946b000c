/*
 * Follows autoreleased objects through retain, pool drains and a RefPtr, using a per-class counter
 * and the process-wide live count to see when they are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

using namespace eng;

namespace {
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
int Probe::alive = 0;
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    AutoreleasePool::getInstance().clear();
    // The process-wide count that long runs watch for leaks follows every object.
    const long before = Ref::getLiveCount();
    Probe* kept = createAutoreleased<Probe>();
    Probe* dropped = createAutoreleased<Probe>();
    ASSERT_TRUE(kept && dropped);
    kept->retain();
    EXPECT_EQ(Probe::alive, 2);
    EXPECT_EQ(Ref::getLiveCount(), before + 2);
    // The drain gives up the pool's references: dropped falls to 0 and dies, kept falls from 2 to
    // 1.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(Ref::getLiveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    {
        // The holder adds its own reference, so the release leaves 1 and the object dies with the
        // scope.
        RefPtr<Probe> holder(kept);
        kept->release();
        EXPECT_EQ(Probe::alive, 1);
    }
    EXPECT_EQ(Probe::alive, 0);
    // A failed init yields null and leaves no object behind.
    EXPECT_EQ(createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(Ref::getLiveCount(), before);
}
