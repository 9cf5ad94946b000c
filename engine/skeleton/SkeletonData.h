#pragma once
// SkeletonData: the setup of a skeleton, shared by every node that plays it.
//
// Read once from a skeleton JSON file and its atlas (SkeletonJson), then only
// read: bones in parent-first order, slots in drawing order with the region
// attachments of the default skin, and the animations. Distances (bone
// positions and lengths, translate keys, attachment offsets and sizes) are
// already multiplied by the scale the data was read at.
//
// Angles are degrees, counter-clockwise, y up, as in the files.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;  ///< index of the parent bone, always lower; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

/// A picture fixed to a slot's bone: its four corners in bone space and the
/// part of an atlas page they show.
struct RegionAttachment {
    std::string name;
    /// Corners in bone space, in Quad order: bottom left, bottom right, top left, top right.
    Vec2 corners[4];
    /// Texture coordinates of the same corners (0..1, rows top first).
    Vec2 uvs[4];
    Color4F color;
    /// The page texture, null when the region or its picture is missing (nothing is drawn).
    Texture* texture = nullptr;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    int attachment = -1;  ///< index into `attachments` shown in the setup pose, -1 for none
    /// The default skin's attachments for this slot.
    std::vector<RegionAttachment> attachments;

    int findAttachment(const std::string& attachmentName) const;
};

class SkeletonData {
public:
    std::string name;  ///< the JSON file it was read from, for log lines
    float width = 0, height = 0;  ///< the "skeleton" info's size, scaled; 0 when absent
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Animation> animations;
    /// Keeps the page textures alive.
    Atlas atlas;

    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const Animation* findAnimation(const std::string& animationName) const;

    /// The setup pose: every bone's local transform and every slot's state.
    Pose makeSetupPose() const;
};

}  // namespace eng
