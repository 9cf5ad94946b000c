/*
 * Drives a local Scheduler by hand with chosen frame lengths and checks which callbacks run, in
 * what order and how often. It covers both kinds of entry: update() calls on nodes, ordered by
 * priority, and keyed timers that belong to a target address. The callbacks write to local logs
 * and counters, and some change the schedule while it is being run. No scene is run, so a pause
 * comes from the scheduler calls alone.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

class SchedulerTest : public tq::test::DirectorFixture {};

// Logs its name on update() and runs an optional hook.
class Updater : public Node {
  public:
    static Updater* create(std::string name, std::vector<std::string>* log) {
        auto* n = createAutoreleased<Updater>();
        n->setName(std::move(name));
        n->log = log;
        return n;
    }
    // The name is logged before the hook runs, so the log shows this call even when the hook
    // unschedules the node.
    void update(float) override {
        log->push_back(getName());
        if (hook) hook();
    }
    std::vector<std::string>* log = nullptr;
    std::function<void()> hook;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenScheduleOrder) {
    Scheduler s;
    std::vector<std::string> log;
    RefPtr<Updater> a(Updater::create("a", &log)), b(Updater::create("b", &log)),
        c(Updater::create("c", &log));
    s.scheduleUpdate(a, 0, false);
    s.scheduleUpdate(b, -1, false);
    s.scheduleUpdate(c, 0, false);
    s.update(0.1f);
    // The lower priority runs first. Nodes "a" and "c" share priority 0 and keep the order in
    // which they were scheduled.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));

    log.clear();
    s.scheduleUpdate(b, 5, false);  // rescheduling changes the priority
    s.update(0.1f);
    // Scheduling "b" again moves its one entry from -1 to 5 and does not add a second, so it is
    // logged once.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SchedulerTest, ChangesDuringUpdateTakeEffectSafely) {
    Scheduler s;
    std::vector<std::string> log;
    RefPtr<Updater> a(Updater::create("a", &log)), b(Updater::create("b", &log)),
        late(Updater::create("late", &log));
    a->hook = [&] {
        s.unscheduleUpdate(b);               // removed: does not run this frame
        s.scheduleUpdate(late, -10, false);  // added: first runs next frame
        s.unscheduleUpdate(a);               // itself
        a->hook = nullptr;
    };
    s.scheduleUpdate(a, 0, false);
    s.scheduleUpdate(b, 1, false);
    s.update(0.1f);
    // The hook takes "b" out before its turn in the same frame, while "late" waits although -10
    // would put it ahead of "a".
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

TEST_F(SchedulerTest, TimersHonourIntervalDelayAndRepeat) {
    Scheduler s;
    // A target is just an address that groups timers and their keys, so a plain int will do. The
    // same key on another target would be another timer.
    int target = 0;
    std::vector<int> everyHalf, twoRepeats, delayed, once;
    int frame = 0;
    s.schedule([&](float) { everyHalf.push_back(frame); }, &target, 0.5f, Scheduler::REPEAT_FOREVER, 0, false,
               "half");
    s.schedule([&](float) { twoRepeats.push_back(frame); }, &target, 0.25f, 2, 0, false, "repeat");
    s.schedule([&](float) { delayed.push_back(frame); }, &target, 0.5f, Scheduler::REPEAT_FOREVER, 1.0f,
               false, "delay");
    s.schedule([&](float) { once.push_back(frame); }, &target, 0, 0, 0.75f, false, "once");
    // Steps of 0.25 are exact in binary, so the sums hit the intervals without drift. The
    // half-second timer is due on frames 2, 4, 6 and 8. The delayed one waits 1.0 s, which is
    // frame 4, and then repeats every second frame. The one-shot is due at 0.75 s, which is frame
    // 3, and then removes itself.
    for (frame = 1; frame <= 8; ++frame) s.update(0.25f);
    EXPECT_EQ(everyHalf, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(twoRepeats, (std::vector<int>{1, 2, 3}));  // repeat 2: three calls in all
    EXPECT_EQ(delayed, (std::vector<int>{4, 6, 8}));
    EXPECT_EQ(once, (std::vector<int>{3}));
    EXPECT_FALSE(s.isScheduled("once", &target));
    EXPECT_TRUE(s.isScheduled("half", &target));
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndLongFramesCatchUp) {
    Scheduler s;
    int target = 0;
    std::vector<float> everyFrame;
    int tenths = 0;
    s.schedule([&](float dt) { everyFrame.push_back(dt); }, &target, 0, Scheduler::REPEAT_FOREVER, 0, false,
               "f");
    s.schedule([&](float) { ++tenths; }, &target, 0.1f, Scheduler::REPEAT_FOREVER, 0, false, "t");
    // Three whole tenths fit into 0.35 s, so the timer is called three times in this one frame.
    // The 0.05 s left over is carried and makes the fourth call with the next frame.
    s.update(0.35f);
    s.update(0.05f);
    // An interval of zero means one call per frame with that frame's full length, however long it
    // is.
    EXPECT_EQ(everyFrame, (std::vector<float>{0.35f, 0.05f}));
    EXPECT_EQ(tenths, 4);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleOrReplaceThemselves) {
    Scheduler s;
    int target = 0;
    int calls = 0, replacementCalls = 0;
    s.schedule(
        [&](float) {
            ++calls;
            // Replacing the running callback under its own key must not destroy it mid-call.
            s.schedule([&](float) { ++replacementCalls; }, &target, 0, Scheduler::REPEAT_FOREVER, 0, false,
                       "k");
            s.schedule([&](float) { s.unschedule("self", &target); }, &target, 0, Scheduler::REPEAT_FOREVER,
                       0, false, "self");
        },
        &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    s.update(0.1f);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(calls, 1);
    // The replacement does not run in the frame that created it, so three frames give one call of
    // the first callback and two of the second.
    EXPECT_EQ(replacementCalls, 2);
    EXPECT_FALSE(s.isScheduled("self", &target));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndResume) {
    Scheduler s;
    int target = 0;
    int calls = 0;
    std::vector<std::string> log;
    RefPtr<Updater> u(Updater::create("u", &log));
    s.schedule([&](float) { ++calls; }, &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    s.scheduleUpdate(u, 0, false);
    // Pausing works per target, so the timer's address and the node are paused and resumed
    // separately.
    s.pauseTarget(&target);
    s.pauseTarget(u.get());
    s.update(0.1f);
    // Scheduled while paused: stays paused.
    s.schedule([&](float) { ++calls; }, &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "k2");
    s.update(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.empty());
    s.resumeTarget(&target);
    s.resumeTarget(u.get());
    s.update(0.1f);
    // Both timers run in the first frame after the resume, once each. The two frames spent paused
    // are not made up for.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.size(), 1u);

    // Removes both keys of the target in one call, so the count stays at 2.
    s.unscheduleAllForTarget(&target);
    s.update(0.1f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
