/*
 * Runs per-frame updates and timers from two lists: updates_, sorted by priority, and timers_, in
 * the order of scheduling. While update() walks them, updating_ is set and nothing is erased:
 * unscheduling only marks entries dead, new update entries wait in pendingUpdates_, and new timers
 * go to the end of timers_. compact() then applies those changes, at the end of update() or at
 * once when no update is running. pausedTargets_ remembers the paused targets themselves, so an
 * entry scheduled later for one of them starts paused too.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

// elapsed counts towards delay while waitingForDelay is set, and towards interval afterwards.
// timesRun is compared before it is incremented, so a repeat of 2 ends the timer after its third
// call.
struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    double delay;
    unsigned repeat;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool waitingForDelay;
    bool paused;
    bool dead = false;
};

// Defined here, where Timer is a complete type; the header only declares it, and destroying a
// unique_ptr to it needs the full definition.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Keeps updates_ sorted by priority, then by order. With priorities 0, 0, 5 in the list, a new 0
// goes in just before the 5.
void Scheduler::insertUpdate(const UpdateEntry& entry) {
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    updates_.insert(pos, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    // Leaves at most one live entry per target. The new entry also gets a new order, so
    // rescheduling moves it behind others of equal priority.
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, nextOrder_++, paused || pausedTargets_.count(target) > 0, false};
    // Inserting during the walk would shift the entries after it, and one could run twice in the
    // same frame.
    if (updating_)
        pendingUpdates_.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto kill = [&](std::vector<UpdateEntry>& list) {
        for (auto& e : list)
            if (e.target == target) e.dead = true;
    };
    kill(updates_);
    kill(pendingUpdates_);
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    auto live = [&](const UpdateEntry& e) { return e.target == target && !e.dead; };
    return std::any_of(updates_.begin(), updates_.end(), live) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), live);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    // The old timer may be the one whose callback is running right now, so it
    // is only marked dead; a new timer takes the key.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    // With no delay the first call comes after one interval, not at once: interval 2 and delay 0
    // first fire at 2 seconds.
    timer->waitingForDelay = delay > 0;
    timer->paused = paused || pausedTargets_.count(target) > 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) t->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.dead = true;
    // The pause is forgotten as well, so a later object at the same address does not start out
    // paused.
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list) e.dead = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

// Clears the flag on all entries of the target, including those scheduled with paused set. A
// timer's elapsed time was kept, so it goes on from where it stopped.
void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

// Moves and frees entries, so it must not run while update() is walking the lists. A pending entry
// that died before its first run is dropped here.
void Scheduler::compact() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    for (const auto& e : pendingUpdates_)
        if (!e.dead) insertUpdate(e);
    pendingUpdates_.clear();
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indexing, not iterators: nothing is erased or inserted into updates_
    // while updating_ is set, but the loop must not hold references across calls.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        updates_[i].target->update(dt);
    }

    const size_t timerCount = timers_.size();  // timers added by callbacks wait for the next frame
    for (size_t i = 0; i < timerCount; ++i) {
        // A callback may grow timers_ and move its pointers, but the Timer itself stays where it
        // is and is not freed before compact().
        Timer* t = timers_[i].get();
        if (t->dead || t->paused) continue;
        t->elapsed += dt;
        if (t->waitingForDelay) {
            // The tolerance absorbs float error: three frames of 0.1f add up to slightly less than
            // a delay of 0.3f and would otherwise fire a frame late.
            if (t->elapsed + 1e-6 < t->delay) continue;
            float since = static_cast<float>(t->elapsed);
            // The excess counts towards the first interval. With a delay of 1 and frames of 0.4,
            // the callback gets 1.2 on the third frame and 0.2 is carried over.
            t->elapsed -= t->delay;
            t->waitingForDelay = false;
            t->callback(since);
            if (t->repeat != REPEAT_FOREVER && t->timesRun++ >= t->repeat) t->dead = true;
            continue;
        }
        // Handled apart from the loop below, where subtracting an interval of 0 would never end
        // it.
        if (t->interval <= 0) {
            float since = static_cast<float>(t->elapsed);
            t->elapsed = 0;
            t->callback(since);
            if (t->repeat != REPEAT_FOREVER && t->timesRun++ >= t->repeat) t->dead = true;
            continue;
        }
        // A long frame may owe several calls of a short interval.
        while (!t->dead && !t->paused && t->elapsed + 1e-6 >= t->interval) {
            // With an interval of 0.25, a frame of 0.6 makes two calls and leaves 0.1. The loop
            // tests dead and paused each time because the callback may have unscheduled or paused
            // its own timer.
            t->elapsed -= t->interval;
            t->callback(static_cast<float>(t->interval));
            if (t->repeat != REPEAT_FOREVER && t->timesRun++ >= t->repeat) t->dead = true;
        }
    }
    updating_ = false;
    compact();
}

}  // namespace eng
