/*
 * Finds parts of a skeleton by name with linear, case-sensitive scans, and builds the starting
 * pose. Where a name occurs twice the first entry wins.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

int SlotData::findAttachment(const std::string& attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return int(i);
    return -1;
}

int SkeletonData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

// The pointer leads into the animations vector, so it holds only while that vector is unchanged.
const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Entries keep the order of bones and slots, so one index serves both the data and the pose.
Pose SkeletonData::makeSetupPose() const {
    Pose pose;
    pose.bones.reserve(bones.size());
    for (const BoneData& b : bones) pose.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    pose.slots.reserve(slots.size());
    for (const SlotData& s : slots) pose.slots.push_back({s.color, s.attachment});
    return pose;
}

}  // namespace eng
