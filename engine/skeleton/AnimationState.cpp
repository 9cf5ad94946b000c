/*
 * Plays animations on numbered tracks, moves through their queues and cross-fades from one entry
 * to the next. setAnimation and addAnimation create entries, begin makes one current, and an entry
 * that fades in holds the one it replaces through mixingFrom_, so nested fades form a chain.
 * update only advances times, ends fades and starts queued entries; apply then rebuilds the
 * skeleton's pose from the setup pose, so a frame calls update first and apply after it. On track
 * 0 the whole chain is posed and blended, while a higher track applies just its current entry,
 * weighted by its fade, over the tracks below.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {

const char* const kTag = "Skeleton";
// Fades nested deeper than this (replacements faster than their mixes) drop
// the oldest entry; it is all but faded out by then.
constexpr size_t kMaxFadeDepth = 8;

float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// to = from + (to - from) * alpha, rotations the short way round.
void blendPoses(const Pose& from, Pose& to, float alpha) {
    for (size_t i = 0; i < to.bones.size(); ++i) {
        const BoneLocal& a = from.bones[i];
        BoneLocal& b = to.bones[i];
        b.x = a.x + (b.x - a.x) * alpha;
        b.y = a.y + (b.y - a.y) * alpha;
        // Blending starts from a's angle: 170 to -170 at 0.5 gives 170 + 20 * 0.5 = 180.
        b.rotation = a.rotation + wrapDegrees(b.rotation - a.rotation) * alpha;
        b.scaleX = a.scaleX + (b.scaleX - a.scaleX) * alpha;
        b.scaleY = a.scaleY + (b.scaleY - a.scaleY) * alpha;
    }
    for (size_t i = 0; i < to.slots.size(); ++i) {
        const SlotState& a = from.slots[i];
        SlotState& b = to.slots[i];
        b.color = {a.color.r + (b.color.r - a.color.r) * alpha, a.color.g + (b.color.g - a.color.g) * alpha,
                   a.color.b + (b.color.b - a.color.b) * alpha, a.color.a + (b.color.a - a.color.a) * alpha};
        if (alpha < 0.5f) b.attachment = a.attachment;
    }
}

float mixAlpha(float mixTime, float mixDuration) {
    // A mix of no length counts as finished, which also avoids dividing by zero.
    return mixDuration > 0 ? std::clamp(mixTime / mixDuration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    // Only finite values from 0 up are stored, so the fade arithmetic in begin() and mixAlpha()
    // needs no checks of its own.
    if (!std::isfinite(duration) || duration < 0) {
        ENG_LOGW(kTag, "mix %s -> %s of %g s is not a duration; 0 used", from.c_str(), to.c_str(), double(duration));
        duration = 0;
    }
    // The key is an ordered pair: a mix from walk to run says nothing about run to walk.
    mixes_[{from, to}] = duration;
}

float AnimationState::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    // A stored 0 counts as found, so one pair can switch instantly even when the default mix is
    // longer.
    return it != mixes_.end() ? it->second : defaultMix_;
}

void AnimationState::setDefaultMix(float duration) {
    defaultMix_ = std::isfinite(duration) && duration > 0 ? duration : 0;
}

const Animation* AnimationState::findAnimation(const std::string& name) {
    const Animation* a = data_ ? data_->findAnimation(name) : nullptr;
    // The insert succeeds only the first time a name is missing, so a call repeated each frame
    // does not flood the log.
    if (!a && reported_.insert(name).second)
        ENG_LOGW(kTag, "%s has no animation \"%s\"; the track keeps what it plays",
                 data_ ? data_->name.c_str() : "an empty skeleton", name.c_str());
    return a;
}

bool AnimationState::checkTrack(int track, const char* what) {
    if (track >= 0 && track < MAX_TRACKS) return true;
    ENG_LOGW(kTag, "%s on track %d: tracks are 0 to %d; ignored", what, track, MAX_TRACKS - 1);
    return false;
}

TrackEntry* AnimationState::makeEntry(const Animation* animation, bool loop) {
    return createAutoreleased<TrackEntry>(data_, animation, loop);
}

void AnimationState::begin(Track& track, TrackEntry* entry, TrackEntry* from, float elapsed) {
    // `elapsed` is how far past its start the entry already is: 0 when it is set directly, the
    // overshoot when it comes from the queue. Its animation and its fade both start from there, so
    // frame length does not delay either one.
    entry->trackTime_ = elapsed;
    entry->mixTime_ = elapsed;
    entry->mixDuration_ = from ? getMix(from->getAnimationName(), entry->getAnimationName()) : 0;
    entry->mixingFrom_.reset();
    // A fade that would already be over is skipped: with a mix of 0.2 s and 0.3 s elapsed the
    // entry stands alone at once.
    if (from && entry->mixDuration_ > elapsed) {
        entry->mixingFrom_ = from;
        size_t depth = 1;
        for (TrackEntry* e = from; e->mixingFrom_; e = e->mixingFrom_.get())
            if (++depth >= kMaxFadeDepth) e->mixingFrom_.reset();
    }
    track.current = entry;  // may release the old current; `from` is held by the fade
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    if (!checkTrack(track, "setAnimation")) return nullptr;
    const Animation* animation = findAnimation(name);
    if (!animation) return nullptr;
    TrackEntry* entry = makeEntry(animation, loop);
    if (!entry) return nullptr;
    // Resizing can move the tracks, so the reference below is taken only afterwards.
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    Track& t = tracks_[size_t(track)];
    // The queued delays counted from entries that this call replaces, so they would mean nothing
    // for the new one.
    t.queue.clear();
    // Keeps the outgoing entry alive through begin(), which overwrites the track's own reference
    // to it.
    RefPtr<TrackEntry> from = t.current;
    begin(t, entry, from.get(), 0);
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!checkTrack(track, "addAnimation")) return nullptr;
    const Animation* animation = findAnimation(name);
    if (!animation) return nullptr;
    TrackEntry* entry = makeEntry(animation, loop);
    if (!entry) return nullptr;
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    Track& t = tracks_[size_t(track)];
    // The delay counts from the start of this entry, which will be the current one by the time
    // update() tests the delay. A queue is filled only behind a current entry, so no `last` means
    // the track is empty.
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        begin(t, entry, nullptr, 0);
        return entry;
    }
    if (!std::isfinite(delay)) delay = 0;
    // With a duration of 2 s, a delay of 0 gives 2 and -0.2 gives 1.8. A delay of -3 gives -1,
    // which the next line raises to 0, so the entry starts on the next update that advances time.
    if (delay <= 0) delay += last->getAnimation()->duration;
    entry->delay_ = std::max(delay, 0.0f);
    t.queue.push_back(entry);
    return entry;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current.get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    tracks_[size_t(track)].queue.clear();
    tracks_[size_t(track)].current.reset();
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Track& track : tracks_) {
        TrackEntry* cur = track.current.get();
        if (!cur) continue;
        // Outgoing entries advance too, so they keep moving while they fade out, and their own
        // unfinished fades go on.
        for (TrackEntry* e = cur; e; e = e->mixingFrom_.get()) {
            e->trackTime_ += dt;
            if (e->mixingFrom_) {
                e->mixTime_ += dt;
                // The outgoing entries below keep their times; they are dropped now.
                if (e->mixTime_ >= e->mixDuration_) e->mixingFrom_.reset();
            }
        }
        // A loop, because one long step can pass several queued entries. If the current entry
        // reaches 1.1 s and the next has a delay of 1.05, that one begins at 0.05 s, and this time
        // is then tested against the delay of the entry after it.
        while (!track.queue.empty() && cur->trackTime_ >= track.queue.front()->delay_) {
            RefPtr<TrackEntry> next = track.queue.front();
            track.queue.erase(track.queue.begin());
            // `cur` is still read for the overshoot and its name is needed for the mix, so this
            // reference holds it until begin() is done.
            RefPtr<TrackEntry> from = track.current;
            begin(track, next.get(), from.get(), cur->trackTime_ - next->delay_);
            cur = next.get();
        }
    }
}

void AnimationState::evaluate(const TrackEntry& entry, const Pose& setup, Pose& out, size_t depth) {
    if (entry.mixingFrom_) {
        // Each nested fade uses the next scratch pose. For A over B over C, B is built in
        // scratch_[0] and C in scratch_[1], so two fades need two poses. Resizing scratch_ during
        // the recursion would invalidate `from`.
        Pose& from = scratch_[depth];  // sized by apply() before any recursion
        evaluate(*entry.mixingFrom_, setup, from, depth + 1);
        // Both sides start from the full setup pose, so a bone keyed by only one of the two
        // animations blends to or from its setup value.
        out = setup;
        entry.animation_->apply(entry.getAnimationTime(), setup, out, 1.0f);
        blendPoses(from, out, mixAlpha(entry.mixTime_, entry.mixDuration_));
        return;
    }
    out = setup;
    entry.animation_->apply(entry.getAnimationTime(), setup, out, 1.0f);
}

void AnimationState::apply(Skeleton& skeleton) {
    Pose& pose = skeleton.getPose();
    const Pose& setup = skeleton.getSetupPose();
    // Starting over from the setup pose is what lets bones return there once no track keys them;
    // nothing carries over from the previous frame.
    pose = setup;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const TrackEntry* cur = tracks_[i].current.get();
        if (!cur) continue;
        if (i == 0) {
            size_t depth = 0;
            for (const TrackEntry* e = cur; e->mixingFrom_; e = e->mixingFrom_.get()) ++depth;
            if (scratch_.size() < depth) scratch_.resize(depth);
            evaluate(*cur, setup, pose, 0);
        } else {
            // The outgoing entry of a higher track is not posed; it matters here only as the sign
            // that a fade is running. Values the current entry does not key stay as the lower
            // tracks left them.
            const float alpha = cur->mixingFrom_ ? mixAlpha(cur->mixTime_, cur->mixDuration_) : 1.0f;
            cur->animation_->apply(cur->getAnimationTime(), setup, pose, alpha);
        }
    }
    // The tracks write local transforms only, so the world transforms are rebuilt once, after the
    // last track.
    skeleton.updateWorldTransforms();
}

}  // namespace eng
