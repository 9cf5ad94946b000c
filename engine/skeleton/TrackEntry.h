#pragma once
// TrackEntry: one animation set or queued on a track of an AnimationState.
//
// Returned by setAnimation() and addAnimation() to read how the entry plays.
// The state holds it while it is current, queued or fading out; retain it
// (RefPtr) to read it longer. It keeps its skeleton's data alive, so its
// name stays readable after the node is gone.
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class TrackEntry : public Ref {
public:
    const std::string& getAnimationName() const { return animation_->name; }
    const Animation* getAnimation() const { return animation_; }
    bool getLoop() const { return loop_; }
    /// Seconds after the previous entry began at which this one begins.
    float getDelay() const { return delay_; }
    /// Seconds since this entry became current (0 while queued).
    float getTrackTime() const { return trackTime_; }
    /// The time within the animation: wrapped when looping, else held at its end.
    float getAnimationTime() const {
        const float d = animation_->duration;
        if (d <= 0) return 0;
        return loop_ ? std::fmod(trackTime_, d) : std::fmin(trackTime_, d);
    }
    /// The cross-fade time from the entry it replaced.
    float getMixDuration() const { return mixDuration_; }
    /// True once a non-looping entry has played to its end.
    bool isComplete() const { return !loop_ && trackTime_ >= animation_->duration; }

    bool init(std::shared_ptr<const SkeletonData> data, const Animation* animation, bool loop) {
        data_ = std::move(data);
        animation_ = animation;
        loop_ = loop;
        return animation_ != nullptr;
    }

private:
    friend class AnimationState;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TrackEntry() = default;

    std::shared_ptr<const SkeletonData> data_;
    const Animation* animation_ = nullptr;
    bool loop_ = false;
    float delay_ = 0;
    float trackTime_ = 0;
    float mixTime_ = 0, mixDuration_ = 0;
    /// The entry this one fades in over while mixTime_ < mixDuration_.
    RefPtr<TrackEntry> mixingFrom_;
};

}  // namespace eng
