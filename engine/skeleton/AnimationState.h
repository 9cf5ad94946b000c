#pragma once
// AnimationState: tracks of animations played on a skeleton, with queues and
// cross-fades.
//
// Each track plays one current entry and a queue of entries to follow it.
// Tracks are applied in index order over the setup pose; a higher track
// overrides what a lower one keys.
//
// Queueing: an entry added with addAnimation() begins `delay` seconds after
// the entry before it began (the current entry, or the last one queued). A
// delay of 0 or less counts from the end of that entry's animation (one pass
// when it loops): 0 begins right at its end, -0.2 a fifth of a second before.
//
// Mixing: when an entry replaces another (set, or reached in the queue) it
// fades in over the mix time set for the pair of names, else the default mix
// (0: an instant switch). During the fade the outgoing entry keeps playing and
// the pose is the blend of both: at half the mix time every bone stands half
// way between the two animations' poses (rotations the short way round), slot
// colours are half way, and attachments switch at the half. Tracks above 0
// fade in over whatever the tracks below them posed.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/TrackEntry.h"

namespace eng {

class AnimationState {
public:
    /// Track indices run from 0 to MAX_TRACKS - 1.
    static constexpr int MAX_TRACKS = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    /// Cross-fade time in seconds when `to` replaces `from` (names need not exist yet).
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void setDefaultMix(float duration);
    float getDefaultMix() const { return defaultMix_; }

    /// Plays `name` now on the track, replacing the current entry (with its
    /// mix) and dropping the queue. An unknown name or track logs once and
    /// leaves the track as it was; nullptr then.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` after the track's last entry (see the header comment for
    /// `delay`); on an empty track it plays at once. nullptr, with a log line
    /// once per name, for an unknown name or track.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    /// The current entry of the track, or nullptr.
    TrackEntry* getCurrent(int track) const;
    /// Empties the track; the bones it posed go back to the setup pose.
    void clearTrack(int track);
    void clearTracks();

    /// Advances every track by `dt` seconds, moving on through the queues.
    void update(float dt);
    /// Sets the skeleton's pose from the setup pose and every track, and
    /// updates its world transforms.
    void apply(Skeleton& skeleton);

private:
    struct Track {
        RefPtr<TrackEntry> current;
        std::vector<RefPtr<TrackEntry>> queue;
    };

    const Animation* findAnimation(const std::string& name);
    bool checkTrack(int track, const char* what);
    TrackEntry* makeEntry(const Animation* animation, bool loop);
    /// Makes `entry` current on `track`, fading in over `from` when a mix applies.
    void begin(Track& track, TrackEntry* entry, TrackEntry* from, float elapsed);
    /// The pose of `entry` and everything it fades in over, into `out`.
    void evaluate(const TrackEntry& entry, const Pose& setup, Pose& out, size_t depth);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float defaultMix_ = 0;
    std::set<std::string> reported_;
    std::vector<Pose> scratch_;  // one pose per fade level, kept between frames
};

}  // namespace eng
