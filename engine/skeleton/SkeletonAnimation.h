#pragma once
// SkeletonAnimation: a node that shows and plays a skeleton.
//
// The skeleton's origin is the node's origin (its content size stays zero, so
// the anchor has no effect); bones and attachments are placed from there.
// The node advances its tracks once per frame (update is scheduled when it is
// made) and draws one quad per shown attachment, in slot order, through the
// renderer; slots sharing an atlas page batch into one draw call.
//
// The displayed opacity and colour of the node multiply every slot's colour,
// so fading or tinting the node (or a parent that cascades) fades the whole
// skeleton.
//
// A missing or damaged file gives an empty node (one log line): it plays
// nothing, draws nothing, and every call on it is safe.
//
// Typical use:
//   auto* hero = SkeletonAnimation::createWithJsonFile("spine/h/h.json", "spine/h/h.atlas", 0.5f);
//   hero->setMix("Stop", "Wave", 0.2f);
//   hero->setAnimation(0, "Wave", false);
//   hero->addAnimation(0, "Stop", true, 0);  // when "Wave" ends
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

class SkeletonAnimation : public Node {
public:
    /// Reads the skeleton JSON and atlas files (resource names or full
    /// paths); `scale` multiplies bone positions and attachment sizes.
    /// Always returns a node; it is empty when the JSON could not be read.
    /// The files are read once: later nodes from the same files at the same
    /// scale share the data (see SkeletonDataCache).
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas,
                                                 float scale = 1.0f);
    /// Forgets the data read so far; the next createWithJsonFile reads the
    /// files again. Nodes keep what they have. Director::purgeCachedData() does
    /// this too.
    static void purgeSkeletonDataCache();
    /// A node playing data already read (shared between nodes).
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

    bool init() override;

    /// Adds "animation": the current animation's name on track 0 ("" when none).
    void describe(ValueMap& out) const override;
    /// Every page of its atlas.
    void appendOwnTextures(std::vector<Texture*>& out) const override;

    /// True when no skeleton was loaded.
    bool isEmpty() const { return skeleton_.getData() == nullptr; }

    // --- playing ---------------------------------------------------------------
    /// See AnimationState: set now, or queue after the track's last entry.
    /// An unknown name logs once and leaves the track as it was (nullptr).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return state_.getCurrent(track); }
    /// The name of the track's current animation, "" when the track is empty.
    std::string getCurrentAnimationName(int track = 0) const;
    void setMix(const std::string& from, const std::string& to, float duration) { state_.setMix(from, to, duration); }
    void setDefaultMix(float duration) { state_.setDefaultMix(duration); }
    void clearTracks();
    void clearTrack(int track = 0);
    /// Speed of every track: 2 plays twice as fast; 0 holds the pose.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    /// Advances the tracks by dt (times the time scale) and poses the skeleton.
    void update(float dt) override;

    // --- pose and drawing --------------------------------------------------------
    /// The skeleton in its current pose (bone world transforms in node space).
    const Skeleton& getSkeleton() const;
    AnimationState& getState() { return state_; }

    /// The box around the shown attachments of the current pose, in the
    /// parent's space; a zero-sized box at the position when nothing is shown.
    Rect getBoundingBox() const override;

    /// The quads draw() sends for `transform` (node space to the target),
    /// tinted by the displayed colour and opacity; `textures` gets each quad's
    /// page. What a test or tool can read without a GL context.
    size_t appendQuads(const AffineTransform& transform, std::vector<Quad>& quads,
                       std::vector<Texture*>& textures) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    SkeletonAnimation() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

private:
    void setData(std::shared_ptr<const SkeletonData> data);
    void ensurePose() const;

    mutable Skeleton skeleton_;
    mutable AnimationState state_;
    mutable bool poseDirty_ = true;
    float timeScale_ = 1.0f;
    // Reused by draw() so a steady frame allocates nothing.
    std::vector<Quad> quads_;
    std::vector<Texture*> textures_;
};

}  // namespace eng
