#pragma once
// Scheduler: the per-frame and timed callbacks of the scene graph.
//
// Two kinds of entries, both keyed by a target (usually a Node):
// - update entries call target->update(dt) once per frame, lower priority
//   first, ties in the order they were scheduled;
// - timers call a callback under a string key every `interval` seconds
//   (0: every frame), after an optional delay, a given number of times.
// A paused target's entries do not run. Scheduling and unscheduling from
// inside a callback is safe: an entry added during update() first runs on
// the next frame, an entry removed during update() does not run again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    /// Repeat count of a timer that runs until unscheduled.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls target->update(dt) every frame. Scheduling again changes the priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    /// Runs `callback` after `delay` seconds, then every `interval` seconds,
    /// `repeat` + 1 times in all (REPEAT_FOREVER: until unscheduled). The
    /// callback receives the time since its previous call. Scheduling an
    /// existing key of the target replaces it.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    /// Removes the target's timers and its update entry.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Runs one frame of dt seconds: update entries first, then timers.
    void update(float dt);

  private:
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        bool paused;
        bool dead;
    };
    struct Timer;

    void insertUpdate(const UpdateEntry& entry);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_set<const void*> pausedTargets_;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace eng
