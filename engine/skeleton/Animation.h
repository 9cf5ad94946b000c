#pragma once
// Animation: named keyframe timelines over bones and slots, and the pose they
// produce at a time.
//
// A pose is every bone's local transform and every slot's colour and shown
// attachment. Bone keys are relative to the setup pose: a rotate key adds its
// angle to the setup rotation, a translate key adds to the setup position, a
// scale key multiplies the setup scale. Slot colour and attachment keys are
// absolute. Before a timeline's first key the setup value holds; after its
// last key, the last value. Between two keys the earlier key's curve
// interpolates; rotations turn the short way (at most 180 degrees per step).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace eng {

/// A bone's transform relative to its parent: translate, then rotate
/// (degrees, counter-clockwise), then scale.
struct BoneLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotState {
    Color4F color;
    int attachment = -1;  ///< index into the slot's attachments, -1 for none
};

struct Pose {
    std::vector<BoneLocal> bones;
    std::vector<SlotState> slots;
};

/// How the value moves from one key to the next.
struct Curve {
    enum class Type : uint8_t { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    /// Bezier control points in the unit square: (0,0), (cx1,cy1), (cx2,cy2), (1,1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    /// The fraction of the way to the next key at fraction `t` of the time between them.
    float apply(float t) const;
};

struct BoneTimeline {
    enum class Kind : uint8_t { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<float> times;  ///< ascending
    std::vector<float> xs;     ///< the angle for rotations
    std::vector<float> ys;     ///< unused for rotations
    std::vector<Curve> curves; ///< from each key to the next
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments;  ///< -1 hides the slot's attachment
};

class Animation {
public:
    std::string name;
    float duration = 0;  ///< the time of the last key of any timeline
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;

    /// Moves `pose` toward this animation's pose at `time` by `alpha` (1
    /// replaces every value the animation keys; 0.5 goes half way), leaving
    /// values it does not key as they are. `setup` gives the values keys are
    /// relative to. Attachments switch once alpha reaches 0.5. `time` is clamped
    /// to [0, duration]; loop it before calling.
    void apply(float time, const Pose& setup, Pose& pose, float alpha) const;
};

}  // namespace eng
