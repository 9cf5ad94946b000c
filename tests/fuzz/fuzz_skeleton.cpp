// libFuzzer target for the skeleton player's readers: atlas text and skeleton
// JSON. Any bytes must parse or be refused without crashing; what parses must
// keep the promises the player relies on (indices in range, keys in time
// order), and must pose and measure without crashing at any time.
//
// Input: atlas text, a NUL byte, then skeleton JSON. Without a NUL the whole
// input is read both as an atlas and as JSON, the JSON against a fixed atlas
// that names the regions of the committed fixtures, so that the plain seed
// files (tests/data/skeleton, tests/data/gallery) reach attachment reading.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

const char* const kFixedAtlas =
    "fixed.png\nsize: 128,64\n"
    "body\n  xy: 0, 0\n  size: 20, 30\narm\n  rotate: true\n  xy: 20, 0\n  size: 20, 5\n"
    "face-open\n  xy: 30, 0\n  size: 16, 16\nface-closed\n  bounds: 46, 0, 8, 8\n  offsets: 4, 4, 16, 16\n"
    "hat\n  xy: 60, 0\n  size: 16, 8\nhead\n  xy: 80, 0\n  size: 20, 20\n";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

void checkAtlas(const eng::Atlas& atlas) {
    for (const eng::AtlasRegion& r : atlas.getRegions()) {
        if (r.page < 0 || static_cast<size_t>(r.page) >= atlas.getPages().size()) fail("region on no page");
    }
}

template <class Timeline>
void checkTimes(const Timeline& t, size_t values) {
    if (values != t.times.size()) fail("a timeline's values and times differ in number");
    for (size_t i = 1; i < t.times.size(); ++i) {
        if (!(t.times[i - 1] <= t.times[i])) fail("keys out of time order");
    }
}

void checkData(const eng::SkeletonData& data) {
    const int bones = static_cast<int>(data.bones.size()), slots = static_cast<int>(data.slots.size());
    for (int i = 0; i < bones; ++i) {
        const int parent = data.bones[size_t(i)].parent;
        if (parent < -1 || parent >= i) fail("a bone's parent is not an earlier bone");
    }
    for (const eng::SlotData& s : data.slots) {
        if (s.bone < 0 || s.bone >= bones) fail("a slot on no bone");
        if (s.attachment < -1 || s.attachment >= static_cast<int>(s.attachments.size())) fail("a slot shows no attachment");
    }
    for (const eng::Animation& a : data.animations) {
        for (const eng::BoneTimeline& t : a.boneTimelines) {
            if (t.bone < 0 || t.bone >= bones) fail("a timeline on no bone");
            checkTimes(t, t.xs.size());
        }
        for (const eng::SlotColorTimeline& t : a.colorTimelines) {
            if (t.slot < 0 || t.slot >= slots) fail("a colour timeline on no slot");
            checkTimes(t, t.colors.size());
        }
        for (const eng::SlotAttachmentTimeline& t : a.attachmentTimelines) {
            if (t.slot < 0 || t.slot >= slots) fail("an attachment timeline on no slot");
            checkTimes(t, t.attachments.size());
            for (int shown : t.attachments) {
                if (shown < -1 || shown >= static_cast<int>(data.slots[size_t(t.slot)].attachments.size())) {
                    fail("an attachment key names no attachment");
                }
            }
        }
    }
}

// Every animation (up to eight) at its start, middle and past its end, the
// last cross-fading into the next.
void play(const std::shared_ptr<eng::SkeletonData>& data) {
    eng::Skeleton skeleton(data);
    eng::AnimationState state(data);
    state.setDefaultMix(0.1f);
    eng::Rect bounds;
    const size_t count = std::min<size_t>(data->animations.size(), 8);
    for (size_t i = 0; i < count; ++i) {
        const eng::Animation& a = data->animations[i];
        state.setAnimation(0, a.name, i % 2 == 0);
        state.addAnimation(1, a.name, false, 0);
        const float step = std::isfinite(a.duration) && a.duration > 0 ? std::min(a.duration, 1e6f) / 2 : 0.5f;
        for (int k = 0; k < 3; ++k) {
            state.update(k == 0 ? 0 : step);
            state.apply(skeleton);
            skeleton.updateWorldTransforms();
            skeleton.getBounds(bounds);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        return true;
    }();
    (void)quiet;

    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const size_t nul = input.find('\0');
    eng::Atlas atlas;
    std::string json;
    if (nul == std::string::npos) {
        eng::Atlas whole;
        whole.parse(input, "fuzz.atlas");
        checkAtlas(whole);
        atlas.parse(kFixedAtlas, "fixed.atlas");
        json = input;
    } else {
        atlas.parse(input.substr(0, nul), "fuzz.atlas");
        checkAtlas(atlas);
        json = input.substr(nul + 1);
    }
    std::shared_ptr<eng::SkeletonData> data = eng::SkeletonJson::parse(json, std::move(atlas), 1.0f, "fuzz.json");
    if (!data) return 0;
    checkData(*data);
    play(data);
    return 0;
}
