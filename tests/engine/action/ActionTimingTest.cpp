// Sequences, spawns and repeats across frame boundaries: leftover time carried
// over, instant actions run once, total durations exact, no drift.
#include <gtest/gtest.h>

#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

using namespace eng;
using tq::test::kFrame;

namespace {

// Steps the action manager by hand, with many 1/60 s frames or a few long ones, so the time an
// action has seen is known at each check.
class ActionTiming : public tq::test::ActionFixture {
protected:
    /// Steps `count` frames of dt; returns the frames (1-based) in which `calls` grew.
    std::vector<int> framesWithCalls(int count, const int& calls, float dt = kFrame) {
        std::vector<int> hits;
        for (int frame = 1; frame <= count; ++frame) {
            int before = calls;
            manager().update(dt);
            // One entry per call, so a callback that runs twice in one frame lists that frame
            // twice and fails the comparison. `calls` refers to the counter that the test's lambda
            // raises during update.
            for (int i = before; i < calls; ++i) hits.push_back(frame);
        }
        return hits;
    }
};

TEST_F(ActionTiming, DelayThenCallFiresInTheFrameThatReachesTheDelay) {
    // Durations the game uses, in 1/60 s frames: the call comes in frame
    // round(delay * 60), never one late because 0.1 is not exact as a float.
    const struct {
        // 0.09f * 7 is 0.63 s or 37.8 frames, so its call belongs to frame 38; the other delays
        // are whole numbers of frames.
        float delay;
        int frame;
    } cases[] = {{0.5f, 30}, {0.1f, 6}, {0.3f, 18}, {0.7f, 42}, {1.4f, 84}, {0.09f * 7, 38}, {2.4f, 144}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* node = runningNode();
        int calls = 0;
        node->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { ++calls; })));
        // Stepping 30 frames past the expected one catches a late or second call as well as an
        // early one.
        EXPECT_EQ(framesWithCalls(c.frame + 30, calls), std::vector<int>{c.frame});
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTiming, LeftoverTimeFlowsIntoTheNextAction) {
    Node* node = runningNode({0, 0});
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(1, {60, 0}), ScaleTo::create(0.5f, 2)));
    frames(2, 0.2f);
    EXPECT_EQ(calls, 0);
    frames(1, 0.2f);  // 0.6 s: the call, then 0.1 s of the move
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4f);
    frames(5, 0.2f);  // 1.6 s: the move is over and the scale 0.1 s in
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4f);
    // The delay and the move take 1.5 s together, so 0.1 s of the scale's 0.5 s has passed: a
    // fifth of the way from 1 to 2 is 1.2.
    EXPECT_NEAR(node->getScale(), 1.2f, 1e-4f);
    frames(2, 0.2f);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OneLongFrameRunsEveryStepOnceAndInOrder) {
    Node* node = runningNode({0, 0});
    std::vector<int> order;
    float xAtCall = -1;
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), MoveTo::create(0.3f, {50, 0}),
                                     CallFunc::create([&] {
                                         order.push_back(2);
                                         xAtCall = node->getPositionX();
                                     }),
                                     DelayTime::create(0), CallFunc::create([&] { order.push_back(3); }),
                                     MoveTo::create(0.3f, {80, 0})));
    // The steps last 0.6 s together, so this single update has to finish both moves and run all
    // three calls.
    manager().update(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(xAtCall, 50) << "a step ends exactly before the next begins";
    EXPECT_EQ(node->getPositionX(), 80);
    frames(5);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(ActionTiming, SequenceLastsTheSumOfItsSteps) {
    // The garage car's tilt for a 1.4 s drive: 0.1 + 0.2 + 0.2 + 0.6 + 0.1 + 0.1.
    Node* car = runningNode();
    // The steps add up to 1.3 s, or 78 frames. The checks fall on step borders: frame 6 ends the
    // first tilt, frame 30 the return to 0, frame 72 the opposite tilt.
    car->runAction(Sequence::create(RotateTo::create(0.1f, -0.5f), DelayTime::create(0.2f),
                                    RotateTo::create(0.2f, 0), DelayTime::create(0.6f),
                                    RotateTo::create(0.1f, 0.5f), RotateTo::create(0.1f, 0)));
    frames(6);
    EXPECT_NEAR(car->getRotation(), -0.5f, 1e-5f);
    frames(24);  // 0.5 s
    EXPECT_NEAR(car->getRotation(), 0, 1e-5f);
    frames(42);  // 1.2 s
    EXPECT_NEAR(car->getRotation(), 0.5f, 1e-5f);
    // Frame 77 is one short of the total and must leave the sequence running; frame 78 must end
    // it.
    frames(5);
    EXPECT_EQ(car->getNumberOfRunningActions(), 1u);
    frames(1);  // 1.3 s
    EXPECT_NEAR(car->getRotation(), 0, 1e-5f);
    EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnRunsTogetherAndEndsWithTheLongest) {
    Node* node = runningNode({0, 0});
    int calls = 0;
    // The garage's wheel cap: turn once while scaling back to 1.
    node->setScale(2);
    node->runAction(Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.25f, 1),
                                  CallFunc::create([&] { ++calls; })));
    // An eighth of a second is a quarter of the turn, 90 degrees, and half of the scale from 2 to
    // 1.
    manager().update(0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4f);
    manager().update(0.25f);
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_NEAR(node->getRotation(), 270, 1e-3f);
    // 0.625 s overshoots the 0.5 s turn, which has to stop at 360 and not run on to 450.
    manager().update(0.25f);
    EXPECT_EQ(node->getRotation(), 360);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRestartsRelativeActionsAndCarriesTime) {
    Node* node = runningNode();
    node->runAction(Repeat::create(RotateBy::create(0.3f, 90), 4));
    // 0.5 s is one round of 0.3 s plus 0.2 s of the second: 90 + 90 * 2/3 = 150. The second round
    // adds to the rotation the first one left.
    manager().update(0.5f);
    EXPECT_NEAR(node->getRotation(), 150, 1e-3f) << "one turn done, 0.2 s into the next";
    manager().update(0.7f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3f);

    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    manager().update(kFrame);
    EXPECT_EQ(calls, 3) << "instant repeats all run at once";

    calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5));
    EXPECT_EQ(framesWithCalls(40, calls), (std::vector<int>{6, 12, 18, 24, 30}));
}

TEST_F(ActionTiming, RepeatForeverKeepsTheOverflowWhenItWraps) {
    Node* node = runningNode();
    int calls = 0;
    // Frame 3, at 0.3 s, is the first past 0.25 s. The 0.05 s left over goes to the second round,
    // so the third call comes in frame 5, at 0.5 s.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.25f))));
    // Cycles start at 0, 0.25, 0.5, 0.75 and 1.0 s; 0.1 s frames reach them in
    // frames 1, 3, 5, 8 and 10. Dropping the overflow would give 1, 4, 7, 10.
    EXPECT_EQ(framesWithCalls(10, calls, 0.1f), (std::vector<int>{1, 3, 5, 8, 10}));
}

TEST_F(ActionTiming, RepeatForeverDoesNotDriftOverMinutes) {
    Node* node = runningNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.4f), CallFunc::create([&] { ++calls; }))));
    Node* fan = runningNode();
    fan->runAction(RepeatForever::create(RotateBy::create(1, -190)));
    frames(60 * 60 * 10);  // ten minutes
    EXPECT_EQ(calls, 428);  // 600 / 1.4 = 428.6
    // The rotation may hold many whole turns, so remainder folds the difference into -180 to 180
    // first. At 190 degrees per second, 0.05 degrees is about 0.26 ms of drift in 36000 frames.
    EXPECT_NEAR(std::remainder(fan->getRotation() - (-190.0f * 600), 360.0f), 0, 0.05f);

    // The pumpkin flicker: seven steps, one cycle of 3.9 s, for ever.
    Node* lit = runningNode();
    int cycles = 0;
    auto wait = [](float s) { return DelayTime::create(s); };
    lit->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { ++cycles; }), Hide::create(), wait(0.2f), Show::create(), wait(0.2f), Hide::create(),
        wait(0.3f), Show::create(), wait(0.3f), Hide::create(), wait(0.5f), Show::create(), wait(1.2f), Hide::create(),
        wait(1.2f))));
    // 20 cycles of 3.9 s are 4680 frames; stop one short. The counter rises at the start of a
    // cycle, so it still reads 20 at the end of the twentieth.
    frames(int(3.9 * 60 * 20) - 1);
    EXPECT_EQ(cycles, 20);
    frames(1);
    EXPECT_EQ(cycles, 21) << "the 21st cycle starts at exactly 78 s";
    EXPECT_FALSE(lit->isVisible());
}

TEST_F(ActionTiming, ZeroLengthActions) {
    Node* node = runningNode({0, 0});
    // An empty sequence has no step to run and must still end, here beside a move without a
    // duration, whose whole offset arrives in the first update.
    node->runAction(Sequence::create());
    node->runAction(MoveBy::create(0, {5, 0}));
    manager().update(kFrame);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int calls = 0;
    // A round of length zero uses up none of the frame's time, so repeating for as long as time is
    // left would not return. The repeat has to stop after one round per update.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(3);
    EXPECT_EQ(calls, 3) << "once per frame, not for ever within one";
}

TEST_F(ActionTiming, EasedSequencePassesEasedTimeToItsSteps) {
    Node* node = runningNode({0, 0});
    node->runAction(EaseIn::create(Sequence::create(MoveTo::create(1, {100, 0}), MoveTo::create(1, {100, 100})), 2));
    manager().update(1);  // eased 0.25 of 2 s: half-way through the first move
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    manager().update(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

}  // namespace
