// Particle systems: the file format and its defaults, emission, life and
// duration, auto-removal, position types, motion, colours, repeatability and
// bad files. Simulation is checked through particles and the quads draw()
// sends, with no GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

// Steps particle systems in fixed frames of 1/60 s and checks the particles they hold and the
// quads they fill. A test describes an effect as a ValueMap, builds the system from it, advances
// it with update(), and then reads getParticle() or calls fillQuads() and reads getQuads(). Most
// tests call update() themselves, while the auto-removal test lets the director's main loop do it.
// The director, the log sink, the sprite frame cache and the random generator are shared by the
// whole process, so the fixture and the helpers put them back after use.
constexpr float kFrame = 1.0f / 60.0f;

// Collects log messages while it is in scope. It has to be declared before the call whose messages
// are to be counted. The sink is global and the destructor clears it without bringing back an
// earlier one, so two captures must not overlap.
struct LogCapture {
    LogCapture() {
        // The sink holds this object's address, so a capture must stay where it was built and must
        // not be copied or moved.
        Log::setSink([this](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { Log::setSink({}); }
    std::vector<std::string> lines;
};

// Builds the array form that colours and vectors have in an effect file. Each number is stored as
// a double, so reals({1, 0.5}) gives two real entries.
Value reals(std::initializer_list<double> values) {
    ValueVector v;
    for (double d : values) v.emplace_back(d);
    return Value(std::move(v));
}

/// One particle that never dies and never moves unless told to: emitted on the
/// first update.
ValueMap single(ValueMap extra = {}) {
    // A rate of 1000 makes about 16 particles due in the first frame, but the pool of one lets a
    // single one out. The life of 100 s is far longer than any run in these tests.
    ValueMap m{{"maxParticles", Value(1)}, {"emissionRate", Value(1000)}, {"life", Value(100)},
               {"startSize", Value(10)}};
    // Keys given by the caller replace the ones above, so a test can shorten the life, for
    // example, and keep the rest.
    for (auto& [k, v] : extra) m[k] = v;
    return m;
}

// Advances simulated time only, in whole frames: 0.25 s is 15 updates and 1.5 s is 90. Rounding
// matters because the float quotient can land just under a whole number, and plain truncation
// would then lose a frame.
void run(ParticleSystem* s, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) s->update(kFrame);
}

// The two corners are diagonally opposite, so their midpoint is the centre of the square even when
// it is turned.
Vec2 centre(const Quad& q) { return Vec2((q.bl.x + q.tr.x) * 0.5f, (q.bl.y + q.tr.y) * 0.5f); }

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override {
        // The pool goes first, so objects held only by it are destroyed while the director still
        // exists.
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
    }
    // The returned RefPtr keeps the system alive on its own. Tests rely on this when they read a
    // system that has just removed itself from its parent.
    RefPtr<ParticleSystem> make(const ValueMap& m) { return RefPtr<ParticleSystem>(ParticleSystem::create(m)); }
};

// --- format --------------------------------------------------------------------

TEST_F(ParticleTest, FixtureReadsGivenKeysAndDefaultsTheRest) {
    // Capturing starts before the load, so the empty log below shows that missing keys are filled
    // in without a message.
    LogCapture log;
    RefPtr<ParticleSystem> s = ParticleSystem::create(tq::test::dataPath("particles/sparks.plist"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(log.lines.empty());
    const ParticleSettings& st = s->getSettings();

    EXPECT_EQ(st.maxParticles, 40);
    EXPECT_FLOAT_EQ(st.life, 0.8f);
    EXPECT_FLOAT_EQ(st.lifeVar, 0.2f);
    EXPECT_FLOAT_EQ(st.speed, 120);
    EXPECT_FLOAT_EQ(st.angleVar, 30);
    EXPECT_EQ(st.gravity, Vec2(0, -200));
    EXPECT_FLOAT_EQ(st.startSize, 24);
    EXPECT_EQ(st.startColor, Color4F(1, 0.8f, 0.2f, 1));  // alpha left out: opaque
    EXPECT_EQ(st.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(st.positionType, PositionType::Grouped);

    // Missing keys.
    EXPECT_EQ(st.mode, EmitterMode::Gravity);
    // With no rate given it is the pool divided by the life: 40 / 0.8 = 50 particles a second,
    // just enough to keep the pool full.
    EXPECT_FLOAT_EQ(st.emissionRate, 40 / 0.8f);
    EXPECT_FLOAT_EQ(st.duration, ParticleSettings::FOREVER);
    EXPECT_FLOAT_EQ(st.angle, 90);
    // A missing end size stays a marker value in the settings, whereas a missing end colour is
    // already replaced by the start colour.
    EXPECT_FLOAT_EQ(st.endSize, ParticleSettings::SAME_AS_START);
    EXPECT_EQ(st.endColor, st.startColor);
    EXPECT_EQ(st.startColorVar, Color4F(0, 0, 0, 0));
    EXPECT_EQ(st.posVar, Vec2::ZERO);
    EXPECT_EQ(st.texture, "");
    EXPECT_EQ(s->getTexture(), nullptr);

    EXPECT_TRUE(s->isActive());
    // Creating a system makes it active but emits nothing; particles appear from the first update
    // on.
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_EQ(s->getTotalParticles(), 40);
}

TEST_F(ParticleTest, ChoicesByName) {
    // The check is a plain function pointer, so the lambdas below can capture nothing and each
    // names its expected value itself.
    struct Case {
        const char* key;
        const char* value;
        bool (*check)(const ParticleSettings&);
    };
    const Case cases[] = {
        {"positionType", "free", [](const ParticleSettings& s) { return s.positionType == PositionType::Free; }},
        {"positionType", "relative", [](const ParticleSettings& s) { return s.positionType == PositionType::Relative; }},
        {"positionType", "grouped", [](const ParticleSettings& s) { return s.positionType == PositionType::Grouped; }},
        {"mode", "radial", [](const ParticleSettings& s) { return s.mode == EmitterMode::Radial; }},
        {"mode", "gravity", [](const ParticleSettings& s) { return s.mode == EmitterMode::Gravity; }},
        {"blend", "normal", [](const ParticleSettings& s) { return s.blend == BlendFunc::NORMAL; }},
        {"blend", "additive", [](const ParticleSettings& s) { return s.blend == BlendFunc::ADDITIVE; }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ParticleSettings s = ParticleSettings::fromValueMap({{c.key, Value(c.value)}}, "choice");
        EXPECT_TRUE(c.check(s)) << c.key << " = " << c.value;
        // Some names, such as "free" and "gravity", are also the fallback, so the setting alone
        // would look right even if the name were not recognised. The empty log settles it.
        EXPECT_TRUE(log.lines.empty()) << c.key << " = " << c.value;
    }
}

TEST_F(ParticleTest, BadValuesFallBackAndAreReportedInOneLine) {
    LogCapture log;
    // Each entry is wrong in its own way: an unknown name, a negative count, text for a number, a
    // value out of float range, arrays that are too short, a component above 1, a number for a
    // name and an unknown key.
    ValueMap m{{"mode", Value("spiral")},
               {"maxParticles", Value(-5)},
               {"life", Value("long")},
               {"lifeVar", Value(1e103)},  // finite, but no float holds it
               {"startColor", reals({1, 0.5})},
               {"endColor", reals({1.5, 0, 0, 1})},
               {"posVar", reals({3})},
               {"positionType", Value(2)},
               {"colour", Value(1)}};
    ParticleSettings s = ParticleSettings::fromValueMap(m, "bad.plist");

    EXPECT_EQ(s.mode, EmitterMode::Gravity);
    // A negative pool size becomes 0, which means no particles, while the unreadable life below
    // takes its default of 1 s.
    EXPECT_EQ(s.maxParticles, 0);
    EXPECT_FLOAT_EQ(s.life, 1);
    EXPECT_FLOAT_EQ(s.lifeVar, 0);
    EXPECT_EQ(s.startColor, Color4F(1, 1, 1, 1));
    EXPECT_EQ(s.endColor, Color4F(1, 0, 0, 1));  // clamped into [0, 1]
    EXPECT_EQ(s.posVar, Vec2::ZERO);
    EXPECT_EQ(s.positionType, PositionType::Free);

    // All the problems share one message, which starts from the source name passed to
    // fromValueMap() and has to mention every offending key.
    ASSERT_EQ(log.lines.size(), 1u);
    for (const char* word : {"bad.plist", "mode", "maxParticles", "life", "lifeVar", "startColor", "endColor", "posVar",
                             "positionType", "colour"})
        EXPECT_NE(log.lines[0].find(word), std::string::npos) << word << " in: " << log.lines[0];
}

TEST_F(ParticleTest, MissingOrDamagedFileGivesAnEmptyInactiveSystem) {
    // Covers a file that cannot be found and one that is found but cannot be read as an effect.
    // Both must still return an object, so callers need no null check for a bad effect.
    for (const std::string& name : {std::string("no-such-effect.plist"), tq::test::dataPath("particles/damaged.plist")}) {
        LogCapture log;
        RefPtr<ParticleSystem> s = ParticleSystem::create(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(log.lines.size(), 1u) << name;
        EXPECT_FALSE(s->isActive());
        EXPECT_EQ(s->getTotalParticles(), 0);

        // Still a working node: it can be restarted, run, dumped and removed.
        s->resetSystem();
        // The pool has size 0, so a full second of updates after the restart still emits nothing.
        run(s, 1.0f);
        EXPECT_EQ(s->getParticleCount(), 0u);
        ValueMap dump;
        s->describe(dump);
        EXPECT_EQ(dump["particles"].asInt(), 0);

        // Auto-removal needs emission to be over and no particle alive. Stopping meets the first
        // condition and the empty pool the second, so one update is enough to leave the parent.
        s->stopSystem();
        s->setAutoRemoveOnFinish(true);
        RefPtr<Node> parent = Node::create();
        parent->addChild(s);
        s->update(kFrame);
        EXPECT_EQ(parent->getChildrenCount(), 0u) << name;
    }
}

// --- emission, life, duration ---------------------------------------------------------

TEST_F(ParticleTest, EmissionRateGivesTheExpectedCount) {
    // The long life and the large pool leave the rate as the only limit: 10 after 1 s, then 15
    // more in the next 1.5 s.
    auto s = make({{"emissionRate", Value(10)}, {"life", Value(100)}, {"maxParticles", Value(100)}});
    run(s, 1.0f);
    EXPECT_EQ(s->getParticleCount(), 10u);
    run(s, 1.5f);
    EXPECT_EQ(s->getParticleCount(), 25u);

    // Without a rate: the pool over a life.
    auto derived = make({{"maxParticles", Value(30)}, {"life", Value(2)}});
    // The derived rate is 30 / 2 = 15 a second, so one second gives 15.
    run(derived, 1.0f);
    EXPECT_EQ(derived->getParticleCount(), 15u);

    // The pool caps the count; a rate set from code applies at once.
    auto capped = make({{"emissionRate", Value(100)}, {"life", Value(100)}, {"maxParticles", Value(5)}});
    // At 100 a second the pool of 5 fills within a few frames. Emission missed while it is full is
    // not made up later: after the change only 20 x 0.5 = 10 new particles join the 5.
    run(capped, 1.0f);
    EXPECT_EQ(capped->getParticleCount(), 5u);
    capped->setTotalParticles(50);
    capped->setEmissionRate(20);
    run(capped, 0.5f);
    EXPECT_EQ(capped->getParticleCount(), 15u);
}

TEST_F(ParticleTest, LifeEndsParticlesAndStopLetsTheLivingFinish) {
    auto s = make({{"emissionRate", Value(20)}, {"life", Value(0.5)}, {"maxParticles", Value(100)}});
    run(s, 2.0f);
    // Births and deaths fall on frame boundaries, so the steady count of 20 x 0.5 = 10 may be off
    // by one.
    EXPECT_NEAR(double(s->getParticleCount()), 10.0, 1.0);  // rate x life

    s->stopSystem();
    EXPECT_FALSE(s->isActive());
    const size_t before = s->getParticleCount();
    // A quarter of a second is half a life, so the older particles have gone and the younger ones
    // remain. The next 0.3 s brings the time since the stop to 0.55 s, longer than any life.
    run(s, 0.25f);
    EXPECT_GT(s->getParticleCount(), 0u);
    EXPECT_LT(s->getParticleCount(), before);
    run(s, 0.3f);
    EXPECT_EQ(s->getParticleCount(), 0u);

    // Reset starts again from nothing; start keeps the living particles.
    s->resetSystem();
    // Twelve frames at 20 a second give 4 particles, all younger than their life of 0.5 s.
    run(s, 0.2f);
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->getParticleCount(), 4u);
    s->startSystem();
    EXPECT_EQ(s->getParticleCount(), 4u);
    s->resetSystem();
    EXPECT_EQ(s->getParticleCount(), 0u);
}

TEST_F(ParticleTest, DurationEndsEmissionAndAutoRemoveWaitsForTheLastParticle) {
    // This test runs a real scene through the main loop, so the system is updated, and removes
    // itself, while the director is walking the scene.
    Director* director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    auto s = make({{"emissionRate", Value(10)}, {"life", Value(0.3)}, {"duration", Value(0.5)}});
    s->setAutoRemoveOnFinish(true);
    scene->addChild(s);
    director->runWithScene(scene);

    size_t most = 0;
    float t = 0;
    // Emission ends at 0.5 s and the last particle, born about then, lives to about 0.8 s. The
    // checks at 0.55, 0.75 and 0.9 s therefore fall after emission, just before the last death and
    // after it.
    while (t < 0.55f) {
        director->mainLoop(kFrame);
        t += kFrame;
        most = std::max(most, s->getParticleCount());
    }
    EXPECT_FALSE(s->isActive());
    EXPECT_GE(most, 3u);  // a life of 0.3 s at 10 a second, give or take a frame
    EXPECT_LE(most, 4u);
    EXPECT_EQ(s->getParent(), scene.get());  // emission is over, particles are not

    while (t < 0.75f) {
        director->mainLoop(kFrame);
        t += kFrame;
    }
    EXPECT_EQ(s->getParent(), scene.get());
    EXPECT_GT(s->getParticleCount(), 0u);

    while (t < 0.9f) {
        director->mainLoop(kFrame);
        t += kFrame;
    }
    EXPECT_EQ(s->getParticleCount(), 0u);
    // The scene has let go of the system by now; the test's own RefPtr keeps it readable.
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, DurationSetFromCodeAndNoRemovalWithoutAutoRemove) {
    // The last particle is born by 0.3 s and dies by 0.5 s, so one second is well past the end.
    // Without auto-removal the finished system stays a child.
    auto s = make({{"emissionRate", Value(10)}, {"life", Value(0.2)}});
    s->setDuration(0.3f);
    RefPtr<Node> parent = Node::create();
    parent->addChild(s);
    run(s, 1.0f);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_EQ(s->getParent(), parent.get());
}

// --- where particles go -------------------------------------------------------------

TEST_F(ParticleTest, PositionTypesWhenEmitterOrParentMoves) {
    struct Case {
        PositionType type;
        bool moveEmitter;  // else the parent moves
        Vec2 world;        // where the particle is drawn afterwards
    };
    // Emitter at (100, 100) in a parent at (50, 50): emitted at world (150, 150).
    // Either move takes the emitter to world (250, 150).
    const Case cases[] = {
        {PositionType::Free, true, Vec2(150, 150)},     {PositionType::Free, false, Vec2(150, 150)},
        {PositionType::Relative, true, Vec2(150, 150)}, {PositionType::Relative, false, Vec2(250, 150)},
        {PositionType::Grouped, true, Vec2(250, 150)},  {PositionType::Grouped, false, Vec2(250, 150)},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent = Node::create();
        parent->setPosition(50, 50);
        // Gravity and speed are not set, so any shift of the drawn particle comes from the moves
        // made below.
        auto s = make(single());
        s->setPositionType(c.type);
        s->setPosition(100, 100);
        parent->addChild(s);

        s->update(kFrame);
        ASSERT_EQ(s->getParticleCount(), 1u);
        // The system's world transform is passed in, so the quads come out in world coordinates
        // whatever space the particles are kept in.
        ASSERT_EQ(s->fillQuads(s->getNodeToWorldTransform()), 1u);
        EXPECT_TRUE(centre(s->getQuads()[0]).fuzzyEquals(Vec2(150, 150), 0.01f));

        if (c.moveEmitter)
            s->setPosition(200, 100);
        else
            parent->setPosition(150, 50);
        s->update(kFrame);
        // Quads are a snapshot of the last fill, so they must be filled again after the move with
        // the new transform.
        s->fillQuads(s->getNodeToWorldTransform());
        const Quad& q = s->getQuads()[0];
        const Vec2 at = centre(q);
        // Free keeps the world point, Relative the point within the parent and Grouped the point
        // within the emitter. Relative is thus the one type for which the two moves differ: x is
        // 150 when the emitter moves and 250 when the parent does.
        EXPECT_TRUE(at.fuzzyEquals(c.world, 0.01f))
            << "type " << int(c.type) << (c.moveEmitter ? " emitter" : " parent") << " moved: at " << at.x << ", "
            << at.y;
        EXPECT_NEAR(q.tr.x - q.bl.x, 10.0f, 0.01f);
    }
}

TEST_F(ParticleTest, GravityModeMotion) {
    // Semi-implicit steps of 1/60 s under 100 points/s^2 cover 50.83 points in 1 s.
    const float fall = 100.0f * (60 * 61 / 2) / 3600.0f;
    struct Case {
        const char* what;
        ValueMap keys;
        Vec2 after1s;
    };
    // In the radial row the push starts one step late, so the sum runs to 59: 1770 x 100 / 3600 =
    // 49.17 points, plus 10 from the speed, gives x = -59.17.
    const Case cases[] = {
        {"gravity down", {{"gravity", reals({0, -100})}}, Vec2(0, -fall)},
        {"gravity right", {{"gravity", reals({100, 0})}}, Vec2(fall, 0)},
        {"speed along 0 degrees", {{"speed", Value(50)}, {"angle", Value(0)}}, Vec2(50, 0)},
        {"speed along 90 degrees", {{"speed", Value(50)}}, Vec2(0, 50)},
        // No push on the first step, taken from the emission point itself.
        {"radial acceleration pushes outwards",
         {{"speed", Value(10)}, {"angle", Value(180)}, {"radialAccel", Value(100)}},
         Vec2(-10 - 100.0f * (59 * 60 / 2) / 3600.0f, 0)},
    };
    for (const Case& c : cases) {
        ValueMap keys = c.keys;
        // Grouped positions are measured from the emitter, so pos can be compared directly with
        // the distance travelled.
        keys["positionType"] = Value("grouped");
        auto s = make(single(keys));
        // The update that emits a particle does not move it, so the run below makes exactly the 60
        // steps the expected values count.
        s->update(kFrame);  // emits at the origin
        ASSERT_EQ(s->getParticleCount(), 1u);
        run(s, 1.0f);
        const Vec2 p = s->getParticle(0).pos;
        EXPECT_TRUE(p.fuzzyEquals(c.after1s, 0.5f)) << c.what << ": " << p.x << ", " << p.y;
    }
}

TEST_F(ParticleTest, RadialModeCirclesTheEmissionPoint) {
    // The radius grows over the whole life of 2 s while the angle turns 90 degrees a second. After
    // 1 s the radius is 15 and the angle 90 degrees, which is the point (0, 15).
    auto s = make(single({{"mode", Value("radial")},
                          {"positionType", Value("grouped")},
                          {"life", Value(2)},
                          {"angle", Value(0)},
                          {"startRadius", Value(10)},
                          {"endRadius", Value(20)},
                          {"rotatePerSecond", Value(90)}}));
    s->update(kFrame);
    ASSERT_EQ(s->getParticleCount(), 1u);
    EXPECT_TRUE(s->getParticle(0).pos.fuzzyEquals(Vec2(10, 0), 0.01f));
    run(s, 1.0f);  // a quarter turn counter-clockwise, half way to the end radius
    const Vec2 p = s->getParticle(0).pos;
    EXPECT_TRUE(p.fuzzyEquals(Vec2(0, 15), 0.05f)) << p.x << ", " << p.y;
}

// --- looks ---------------------------------------------------------------------------

TEST_F(ParticleTest, ColoursRunFromStartToEndAndCanBeSetFromCode) {
    // The life is 1 s, so after half a second each channel is midway between its two ends.
    auto s = make(single({{"life", Value(1)},
                          {"startColor", reals({1, 0, 0, 1})},
                          {"endColor", reals({0, 0, 1, 0})}}));
    s->update(kFrame);
    run(s, 0.5f);
    const Color4F c = s->getParticle(0).color;
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.0f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);

    // Vertices carry the colour premultiplied.
    s->fillQuads(AffineTransform::IDENTITY);
    const Vertex& v = s->getQuads()[0].bl;
    // Red is 0.5 x alpha 0.5 x 255 = 63.75, and alpha itself is 0.5 x 255 = 127.5. The margin of 2
    // allows for rounding and frame steps.
    EXPECT_NEAR(v.r, 64, 2);
    EXPECT_EQ(v.g, 0);
    EXPECT_NEAR(v.b, 64, 2);
    EXPECT_NEAR(v.a, 128, 2);

    // The paint tools' way: restart, then give the colours.
    s->resetSystem();
    // A particle takes its colours when it is emitted. Setting them after the reset and before the
    // next update therefore reaches the first new particle.
    s->setStartColor(Color4F(0, 1, 0, 1));
    s->setEndColor(Color4F(0, 1, 0, 0.1f));
    s->update(kFrame);
    ASSERT_EQ(s->getParticleCount(), 1u);
    EXPECT_EQ(s->getParticle(0).color, Color4F(0, 1, 0, 1));
    // The change is per second: (0.1 - 1) over a life of 1 s is -0.9.
    EXPECT_NEAR(s->getParticle(0).deltaColor.a, -0.9f, 0.01f);
}

TEST_F(ParticleTest, QuadIsTheSpunSquareWithTheFramesPicture) {
    // Eight by four pixels at four bytes each, all opaque white.
    const std::vector<uint8_t> pixels(8 * 4 * 4, 255);
    RefPtr<Texture> texture = Texture::createWithPixels(8, 4, pixels.data());
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(texture, Rect(4, 0, 4, 4)), "test-dot.png");

    auto s = make(single({{"texture", Value("test-dot.png")},
                          {"positionType", Value("grouped")},
                          {"startSpin", Value(90)}}));
    // The system took the texture when it was created, so the name can leave the shared cache
    // before the first update.
    SpriteFrameCache::getInstance().removeSpriteFrameByName("test-dot.png");
    EXPECT_EQ(s->getTexture(), texture.get());
    s->update(kFrame);
    ASSERT_EQ(s->fillQuads(AffineTransform::IDENTITY), 1u);
    const Quad& q = s->getQuads()[0];
    // Turned a quarter clockwise: the bottom-left corner goes to the top left.
    EXPECT_TRUE(Vec2(q.bl.x, q.bl.y).fuzzyEquals(Vec2(-5, 5), 0.01f));
    EXPECT_TRUE(Vec2(q.tr.x, q.tr.y).fuzzyEquals(Vec2(5, -5), 0.01f));
    // The right half of the texture, rows top first.
    EXPECT_FLOAT_EQ(q.bl.u, 0.5f);
    // Texture coordinates stay with their corner while the positions turn, so bottom-left keeps
    // the bottom row, v = 1, although it is now drawn at the top.
    EXPECT_FLOAT_EQ(q.bl.v, 1.0f);
    EXPECT_FLOAT_EQ(q.tr.u, 1.0f);
    EXPECT_FLOAT_EQ(q.tr.v, 0.0f);

    ValueMap dump;
    s->describe(dump);
    EXPECT_EQ(dump["particles"].asInt(), 1);

    // A missing picture: one line, plain squares, particles all the same.
    LogCapture log;
    auto plain = make(single({{"texture", Value("no-such-spark.png")}}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(plain->getTexture(), nullptr);
    plain->update(kFrame);
    EXPECT_EQ(plain->getParticleCount(), 1u);
}

// --- repeatability ---------------------------------------------------------------------

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    const ValueMap m{{"maxParticles", Value(40)},
                     {"lifeVar", Value(0.3)},
                     {"speed", Value(80)},
                     {"speedVar", Value(40)},
                     {"angleVar", Value(180)},
                     {"startSizeVar", Value(5)},
                     {"startSpinVar", Value(45)},
                     {"startColorVar", reals({0.5, 0.5, 0.5, 0})},
                     {"posVar", reals({20, 10})}};
    // Seeds the shared generator before the system is built, so every random draw of a run follows
    // from the seed. The rate defaults to 40 a second, so half a second leaves about 20 particles
    // to compare.
    auto snapshot = [&](uint32_t seed) {
        Random::seed(seed);
        auto s = make(m);
        run(s, 0.5f);
        std::vector<float> out;
        for (size_t i = 0; i < s->getParticleCount(); ++i) {
            const auto& p = s->getParticle(i);
            // Flattening the fields into one list lets two runs be compared with exact float
            // equality, which holds because the draws and the steps are the same.
            out.insert(out.end(), {p.pos.x, p.pos.y, p.size, p.rotation, p.color.r, p.timeToLive});
        }
        return out;
    };
    const std::vector<float> first = snapshot(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, snapshot(7));
    EXPECT_NE(first, snapshot(8));
}

}  // namespace
