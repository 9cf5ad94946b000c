/*
 * Samples keyframe timelines at a given time and moves a pose toward the sampled values by a
 * weight. Animation::apply finds the last key reached on a timeline with keyBefore, turns the
 * position between that key and its successor into a curved fraction with segmentFraction, and
 * interpolates the two keys by it. Bone results are then combined with the setup pose, while slot
 * colours and attachments are used as they stand. No state is kept between calls.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The last key whose time is not after `time`, or -1 before the first.
int keyBefore(const std::vector<float>& times, float time) {
    // upper_bound passes over keys equal to `time`, so of several keys at one time the last wins:
    // times 0, 1, 1, 2 at time 1 give key 2. An empty list gives -1, the same as a time before the
    // first key.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return int(it - times.begin()) - 1;
}

// An angle difference brought into [-180, 180).
float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up one turn:
    // -190 becomes -10, then 350, and returns 170.
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

float clampFraction(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// Key k's place between key k and key k + 1 at `time`, after the curve: 0 at k, 1 at k + 1.
template <class Timeline>
float segmentFraction(const Timeline& tl, int k, float time) {
    // Key k must have a successor, so apply() deals with the last key itself before it calls this.
    const float t0 = tl.times[size_t(k)], t1 = tl.times[size_t(k) + 1];
    const float span = t1 - t0;
    const float t = span > 0 ? clampFraction((time - t0) / span) : 1.0f;
    return tl.curves[size_t(k)].apply(t);
}

}  // namespace

float Curve::apply(float t) const {
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier:
            break;
    }
    // x(s) = 3(1-s)^2 s cx1 + 3(1-s) s^2 cx2 + s^3 rises from 0 to 1 (control x
    // values lie in [0, 1]), so bisection finds the s with x(s) = t; then y(s).
    auto bez = [](float s, float p1, float p2) {
        const float u = 1.0f - s;
        return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
    };
    float lo = 0, hi = 1, s = t;
    // Sixteen halvings narrow s to 1/65536 of the range, with a fixed cost per call.
    for (int i = 0; i < 16; ++i) {
        s = 0.5f * (lo + hi);
        if (bez(s, cx1, cx2) < t) lo = s;
        else hi = s;
    }
    return bez(s, cy1, cy2);
}

void Animation::apply(float time, const Pose& setup, Pose& pose, float alpha) const {
    time = std::clamp(time, 0.0f, duration);
    for (const BoneTimeline& tl : boneTimelines) {
        const int k = keyBefore(tl.times, time);
        if (k < 0) continue;  // before the first key: the pose keeps what it has
        // An empty timeline has already left through k < 0, so size() - 1 cannot wrap around here.
        const size_t last = tl.times.size() - 1;
        float x, y;
        if (size_t(k) >= last) {
            x = tl.xs[last];
            y = tl.ys[last];
        } else {
            const float f = segmentFraction(tl, k, time);
            const size_t i = size_t(k);
            if (tl.kind == BoneTimeline::Kind::Rotate) {
                // From 170 to -170 the wrapped difference is 20, so half way gives 180 instead of
                // swinging back through 0.
                x = tl.xs[i] + wrapDegrees(tl.xs[i + 1] - tl.xs[i]) * f;
                y = 0;
            } else {
                x = tl.xs[i] + (tl.xs[i + 1] - tl.xs[i]) * f;
                y = tl.ys[i] + (tl.ys[i + 1] - tl.ys[i]) * f;
            }
        }
        const BoneLocal& base = setup.bones[size_t(tl.bone)];
        BoneLocal& bone = pose.bones[size_t(tl.bone)];
        switch (tl.kind) {
            case BoneTimeline::Kind::Rotate: {
                const float target = base.rotation + x;
                // At full weight the target is stored as it is, so it may lie outside [-180, 180):
                // setup 170 plus key 30 gives 200.
                bone.rotation = alpha >= 1.0f ? target : bone.rotation + wrapDegrees(target - bone.rotation) * alpha;
                break;
            }
            case BoneTimeline::Kind::Translate:
                bone.x += (base.x + x - bone.x) * alpha;
                bone.y += (base.y + y - bone.y) * alpha;
                break;
            case BoneTimeline::Kind::Scale:
                bone.scaleX += (base.scaleX * x - bone.scaleX) * alpha;
                bone.scaleY += (base.scaleY * y - bone.scaleY) * alpha;
                break;
        }
    }
    for (const SlotColorTimeline& tl : colorTimelines) {
        const int k = keyBefore(tl.times, time);
        if (k < 0) continue;
        const size_t last = tl.times.size() - 1;
        Color4F c;
        if (size_t(k) >= last) {
            c = tl.colors[last];
        } else {
            const float f = segmentFraction(tl, k, time);
            const Color4F& a = tl.colors[size_t(k)];
            const Color4F& b = tl.colors[size_t(k) + 1];
            c = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
        }
        Color4F& s = pose.slots[size_t(tl.slot)].color;
        s = {s.r + (c.r - s.r) * alpha, s.g + (c.g - s.g) * alpha, s.b + (c.b - s.b) * alpha,
             s.a + (c.a - s.a) * alpha};
    }
    // An attachment index cannot be blended, so it switches at the same half-way point that
    // blendPoses in AnimationState.cpp uses.
    if (alpha >= 0.5f) {
        for (const SlotAttachmentTimeline& tl : attachmentTimelines) {
            const int k = keyBefore(tl.times, time);
            if (k < 0) continue;
            pose.slots[size_t(tl.slot)].attachment = tl.attachments[size_t(k)];
        }
    }
}

}  // namespace eng
