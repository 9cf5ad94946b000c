#pragma once
// Skeleton: one playing instance of SkeletonData: its current pose, the bones'
// world transforms, and the quads the pose draws.
//
// Space: "skeleton space" is the space of the node that shows the skeleton;
// the root bones are placed in it. A bone's world transform maps its own
// space into skeleton space:
//   world(bone) = world(parent) * T(x, y) * R(rotation) * S(scaleX, scaleY)
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton {
public:
    /// A skeleton of `data`; with none it is empty: no bones, draws nothing.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    const SkeletonData* getData() const { return data_.get(); }
    const std::shared_ptr<const SkeletonData>& getDataPtr() const { return data_; }

    const Pose& getSetupPose() const { return setup_; }
    /// The current pose; call updateWorldTransforms() after changing it.
    Pose& getPose() { return pose_; }
    const Pose& getPose() const { return pose_; }
    void setToSetupPose();
    void updateWorldTransforms();

    /// -1 when there is no such bone or slot.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    /// The bone's world transform as of the last updateWorldTransforms().
    const AffineTransform& getBoneWorldTransform(int bone) const { return world_[size_t(bone)]; }
    size_t getBoneCount() const { return world_.size(); }
    /// The attachment the slot shows in the current pose, or nullptr.
    const RegionAttachment* getSlotAttachment(int slot) const;

    /// Appends one quad per slot whose attachment has a texture and is not
    /// fully transparent, in slot order, mapped by `toTarget` from skeleton
    /// space. The colour is `tint` x slot colour x attachment colour,
    /// premultiplied; `textures` gets each quad's page texture. Returns the
    /// number of quads appended.
    size_t appendQuads(const AffineTransform& toTarget, const Color4F& tint, std::vector<Quad>& quads,
                       std::vector<Texture*>& textures) const;

    /// The box around every shown attachment in skeleton space; false (and
    /// `out` untouched) when nothing is shown.
    bool getBounds(Rect& out) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    Pose setup_;
    Pose pose_;
    std::vector<AffineTransform> world_;
};

}  // namespace eng
