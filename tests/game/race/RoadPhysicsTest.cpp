// The race's physics world: gravity by scale, track and level, and the ground
// laid from each track's list as one static two-sided edge per segment.
#include <gtest/gtest.h>

#include <vector>

#include "RaceFixture.h"
#include "core/AppManager.h"

using namespace race_test;

namespace {

struct Segment {
    b2Vec2 a, b;  // world points, metres
};

// Reads only the first fixture of each body and casts it unchecked, so it holds only for a world
// where each body carries an edge shape. The segments come out in the order bodiesInOrder gives,
// which the tests index as the order along the track.
std::vector<Segment> groundOf(b2World& world) {
    std::vector<Segment> out;
    for (b2Body* body : bodiesInOrder(world)) {
        const auto* edge = static_cast<const b2EdgeShape*>(body->GetFixtureList()->GetShape());
        // The edge's vertices are local to the body, so GetWorldPoint is needed before points of
        // different bodies can be compared.
        out.push_back({body->GetWorldPoint(edge->m_vertex1), body->GetWorldPoint(edge->m_vertex2)});
    }
    return out;
}

// Track units to metres at the scale in force.
b2Vec2 metres(float x, float y) {
    // Read at call time: expected points match only while the scale the race was built under is
    // still set. At 0.5, x = 2000 gives 2000 * 2 * 0.5 / 32 = 62.5 m.
    const float s = AppManager::getInstance()->assetScale;
    return b2Vec2(x * 2.0f * s * 0.03125f, y * 2.0f * s * 0.03125f);
}

void expectNear(const b2Vec2& got, const b2Vec2& want) {
    // Near the finish x is about 2562 m at scale 0.5, where neighbouring floats lie about 0.00024
    // apart, so a millimetre leaves room for rounding.
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST(RoadPhysics, GravityFollowsScaleTrackAndLevel) {
    struct Case {
        float scale;
        int track, level;
        float gravity;
    };
    // Gravity stops growing at scale 0.6. Track 2 is weaker on level 2 (-23 against -33 at 0.5)
    // but not on level 6, and track 4 on level 2 keeps the stronger value, so neither track nor
    // level decides alone.
    const Case cases[] = {
        {0.5f, 1, 1, -33}, {0.55f, 1, 1, -40}, {0.6f, 1, 1, -52}, {0.75f, 1, 1, -52}, {1.0f, 1, 1, -52},
        {0.5f, 2, 2, -23}, {0.55f, 2, 2, -30}, {0.6f, 2, 2, -37}, {0.75f, 2, 2, -37}, {1.0f, 2, 2, -37},
        {0.5f, 2, 6, -33}, {0.55f, 2, 6, -40}, {1.0f, 2, 6, -52}, {0.5f, 4, 2, -33},
    };
    useDevice(kAndroid);
    for (const Case& c : cases) {
        // Set after useDevice, so the row's scale replaces the device's, and before makeRace, so
        // the race is built under it.
        AppManager::getInstance()->assetScale = c.scale;
        auto race = makeRace(c.track, c.level);
        EXPECT_EQ(race->world->GetGravity().x, 0.0f);
        EXPECT_EQ(race->world->GetGravity().y, c.gravity)
            << "scale " << c.scale << " track " << c.track << " level " << c.level;
        EXPECT_TRUE(race->world->GetAllowSleeping());
        EXPECT_TRUE(race->world->GetContinuousPhysics());
    }
}

TEST(RoadPhysics, EachTrackLaysItsSegmentsFromStartToBeyondTheFinish) {
    struct Case {
        int track;
        int segments;
        b2Vec2 firstA, firstB;  // track units
        float lastY;
    };
    const Case cases[] = {
        {1, 162, {0, 150}, {2000, 150}, 155}, {2, 190, {0, 165}, {2000, 165}, 180},
        {3, 207, {0, 160}, {2000, 160}, 170}, {4, 157, {0, 150}, {1254, 150}, 150},
        {5, 207, {0, 160}, {2000, 160}, 170},
    };
    for (const Device& device : {kAndroid, kIPad}) {
        useDevice(device);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << device.name << " track " << c.track);
            auto race = makeRace(c.track, 1);
            const std::vector<Segment> ground = groundOf(*race->world);
            // Stops the test on a wrong count, since front() and back() below need a non-empty
            // list.
            ASSERT_EQ(ground.size(), size_t(c.segments));
            for (b2Body* body : bodiesInOrder(*race->world)) {
                ASSERT_EQ(body->GetType(), b2_staticBody);
                const b2Fixture* f = body->GetFixtureList();
                // One fixture per body means groundOf, which looks only at the head of the list,
                // misses nothing.
                ASSERT_EQ(f->GetNext(), nullptr);
                EXPECT_EQ(f->GetType(), b2Shape::e_edge);
                EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
                EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
                EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
                // A one-sided Box2D edge collides on one side only, chosen by its vertex order,
                // and track 2 has segments that run backwards.
                EXPECT_FALSE(static_cast<const b2EdgeShape*>(f->GetShape())->m_oneSided);
            }
            expectNear(ground.front().a, metres(c.firstA.x, c.firstA.y));
            expectNear(ground.front().b, metres(c.firstB.x, c.firstB.y));
            // The last point lies 1999 into the block that starts at 80000, one unit short of
            // where a closing point would be.
            expectNear(ground.back().b, metres(80000 + 1999, c.lastY));
            // The ground is one connected line.
            for (size_t i = 1; i < ground.size(); ++i) expectNear(ground[i].a, ground[i - 1].b);
        }
    }
}

TEST(RoadPhysics, ClosingPointsEndSegmentsOnTheBlockEdge) {
    useDevice(kAndroid);
    // Track 1: block 0 is flat and closes at 2000; block 1's first point lies
    // at 880 from that edge.
    auto t1 = makeRace(1, 1);
    std::vector<Segment> g = groundOf(*t1->world);
    expectNear(g[0].b, metres(2000, 150));
    expectNear(g[1].a, metres(2000, 150));
    expectNear(g[1].b, metres(2880, 153));
    expectNear(g[2].b, metres(4000, 165));
    // Track 4: blocks 2 and 3 hold only their closing points, one segment each
    // across the whole block.
    auto t4 = makeRace(4, 1);
    g = groundOf(*t4->world);
    // Counts segments exactly one block long, 62.5 m here. The check below is a lower bound, not
    // the full number.
    int whole = 0;
    for (const Segment& s : g)
        if (std::abs(s.b.x - s.a.x - metres(2000, 0).x) < 1e-3f) ++whole;
    EXPECT_GE(whole, 6);
    // Without this flag the loop would pass silently if no segment started at 4000, the left edge
    // of block 2.
    bool found = false;
    for (const Segment& s : g)
        if (std::abs(s.a.x - metres(4000, 0).x) < 1e-3f) {
            expectNear(s.b, metres(6000, 205));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(RoadPhysics, TrackTwosOverhangFallsBackUnderItself) {
    useDevice(kAndroid);
    auto race = makeRace(2, 1);
    int backwards = 0;
    for (const Segment& s : groundOf(*race->world))
        if (s.b.x < s.a.x) {
            // Vertical segments don't count as backwards. The bounds keep all of them inside block
            // 18, which runs from 36000 to 38000.
            ++backwards;
            EXPECT_GT(s.a.x, metres(36000, 0).x);
            EXPECT_LT(s.a.x, metres(38000, 0).x);
        }
    EXPECT_EQ(backwards, 3);
}

TEST(RoadPhysics, TrackFiveBuildsTrackThreesGround) {
    useDevice(kIPad);
    auto three = makeRace(3, 1);
    auto five = makeRace(5, 5);
    const std::vector<Segment> a = groundOf(*three->world), b = groundOf(*five->world);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact comparison, with no tolerance: both grounds should come from the same numbers
        // through the same arithmetic. The levels differ, so this also shows that the level leaves
        // the ground alone.
        EXPECT_EQ(a[i].a, b[i].a);
        EXPECT_EQ(a[i].b, b[i].b);
    }
}

TEST(RoadPhysics, TracksOutsideOneToFiveHaveNoGround) {
    useDevice(kAndroid);
    // The two neighbours of the valid range and a negative number: the world must still exist, but
    // hold no bodies.
    for (int track : {0, 6, -1}) {
        auto race = makeRace(track, 1);
        ASSERT_TRUE(race->world);
        EXPECT_EQ(race->world->GetBodyCount(), 0) << track;
    }
}
