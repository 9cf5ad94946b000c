// The skeleton player: atlas and JSON reading, poses over time, tracks with
// queues and mixes, and what the node draws. No GL context is needed: textures
// decode on the CPU and the quads are read before they reach the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

// Turns a fixture's file name into its full path in the skeleton folder of the test data.
std::string data(const std::string& name) { return tq::test::dataPath("skeleton/" + name); }

// The node is autoreleased, so a caller that needs it beyond the next drain of the pool must take
// a reference.
SkeletonAnimation* heroNode() {
    return SkeletonAnimation::createWithJsonFile(data("hero.json"), data("hero.atlas"));
}

// Collects warnings for the test's lifetime.
struct LogCapture {
    // One "tag: message" entry for each message at warning level or above, in the order logged.
    // Lower levels are dropped, so tests can compare the size with an exact number of faults.
    std::vector<std::string> lines;
    LogCapture() {
        // The sink keeps a pointer to this object, so a capture must stay where it was built until
        // it is destroyed.
        Log::setSink([this](LogLevel level, const std::string& tag, const std::string& message) {
            if (level >= LogLevel::Warning) lines.push_back(tag + ": " + message);
        });
    }
    // Clears the sink and does not bring back an earlier one, so captures must not be nested: the
    // inner one would end the outer one too.
    ~LogCapture() { Log::setSink({}); }
};

class SkeletonTest : public ::testing::Test {
protected:
    // The data cache is shared by the whole process. Emptying it first means that a test sees its
    // own reads and not data left by another.
    void SetUp() override {
        Director::destroyInstance();
        SkeletonAnimation::purgeSkeletonDataCache();
    }
    void TearDown() override {
        // Nodes go first: the test's own reference, then those in the pool. After that the
        // Director and the caches are emptied, when these nodes no longer use their data and
        // textures.
        node_.reset();
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
        SkeletonAnimation::purgeSkeletonDataCache();
        TextureCache::getInstance().removeAllTextures();
    }

    // Each call replaces the node held by the fixture, so a loop over cases begins every case with
    // a fresh node. The returned pointer is borrowed: it is good until the next call or the end of
    // the test.
    SkeletonAnimation* hero(float scale = 1.0f) {
        node_ = SkeletonAnimation::createWithJsonFile(data("hero.json"), data("hero.atlas"), scale);
        return node_.get();
    }

    // Bone world transform of the node's skeleton.
    static const AffineTransform& world(SkeletonAnimation* n, const char* bone) {
        // The name check records a failure but does not stop, so callers must pass a bone that
        // exists. The result is a reference into the skeleton, to be read before the node is
        // replaced.
        const Skeleton& s = n->getSkeleton();
        const int i = s.findBone(bone);
        EXPECT_GE(i, 0) << bone;
        return s.getBoneWorldTransform(i);
    }
    // The rotation relative to the parent bone, with the setup value included. The hero's arm
    // starts at 90, which is why expectations are written as 90 plus the key's angle.
    static float localRotation(SkeletonAnimation* n, const char* bone) {
        const Skeleton& s = n->getSkeleton();
        return s.getPose().bones[size_t(s.findBone(bone))].rotation;
    }
    static Vec2 origin(SkeletonAnimation* n, const char* bone) {
        const AffineTransform& m = world(n, bone);
        return {m.tx, m.ty};
    }
    // World angle of the bone's x axis, degrees counter-clockwise in [0, 360).
    static float angle(SkeletonAnimation* n, const char* bone) {
        const AffineTransform& m = world(n, bone);
        // atan2 gives -180 to 180 and negative angles are moved up by 360, so -90 reads as 270.
        // The small margin keeps a rounding error just below zero near 0, where a plain test for a
        // negative would turn it into almost 360.
        float a = radiansToDegrees(std::atan2(m.b, m.a));
        return a < -1e-3f ? a + 360.0f : a;
    }
    static std::string attachment(SkeletonAnimation* n, const char* slot) {
        // Gives an empty string when the slot shows nothing, so tests can compare names without a
        // null check.
        const Skeleton& s = n->getSkeleton();
        const RegionAttachment* a = s.getSlotAttachment(s.findSlot(slot));
        return a ? a->name : "";
    }

    // Holds the node under test, because the one from the pool would be freed by the first drain.
    RefPtr<SkeletonAnimation> node_;
};

// --- reading --------------------------------------------------------------------

TEST_F(SkeletonTest, AtlasReadsBothRegionFormsOnTwoPages) {
    Atlas atlas;
    ASSERT_TRUE(atlas.initWithFile(data("hero.atlas")));
    ASSERT_EQ(atlas.getPages().size(), 2u);
    EXPECT_EQ(atlas.getPages()[0].name, "hero-1.png");
    EXPECT_EQ(atlas.getPages()[0].width, 64);
    // Pictures are found next to the atlas without any search path.
    ASSERT_TRUE(atlas.getPages()[0].texture);
    ASSERT_TRUE(atlas.getPages()[1].texture);
    EXPECT_EQ(atlas.getPages()[1].texture->getPixelsWide(), 32);

    const AtlasRegion* arm = atlas.findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->rotated);
    EXPECT_EQ(arm->page, 0);
    EXPECT_EQ(arm->x, 20);
    // Sizes are given upright even for a turned region. On the page the arm takes 5 columns and 20
    // rows, as the texture coordinates in the drawing test show.
    EXPECT_EQ(arm->width, 20);

    const AtlasRegion* open = atlas.findRegion("face-open");  // no orig: untrimmed
    ASSERT_TRUE(open);
    EXPECT_EQ(open->page, 1);
    EXPECT_EQ(open->originalWidth, 16);

    const AtlasRegion* closed = atlas.findRegion("face-closed");  // bounds/offsets form
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->x, 16);
    EXPECT_EQ(closed->width, 8);
    // The trimmed picture is 8 wide inside an original 16, and the offset of 4 puts it in the
    // middle.
    EXPECT_EQ(closed->offsetX, 4);
    EXPECT_EQ(closed->originalHeight, 16);
    EXPECT_FALSE(atlas.findRegion("nothing"));
}

TEST_F(SkeletonTest, AtlasFaultsLogOneLine) {
    LogCapture log;
    Atlas atlas;
    // Two values are bad: the second number of xy is a letter, and size has one number where two
    // are needed. The page and region still load.
    EXPECT_TRUE(atlas.parse("page.png\nsize: 8,8\na\n  xy: 1, x\n  size: 2\n", "bad.atlas"));
    ASSERT_EQ(atlas.getRegions().size(), 1u);
    // The 1 in front of the bad number is readable, but the pair counts as a whole, so x is not
    // set from it.
    EXPECT_EQ(atlas.getRegions()[0].x, 0);  // kept the default
    ASSERT_EQ(log.lines.size(), 1u);
    // Faults are counted and reported together, so a badly damaged atlas does not flood the log.
    EXPECT_NE(log.lines[0].find("2 unreadable"), std::string::npos) << log.lines[0];

    log.lines.clear();
    // An empty text and a missing file are failures, not small faults: both return false, and each
    // logs one line of its own.
    EXPECT_FALSE(atlas.parse("", "empty.atlas"));
    EXPECT_FALSE(atlas.initWithFile(data("missing.atlas")));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SkeletonTest, ReadsBonesSlotsAndSkin) {
    LogCapture log;
    auto d = SkeletonJson::readFile(data("hero.json"), data("hero.atlas"));
    ASSERT_TRUE(d);
    // The streamed part is evaluated only when the check fails, and then there is a first line to
    // show.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    ASSERT_EQ(d->bones.size(), 4u);
    EXPECT_EQ(d->bones[2].name, "arm");
    // Parents are stored as indices into the same list, and a parent comes before its children.
    EXPECT_EQ(d->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(d->bones[2].rotation, 90);
    EXPECT_FLOAT_EQ(d->bones[3].scaleX, 2);
    ASSERT_EQ(d->slots.size(), 4u);
    EXPECT_NEAR(d->slots[2].color.a, 0xc0 / 255.0f, 1e-6f);
    // -1 means that the slot shows nothing in the setup pose, although it may have attachments to
    // switch to.
    EXPECT_EQ(d->slots[3].attachment, -1);
    ASSERT_EQ(d->slots[2].attachments.size(), 2u);
    EXPECT_EQ(d->animations.size(), 4u);
    // A duration is in seconds and is not stored per track: looping and queueing in the tests
    // below build on these 2 s and 1 s.
    EXPECT_FLOAT_EQ(d->findAnimation("wave")->duration, 2);
    EXPECT_FLOAT_EQ(d->findAnimation("idle")->duration, 1);
}

TEST_F(SkeletonTest, ArraySkinFormAndSeparateCurveValuesReadTheSame) {
    const std::string text = R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
      "skins": [{"name": "other", "attachments": {}},
                {"name": "default", "attachments": {"s": {"a": {"path": "body", "width": 4, "height": 6}}}}],
      "animations": {"spin": {"bones": {"root": {"rotate": [
          {"time": 0, "angle": 0, "curve": 0.25, "c3": 0.75}, {"time": 1, "angle": 60}]}}}}
    })";
    Atlas atlas;
    ASSERT_TRUE(atlas.parse("p.png\nsize: 64,32\nbody\n  xy: 0, 0\n  size: 20, 30\n", "inline.atlas"));
    auto d = SkeletonJson::parse(text, std::move(atlas), 1.0f, "inline");
    ASSERT_TRUE(d);
    // The "default" skin is found by its name and not by its place, since an empty skin comes
    // first in the array.
    ASSERT_EQ(d->slots[0].attachments.size(), 1u);
    EXPECT_EQ(d->slots[0].attachment, 0);
    // Here "curve" is a bare number and holds the first control value. The two that the text
    // leaves out take their defaults, 0 for cy1 and 1 for cy2.
    const Curve& c = d->findAnimation("spin")->boneTimelines[0].curves[0];
    EXPECT_EQ(c.type, Curve::Type::Bezier);
    EXPECT_FLOAT_EQ(c.cx1, 0.25f);
    EXPECT_FLOAT_EQ(c.cy1, 0.0f);
    EXPECT_FLOAT_EQ(c.cx2, 0.75f);
    EXPECT_FLOAT_EQ(c.cy2, 1.0f);
    // The attachment's box is its width and height, centred on the bone.
    EXPECT_EQ(d->slots[0].attachments[0].corners[0], Vec2(-2, -3));
    // The region is 20 x 30 on the page, but the attachment asks for 4 x 6, so the corners run
    // from (-2, -3) to (2, 3). The page size affects texture coordinates, not the box.
    EXPECT_EQ(d->slots[0].attachments[0].corners[3], Vec2(2, 3));
}

TEST_F(SkeletonTest, ReadsWhatTheAssetGeneratorWrites) {
    // generated.json/.atlas come from tools/assetgen/skeletons.py (make_fixtures.py).
    LogCapture log;
    node_ = SkeletonAnimation::createWithJsonFile(data("generated.json"), data("generated.atlas"));
    SkeletonAnimation* n = node_.get();
    ASSERT_FALSE(n->isEmpty());
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    ASSERT_TRUE(n->setAnimation(0, "animation", true));
    n->update(0.5f);
    EXPECT_NEAR(localRotation(n, "arm"), 45 + 90, 1e-3f);
    EXPECT_NEAR(world(n, "body").a, 1.25f, 1e-4f);
    EXPECT_TRUE(origin(n, "body").fuzzyEquals({0, 24}, 1e-4f));
    EXPECT_EQ(attachment(n, "arm"), "arm-up");
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    EXPECT_EQ(n->appendQuads(AffineTransform::IDENTITY, quads, textures), 2u);
}

TEST_F(SkeletonTest, DamagedFilesGiveNoDataAndOneLine) {
    struct Case {
        const char* what;
        std::string json;
    } cases[] = {
        {"not JSON", "{\"bones\": ["},
        {"no bones", R"({"slots": []})"},
        {"bone without a name", R"({"bones": [{"x": 1}]})"},
        {"parent defined later", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
        {"not an object", "[1, 2]"},
    };
    // Each case breaks something the loader cannot go on without, so no data comes back and the
    // fault is told in one line. In "parent defined later" the bone "b" does exist, but after its
    // child, and that order is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(SkeletonJson::parse(c.json, Atlas(), 1.0f, "case"));
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(SkeletonTest, SmallFaultsLoadTheRestWithOneLine) {
    LogCapture log;
    auto d = SkeletonJson::parse(R"({
      "bones": [{"name": "root", "x": "far"}, {"name": "b", "parent": "root", "transform": "noRotation"}],
      "slots": [{"name": "s", "bone": "nobody"}, {"name": "t", "bone": "b", "color": "zz"}],
      "skins": {"default": {"t": {"m": {"type": "mesh"}, "r": {"width": 2, "height": 2}}}},
      "animations": {"a": {"bones": {"b": {"shear": [], "rotate": [{"time": 1, "angle": 5}, {"time": 0, "angle": 1}]}},
                           "drawOrder": []}}
    })", Atlas(), 1.0f, "faulty");
    ASSERT_TRUE(d);
    ASSERT_EQ(log.lines.size(), 1u);
    // The line carries the name passed to parse(), so the reader of a log can tell which source
    // was at fault.
    EXPECT_NE(log.lines[0].find("faulty"), std::string::npos);
    // An unreadable number falls back to 0, and the unreadable colour below falls back to white.
    // Neither one costs the bone or the slot.
    EXPECT_FLOAT_EQ(d->bones[0].x, 0);
    ASSERT_EQ(d->slots.size(), 1u);  // the slot on an unknown bone is left out
    EXPECT_EQ(d->slots[0].color, Color4F::WHITE);
    EXPECT_EQ(d->slots[0].attachments.size(), 1u);  // the mesh is left out
    const BoneTimeline& tl = d->findAnimation("a")->boneTimelines.at(0);
    EXPECT_EQ(tl.times, (std::vector<float>{0, 1}));  // sorted, values with them
    // Keys are moved as pairs: angle 1 stays with time 0 and angle 5 with time 1. Sorting the
    // times alone would play the motion backwards.
    EXPECT_EQ(tl.xs, (std::vector<float>{1, 5}));
}

TEST_F(SkeletonTest, MissingOrDamagedFileGivesAWorkingEmptyNode) {
    for (const char* json : {"missing.json", "damaged.json", "parent-after-child.json"}) {
        SCOPED_TRACE(json);
        LogCapture log;
        SkeletonAnimation* n = SkeletonAnimation::createWithJsonFile(data(json), data("hero.atlas"));
        // A failed load still returns a node, so game code can add, move and draw it without a
        // null check. The calls below have to do nothing on it, and the ones that start an
        // animation return null.
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->isEmpty());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(n->setAnimation(0, "wave", true));
        EXPECT_FALSE(n->addAnimation(0, "wave", true, 0));
        n->setMix("a", "b", 0.2f);
        n->update(0.1f);
        n->clearTracks();
        std::vector<Quad> quads;
        std::vector<Texture*> textures;
        EXPECT_EQ(n->appendQuads(AffineTransform::IDENTITY, quads, textures), 0u);
        n->setPosition(5, 6);
        // The empty node's box is a point at its position, with no width or height.
        EXPECT_EQ(n->getBoundingBox(), Rect(5, 6, 0, 0));
        EXPECT_EQ(n->getCurrentAnimationName(), "");
        Renderer r;
        n->draw(r, AffineTransform::IDENTITY);
    }
}

TEST_F(SkeletonTest, MissingAtlasKeepsTheSkeletonButDrawsNothing) {
    LogCapture log;
    SkeletonAnimation* n = SkeletonAnimation::createWithJsonFile(data("hero.json"), data("missing.atlas"));
    // Bones and animations come from the JSON alone, so the skeleton can still be posed.
    // Attachments need a region to draw, and without the atlas they have none.
    EXPECT_FALSE(n->isEmpty());
    EXPECT_EQ(log.lines.size(), 1u);  // not one per attachment
    EXPECT_TRUE(n->setAnimation(0, "wave", true));
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    EXPECT_EQ(n->appendQuads(AffineTransform::IDENTITY, quads, textures), 0u);
}

// --- reading each file pair once ------------------------------------------------

TEST_F(SkeletonTest, SameFilesAtTheSameScaleShareOneRead) {
    SkeletonDataCache& cache = SkeletonDataCache::getInstance();
    // The counter keeps running from test to test, so expectations are written relative to this
    // value.
    const uint64_t reads = cache.getReadCount();
    RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithJsonFile(data("hero.json"), data("hero.atlas"));
    RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithJsonFile(data("hero.json"), data("hero.atlas"));
    RefPtr<SkeletonAnimation> half =
        SkeletonAnimation::createWithJsonFile(data("hero.json"), data("hero.atlas"), 0.5f);
    const SkeletonData* d = a->getSkeleton().getData();
    ASSERT_TRUE(d);
    EXPECT_EQ(b->getSkeleton().getData(), d);
    ASSERT_NE(half->getSkeleton().getData(), d);
    // The scale is built into the stored bone distances. Data for one scale can therefore not
    // serve another, and the scale has to be part of what the cache looks up.
    EXPECT_FLOAT_EQ(half->getSkeleton().getData()->bones[1].x, d->bones[1].x * 0.5f);
    // Three nodes cost two reads: one shared by the two at scale 1, one for the half scale.
    EXPECT_EQ(cache.getReadCount(), reads + 2);
    EXPECT_EQ(cache.size(), 2u);

    // Each node still plays on its own.
    a->setAnimation(0, "wave", true);
    // The data is shared but tracks and pose belong to the node, so starting an animation on one
    // leaves the other idle.
    EXPECT_EQ(b->getCurrentAnimationName(), "");
}

TEST_F(SkeletonTest, PurgingReadsAgainAndNodesKeepTheirData) {
    SkeletonDataCache& cache = SkeletonDataCache::getInstance();
    auto make = [] { return RefPtr<SkeletonAnimation>(heroNode()); };
    RefPtr<SkeletonAnimation> kept = make();
    const SkeletonData* first = kept->getSkeleton().getData();
    ASSERT_TRUE(first);

    struct Case {
        const char* what;
        void (*purge)();
    } cases[] = {
        {"purgeSkeletonDataCache", [] { SkeletonAnimation::purgeSkeletonDataCache(); }},
        {"the Director's cache purging", [] { Director::getInstance()->purgeCachedData(); }},
        {"the Director's cache purging, after a new Director",
         [] {
             Director::destroyInstance();
             heroNode();  // registers with the new Director
             Director::getInstance()->purgeCachedData();
         }},
        // The texture cache let the pages go: the data is read again with the textures it now shares.
        {"emptying the texture cache", [] { TextureCache::getInstance().removeAllTextures(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held until the end of the round, so the old data stays alive. Newly read data can then
        // not land at the same address, which would make the pointer comparison below fail by
        // chance.
        RefPtr<SkeletonAnimation> before = make();
        c.purge();
        // Taken after the purge, because one of the cases loads a hero itself as part of its
        // purge.
        const uint64_t reads = cache.getReadCount();
        RefPtr<SkeletonAnimation> after = make();
        EXPECT_EQ(cache.getReadCount(), reads + 1);
        EXPECT_NE(after->getSkeleton().getData(), before->getSkeleton().getData());
        std::vector<Quad> quads;
        std::vector<Texture*> textures;
        after->appendQuads(AffineTransform::IDENTITY, quads, textures);
        ASSERT_FALSE(textures.empty());
        // The data read again must use the texture that the cache now holds. A leftover pointer to
        // the old page would mean two copies of one picture.
        EXPECT_EQ(textures[0], TextureCache::getInstance().getTextureForKey(data("hero-1.png")));
    }
    // The first node still draws with the pages its data keeps alive.
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    EXPECT_EQ(kept->getSkeleton().getData(), first);
    // Purging drops the cache's hold and not the node's, so the oldest node still gives its three
    // quads after four purges.
    EXPECT_EQ(kept->appendQuads(AffineTransform::IDENTITY, quads, textures), 3u);
    for (Texture* t : textures) EXPECT_TRUE(t && t->getReferenceCount() > 0);
}

TEST_F(SkeletonTest, FailedLoadsAreReadAndLoggedEveryTime) {
    SkeletonDataCache& cache = SkeletonDataCache::getInstance();
    const std::string emptyAtlas = tq::test::makeTempDir("skeleton_cache") + "/empty.atlas";
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("", emptyAtlas));
    struct Case {
        std::string json, atlas;
        float scale;
        bool empty;
    } cases[] = {
        {data("missing.json"), data("hero.atlas"), 1, true},
        {data("damaged.json"), data("hero.atlas"), 1, true},
        {data("hero.json"), data("missing.atlas"), 1, false},
        {data("hero.json"), emptyAtlas, 1, false},
        {data("hero.json"), data("hero.atlas"), NAN, false},
    };
    // The last three cases give a node that is not empty but was still loaded with a fault. They
    // must not be kept either, or the next load would hide the fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + " " + c.atlas + " " + std::to_string(c.scale));
        // The second attempt is the real check: a remembered failure would neither read again nor
        // log its line.
        for (int attempt = 0; attempt < 2; ++attempt) {
            LogCapture log;
            const uint64_t reads = cache.getReadCount();
            SkeletonAnimation* n = SkeletonAnimation::createWithJsonFile(c.json, c.atlas, c.scale);
            EXPECT_EQ(n->isEmpty(), c.empty);
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(cache.getReadCount(), reads + 1);
        }
    }
    // None of the ten loads left an entry behind.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SkeletonTest, AFileThatAppearsLaterLoadsThen) {
    const std::string json = tq::test::makeTempDir("skeleton_cache") + "/late.json";
    LogCapture log;
    // The first load fails and logs the one line counted at the end.
    EXPECT_TRUE(SkeletonAnimation::createWithJsonFile(json, data("hero.atlas"))->isEmpty());
    auto& files = FileUtils::getInstance();
    // Puts a good skeleton at the very path that has just failed, so the second load succeeds only
    // if the failure was not remembered.
    ASSERT_TRUE(files.writeStringToFile(files.getStringFromFile(data("hero.json")), json));
    EXPECT_FALSE(SkeletonAnimation::createWithJsonFile(json, data("hero.atlas"))->isEmpty());
    EXPECT_EQ(log.lines.size(), 1u);
    files.removeFile(json);
}

// --- poses ---------------------------------------------------------------------

TEST_F(SkeletonTest, SetupPoseComposesParentTransforms) {
    SkeletonAnimation* n = hero();
    EXPECT_TRUE(origin(n, "body").fuzzyEquals({10, 20}, 1e-4f));
    EXPECT_TRUE(origin(n, "arm").fuzzyEquals({40, 20}, 1e-4f));
    EXPECT_NEAR(angle(n, "arm"), 90, 1e-3f);
    // The arm attachment sits 20 along the arm's x axis, which points up.
    const AffineTransform& arm = world(n, "arm");
    EXPECT_TRUE(arm.apply({20, 0}).fuzzyEquals({40, 40}, 1e-4f));
    // scaleX 2 on the head stretches its x axis.
    EXPECT_TRUE(world(n, "head").applyVector({1, 0}).fuzzyEquals({2, 0}, 1e-5f));
}

TEST_F(SkeletonTest, TimelinesPoseBonesOverTime) {
    struct Case {
        const char* what;
        float time;
        bool loop;
        float armAngle;  // world, 90 setup + key
        Vec2 body;
        // Falls evenly from 1 to 0.5 across the two seconds, so at 0.5 s it is 1 - 0.25 x 0.5 =
        // 0.875.
        float headScaleY;
    } cases[] = {
        {"start", 0.0f, true, 90, {10, 20}, 1.0f},
        {"linear rotation, stepped translate holds", 0.5f, true, 135, {10, 20}, 0.875f},
        {"on a key", 1.0f, true, 180, {20, 25}, 0.75f},
        {"after the last translate key", 1.5f, true, 135, {20, 25}, 0.625f},
        {"looping wraps", 2.5f, true, 135, {10, 20}, 0.875f},
        {"once holds the end", 2.5f, false, 90, {20, 25}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* n = hero();
        ASSERT_TRUE(n->setAnimation(0, "wave", c.loop));
        // Several steps, so that looping works on accumulated time.
        for (int i = 0; i < 5; ++i) n->update(c.time / 5);
        EXPECT_NEAR(angle(n, "arm"), c.armAngle, 1e-2f);
        EXPECT_TRUE(origin(n, "body").fuzzyEquals(c.body, 1e-3f));
        // The head is not turned, so the y part of its transformed unit vector is its y scale.
        EXPECT_NEAR(world(n, "head").applyVector({0, 1}).y, c.headScaleY, 1e-4f);
    }
}

TEST_F(SkeletonTest, BezierCurveEasesBetweenKeys) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "jump", false);
    n->update(0.25f);
    const float early = localRotation(n, "arm") - 90;
    n->update(0.25f);
    const float middle = localRotation(n, "arm") - 90;
    // A straight line would be at 15 after a quarter of the time. The curve has to be at least a
    // fifth below that, so a linear reading cannot pass.
    EXPECT_LT(early, 15.0f * 0.8f);  // slower than linear at first
    EXPECT_GT(early, 0.0f);
    EXPECT_NEAR(middle, 30, 0.05f);  // a symmetric curve is half way at half time
    // The translate beside it stays linear.
    EXPECT_NEAR(origin(n, "body").y, 70, 1e-3f);
}

TEST_F(SkeletonTest, RotationTakesTheShortWay) {
    auto d = SkeletonJson::parse(R"({"bones": [{"name": "r"}],
        "animations": {"a": {"bones": {"r": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}}})",
                                 Atlas(), 1.0f, "inline");
    ASSERT_TRUE(d);
    SkeletonAnimation* n = SkeletonAnimation::createWithData(d);
    node_ = n;
    n->setAnimation(0, "a", false);
    n->update(0.5f);
    // From 170 to -170 the short way is 20 degrees through 180, not 340 back through 0. Half way
    // is 170 + 10 = 180. That may also be stored as -180 or with whole turns added, so the
    // remainder and its absolute value accept all of these.
    EXPECT_NEAR(std::fabs(std::remainder(localRotation(n, "r"), 360.0f)), 180, 1e-3f);
}

TEST_F(SkeletonTest, SlotTimelinesSwitchAttachmentsAndFadeColour) {
    struct Case {
        float time;
        const char* face;
        float alpha;
    } cases[] = {
        {0.0f, "face-open", 1.0f},
        {0.4f, "face-open", 0.8f},
        {0.6f, "face-closed", 0.7f},
        {1.0f, "face-closed", 0.5f},
        {1.6f, "", 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SkeletonAnimation* n = hero();
        n->setAnimation(0, "wave", false);
        // One single step from the start: the alpha falls by 0.5 per second, so 0.4 s gives 0.8.
        // Attachments do not blend: the old one holds until the next key's time is reached.
        n->update(c.time);
        EXPECT_EQ(attachment(n, "face"), c.face);
        // Slot 2 is the face. Its setup alpha is 0xc0 / 255, about 0.75, yet the first case
        // expects 1.0, so the key replaces the setup alpha and does not multiply it.
        EXPECT_NEAR(n->getSkeleton().getPose().slots[2].color.a, c.alpha, 1e-4f);
    }
    // Without an animation the setup attachment and colour hold.
    SkeletonAnimation* n = hero();
    EXPECT_EQ(attachment(n, "face"), "face-open");
    EXPECT_EQ(attachment(n, "hat"), "");
}

TEST_F(SkeletonTest, ScaleAppliesToDistancesNotAngles) {
    SkeletonAnimation* n = hero(0.5f);
    EXPECT_TRUE(origin(n, "arm").fuzzyEquals({20, 10}, 1e-4f));
    n->setAnimation(0, "wave", false);
    n->update(1.0f);
    // At 1 s the body is at (20, 25) in full size, and half of that is (10, 12.5). Keyed moves are
    // scaled like setup distances, while the arm's angle is not.
    EXPECT_TRUE(origin(n, "body").fuzzyEquals({10, 12.5f}, 1e-4f));
    EXPECT_NEAR(angle(n, "arm"), 180, 1e-2f);
    Rect box = n->getBoundingBox();  // the body attachment alone is 20 x 30 at this scale
    // Just a lower limit, because the other attachments can make the box taller than the body's
    // 30.
    EXPECT_GE(box.size.height, 30 - 1e-3f);
}

// --- tracks -----------------------------------------------------------------

TEST_F(SkeletonTest, QueuedEntryBeginsAfterItsDelayFromThePreviousStart) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "jump", false);
    TrackEntry* wave = n->addAnimation(0, "wave", true, 0.5f);
    ASSERT_TRUE(wave);
    // The queued entry is due 0.5 s after "jump" started, so at 0.4 s nothing has changed. The
    // next step goes to 0.6 s and crosses that point.
    n->update(0.4f);
    EXPECT_EQ(n->getCurrentAnimationName(), "jump");
    n->update(0.2f);
    EXPECT_EQ(n->getCurrentAnimationName(), "wave");
    // The pointer given out when queueing is the entry that becomes current, so a caller may keep
    // it to watch that entry.
    EXPECT_EQ(n->getCurrent(), wave);
    EXPECT_NEAR(wave->getTrackTime(), 0.1f, 1e-5f);  // the overshoot is kept
    EXPECT_NEAR(angle(n, "arm"), 90 + 9, 1e-2f);       // 0.1 s into "wave"
}

TEST_F(SkeletonTest, ZeroDelayFollowsTheEndOfThePreviousEntry) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "jump", false);         // 1 s
    n->addAnimation(0, "wave", true, 0);       // at 1 s
    n->addAnimation(0, "idle", false, 0);      // one pass of "wave" later: 3 s
    n->addAnimation(0, "reach", false, -0.5f); // half a second before "idle" ends: 3.5 s
    // These are step lengths, and the times they reach are 0.9, 1.1, 2.9, 3.1, 3.4 and 3.7 s. They
    // fall on both sides of the changes at 1, 3 and 3.5 s.
    const std::pair<float, const char*> steps[] = {
        {0.9f, "jump"}, {0.2f, "wave"}, {1.8f, "wave"}, {0.2f, "idle"}, {0.3f, "idle"}, {0.3f, "reach"}};
    for (auto [dt, expected] : steps) {
        n->update(dt);
        EXPECT_EQ(n->getCurrentAnimationName(), expected);
    }
}

TEST_F(SkeletonTest, SetAnimationReplacesTheQueue) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "jump", false);
    n->addAnimation(0, "wave", true, 0);
    n->setAnimation(0, "idle", true);
    // Far past the end of "jump" at 1 s, where the queued "wave" would have begun had it survived.
    n->update(5.0f);
    EXPECT_EQ(n->getCurrentAnimationName(), "idle");
}

TEST_F(SkeletonTest, MixCrossFadesPosesOverTheMixTime) {
    SkeletonAnimation* n = hero();
    // A mix is set for an ordered pair: it applies from "idle" to "reach" and not the other way
    // round, as the end of the test shows.
    n->setMix("idle", "reach", 0.4f);
    n->setAnimation(0, "idle", true);  // arm +10, body up 10
    n->update(0.1f);
    TrackEntry* reach = n->setAnimation(0, "reach", true);  // arm +50; body, hat not keyed
    ASSERT_TRUE(reach);
    EXPECT_FLOAT_EQ(reach->getMixDuration(), 0.4f);
    n->update(0.2f);
    // Half of the 0.4 s has passed, so the arm is half way between the two keyed values: 10 + 0.5
    // x (50 - 10) = 30.
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 30, 1e-3f);
    // A bone only the outgoing animation keys fades back toward its setup pose.
    EXPECT_NEAR(origin(n, "body").y, 20 + 5, 1e-3f);
    EXPECT_EQ(attachment(n, "hat"), "hat");  // attachments switch at the half
    // Brings the fade to 0.45 s, past its 0.4 s, so nothing of "idle" is left in the pose.
    n->update(0.25f);
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 50, 1e-3f);
    EXPECT_NEAR(origin(n, "body").y, 20, 1e-3f);

    // A pair without a mix switches at once (default mix 0), in either direction.
    n->setAnimation(0, "idle", true);
    // There is no update() before this check: setAnimation() poses the skeleton itself, so a
    // caller does not see the old pose for one more frame.
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 10, 1e-3f);
}

TEST_F(SkeletonTest, QueuedEntryMixesInWhenItBegins) {
    SkeletonAnimation* n = hero();
    n->setMix("reach", "idle", 0.2f);
    n->setAnimation(0, "reach", false);
    n->addAnimation(0, "idle", true, 0);  // at 1 s, fading in until 1.2 s
    n->update(1.1f);
    EXPECT_EQ(n->getCurrentAnimationName(), "idle");
    // The entry began at 1 s and its fade started then, not at the time of queueing. After 0.1 of
    // 0.2 s the arm is half way from 50 to 10.
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 30, 1e-3f);
    n->update(0.2f);
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 10, 1e-3f);
}

TEST_F(SkeletonTest, DefaultMixAndInterruptedMixesStaySmooth) {
    SkeletonAnimation* n = hero();
    // Applies to pairs that have no mix of their own, here to both directions.
    n->setDefaultMix(0.4f);
    n->setAnimation(0, "idle", true);
    n->update(0.1f);
    n->setAnimation(0, "reach", true);
    n->update(0.2f);  // half way: arm +30
    n->setAnimation(0, "idle", true);  // back to +10, fading from the half-way pose
    // Right after the switch the arm must still be where it was. Starting the new fade from the
    // full "reach" pose would make it jump from 30 to 50.
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 30, 1e-3f);
    n->update(0.2f);
    // reach -> idle half way, over reach's own fade now complete: (50 + 10) / 2
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 30, 1e-3f);
    n->update(0.3f);
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 10, 1e-3f);
}

TEST_F(SkeletonTest, MissingAnimationKeepsTheTrackAndLogsOncePerName) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "wave", true);
    n->addAnimation(0, "idle", true, 1.0f);
    LogCapture log;
    EXPECT_FALSE(n->setAnimation(0, "Dance", false));
    EXPECT_FALSE(n->setAnimation(0, "Dance", true));
    EXPECT_FALSE(n->addAnimation(0, "Dance", true, 0));
    EXPECT_FALSE(n->setAnimation(0, "Sing", true));
    // Three calls with "Dance" give one line and "Sing" gives another. The name is what counts,
    // not the track or whether the call was a set or an add.
    EXPECT_EQ(log.lines.size(), 2u);
    // Track numbers run from 0 to one below MAX_TRACKS. Both values just outside are refused and
    // leave the current track alone.
    EXPECT_FALSE(n->setAnimation(-1, "wave", true));
    EXPECT_FALSE(n->setAnimation(AnimationState::MAX_TRACKS, "wave", true));
    EXPECT_EQ(n->getCurrentAnimationName(), "wave");
    n->update(1.1f);  // the queue survived too
    EXPECT_EQ(n->getCurrentAnimationName(), "idle");
}

TEST_F(SkeletonTest, HigherTrackOverridesWhatItKeys) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "wave", false);
    n->setAnimation(1, "idle", true);
    n->update(1.0f);
    // At 1 s "wave" alone would turn the arm by 90. The higher track replaces that with its own 10
    // and does not add to it.
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 10, 1e-3f);  // track 1 wins
    EXPECT_NEAR(origin(n, "body").y, 20 + 10, 1e-3f);
    EXPECT_NEAR(world(n, "head").applyVector({0, 1}).y, 0.75f, 1e-4f);  // only track 0 keys the head
    n->clearTrack(1);
    // Clearing a track poses the skeleton again at once, so the lower track's 90 shows without an
    // update().
    EXPECT_NEAR(localRotation(n, "arm"), 90 + 90, 1e-3f);
    n->clearTracks();
    EXPECT_NEAR(localRotation(n, "arm"), 90, 1e-3f);  // back to the setup pose
    EXPECT_EQ(n->getCurrent(0), nullptr);
}

TEST_F(SkeletonTest, TimeScaleAndTheSchedulerDriveTheTracks) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);  // the scene is running from here
    SkeletonAnimation* n = hero();
    // From here the node is updated by the Director's frames, and the test does not call update()
    // itself.
    scene->addChild(n);
    n->setAnimation(0, "wave", true);
    n->setTimeScale(2);
    for (int i = 0; i < 15; ++i) director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    // Fifteen frames at double speed count as thirty frames of animation time, which comes to the
    // 0.5 s checked below.
    EXPECT_NEAR(n->getCurrent()->getTrackTime(), 15 * 2 * Director::VIRTUAL_FRAME_SECONDS, 1e-4f);
    n->setTimeScale(0);  // holds the pose
    director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    // With a time scale of 0 the node is still updated, but its track time does not advance.
    EXPECT_NEAR(n->getCurrent()->getTrackTime(), 0.5f, 1e-4f);
}

// --- drawing --------------------------------------------------------------------

TEST_F(SkeletonTest, QuadsFollowSlotOrderPagesAndRegions) {
    SkeletonAnimation* n = hero();
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    ASSERT_EQ(n->appendQuads(AffineTransform::translation(100, 0), quads, textures), 3u);  // the hat shows nothing
    const auto& pages = n->getSkeleton().getData()->atlas.getPages();
    // The two lists run side by side, with one texture for each quad. Body and arm are on the
    // first page and the face is on the second.
    EXPECT_EQ(textures, (std::vector<Texture*>{pages[0].texture.get(), pages[0].texture.get(), pages[1].texture.get()}));

    // Body: 40 x 60 centred on (10, 20), moved by the transform; the region's top left at the page's.
    EXPECT_FLOAT_EQ(quads[0].bl.x, 100 - 10);
    EXPECT_FLOAT_EQ(quads[0].bl.y, -10);
    EXPECT_FLOAT_EQ(quads[0].tr.x, 100 + 30);
    EXPECT_FLOAT_EQ(quads[0].tr.y, 50);
    EXPECT_FLOAT_EQ(quads[0].tl.u, 0);
    EXPECT_FLOAT_EQ(quads[0].tl.v, 0);
    // The region is 20 x 30 pixels on a page of 64 x 32. The v coordinate grows downwards from the
    // top of the page, so the quad's bottom has the larger value.
    EXPECT_FLOAT_EQ(quads[0].br.u, 20 / 64.0f);
    EXPECT_FLOAT_EQ(quads[0].br.v, 30 / 32.0f);
    // Arm, stored turned clockwise: its upright top left is the stored top right.
    EXPECT_FLOAT_EQ(quads[1].tl.u, 25 / 64.0f);
    EXPECT_FLOAT_EQ(quads[1].tl.v, 0);
    // The region takes x 20 to 25 and y 0 to 20 on the page. Upright bottom-left is the stored top
    // left, so going up the arm runs along u and going along it runs down v.
    EXPECT_FLOAT_EQ(quads[1].bl.u, 20 / 64.0f);
    EXPECT_FLOAT_EQ(quads[1].br.v, 20 / 32.0f);

    // The trimmed closed face covers the middle half of its 20 x 20 box.
    n->setAnimation(0, "wave", false);
    n->update(0.6f);
    // appendQuads() adds to what is there, so without clearing, index 2 would still be the face
    // from the first call.
    quads.clear();
    textures.clear();
    n->appendQuads(AffineTransform::IDENTITY, quads, textures);
    const AffineTransform& head = world(n, "head");
    const Quad& face = quads[2];
    // Trimming maps onto the box in proportion: the offset of 4 out of 16 is a quarter of 20, so
    // the left edge is -10 + 5 = -5. The same 5 is left free on the other sides.
    EXPECT_TRUE(Vec2(face.bl.x, face.bl.y).fuzzyEquals(head.apply({-5, -5}), 1e-3f));
    EXPECT_TRUE(Vec2(face.tr.x, face.tr.y).fuzzyEquals(head.apply({5, 5}), 1e-3f));
}

TEST_F(SkeletonTest, DisplayedOpacityAndColourReachSlotColours) {
    RefPtr<Node> parent(Node::create());
    SkeletonAnimation* n = hero();
    parent->addChild(n);
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    // Draws again into empty lists and gives the bottom-left corner of the third quad. It uses
    // at(), so a face that is not drawn ends the test with an exception and not with a stray read.
    auto face = [&] {
        quads.clear();
        textures.clear();
        n->appendQuads(AffineTransform::IDENTITY, quads, textures);
        return quads.at(2).bl;  // the face slot's alpha is c0
    };
    EXPECT_EQ(face().a, 0xc0);
    EXPECT_EQ(face().r, 0xc0);  // premultiplied

    // A holder at opacity 0 that does not pass it on leaves the skeleton visible.
    parent->setOpacity(0);
    EXPECT_EQ(face().a, 0xc0);

    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(face().a, 96);  // 128/255 x 192/255
    n->setOpacity(0);
    // The lists still hold the quads from before, so the check uses the returned number, which
    // counts what this call added. A fully transparent skeleton adds none.
    EXPECT_EQ(n->appendQuads(AffineTransform::IDENTITY, quads, textures), 0u);
    n->setOpacity(255);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 0));
    const Vertex v = face();
    // Red is full in the tint, so after premultiplying it equals the alpha of 96. Green and blue
    // are multiplied by 0.
    EXPECT_EQ(v.r, 96);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.b, 0);
    parent.reset();
}

TEST_F(SkeletonTest, BoundingBoxIsThePoseInTheParentSpace) {
    SkeletonAnimation* n = hero();
    n->setPosition(100, 50);
    n->setScale(2);
    const Rect box = n->getBoundingBox();
    // Setup pose: body from (-10, -10) to (30, 50); the head's face reaches
    // x 10 - 20 .. 10 + 20 (scaled 2) and y 70 + 10; the arm x 40 +- 5, y up to 60.
    EXPECT_NEAR(box.getMinX(), 100 + 2 * -10, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 50 + 2 * -10, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 100 + 2 * 45, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 50 + 2 * 80, 1e-3f);
}

TEST_F(SkeletonTest, DescribeNamesTheAnimationOnTrackZero) {
    SkeletonAnimation* n = hero();
    n->setAnimation(0, "idle", true);
    n->setAnimation(1, "wave", true);
    ValueMap out;
    n->describe(out);
    EXPECT_EQ(std::string(n->getClassName()), "SkeletonAnimation");
    // Track 1 plays "wave" on top, but the description names what track 0 plays.
    EXPECT_EQ(out["animation"].asString(), "idle");
}

}  // namespace
