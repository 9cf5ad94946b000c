// The action manager: tags, order, pausing, and changes made while a step runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "AllocationCounter.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"

using namespace eng;
using tq::test::kFrame;

namespace {

// Adds log capture to the shared fixture: a test that expects complaints calls captureLog() first
// and then compares the size of `logged`, so it has to account for each warning its own calls
// cause.
class ActionManagerTest : public tq::test::ActionFixture {
protected:
    // The sink lambda holds `this`, so it is replaced with an empty one before the fixture goes
    // away. Left in place, a warning from a later test would write into a destroyed vector.
    void TearDown() override {
        Log::setSink({});
        ActionFixture::TearDown();
    }
    /// Captures error and warning lines from now on.
    void captureLog() {
        Log::setSink([this](LogLevel level, const std::string&, const std::string& message) {
            if (level >= LogLevel::Warning) logged.push_back(message);
        });
    }
    std::vector<std::string> logged;
};

/// A node that reports its destruction.
class Watched : public Node {
public:
    // `destroyed` must outlive the node, since the destructor writes through it. The autorelease
    // pool also holds the new node, so a test has to clear the pool before it can expect the last
    // owner's release to destroy it.
    static Watched* create(bool* destroyed) {
        Watched* node = createAutoreleased<Watched>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~Watched() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

// Returns the argument so that tagging fits inside a runAction() call. The result is a plain
// Action*, so a caller that still needs the derived type keeps its own pointer.
Action* tagged(Action* action, int tag) {
    action->setTag(tag);
    return action;
}

TEST_F(ActionManagerTest, TagsFindStopAndCount) {
    Node* node = runningNode();
    Action* first = node->runAction(tagged(DelayTime::create(5), 2));
    Action* second = node->runAction(tagged(DelayTime::create(5), 2));
    node->runAction(tagged(DelayTime::create(5), 1));
    node->runAction(DelayTime::create(5));
    Node* other = runningNode();
    other->runAction(tagged(DelayTime::create(5), 2));

    // Two actions tagged 2, one tagged 1 and one untagged make 4 on this node; the one on `other`
    // brings the manager's total to 5.
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 5u);
    EXPECT_EQ(node->getActionByTag(2), first) << "the first with the tag";
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // An untagged action is running here, yet looking up INVALID_TAG must not return it: that
    // value means "no tag" and is not a tag to search for.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);

    node->stopActionByTag(2);
    EXPECT_EQ(first->getTarget(), nullptr) << "a stopped action lets go of its node";
    EXPECT_EQ(node->getActionByTag(2), second);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    node->runAction(tagged(DelayTime::create(5), 2));
    // The node now holds `second`, the newly added action, the one tagged 1 and the untagged one.
    // Removing both 2s leaves 2, where stopActionByTag would have left 3.
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u) << "tags are per node";

    node->stopAction(node->getActionByTag(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 1u);
    manager().removeAllActions();
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TaggedActionIsFoundUntilTheFrameItEnds) {
    // The garage tells a drive under way by its tagged move.
    Node* background = runningNode({0, 0});
    background->runAction(tagged(EaseInOut::create(MoveTo::create(0.5f, {-100, 0}), 3), 9));
    // 0.5 s is 30 frames of 1/60 s, so the action is still listed after 29. The 30th step both
    // finishes the move and drops the action, with no extra frame in between.
    frames(29);
    EXPECT_NE(background->getActionByTag(9), nullptr);
    frames(1);
    EXPECT_EQ(background->getActionByTag(9), nullptr);
    // Compared exactly: the last step must land on the target itself, without rounding left over
    // from the easing.
    EXPECT_EQ(background->getPositionX(), -100);
}

TEST_F(ActionManagerTest, StepsInTheOrderActionsWereAdded) {
    std::vector<std::string> order;
    auto note = [&order](const char* what) { return CallFunc::create([&order, what] { order.push_back(what); }); };
    Node* a = runningNode();
    Node* b = runningNode();
    a->runAction(note("a1"));
    b->runAction(note("b1"));
    a->runAction(note("a2"));
    b->runAction(note("b2"));
    frames(1);
    // Steps are grouped by node, in the order the nodes got their first action, and by age within
    // a node. That is why a2 comes before b1 although it was added after it.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}

TEST_F(ActionManagerTest, PausedNodesDoNotStep) {
    Node* node = Node::create();  // not on screen: what it runs waits
    node->setPosition(0, 0);
    // The node has not entered, so its action is added paused and the 30 frames that follow must
    // not use up any of its one second.
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    node->onEnter();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    node->resume();
    frames(30);
    // The two pauses cost no progress: 30 frames before pause() and 30 after resume() add up to
    // the full second, so the move ends at exactly 60.
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, StoppingDuringAStep) {
    Node* node = runningNode({0, 0});
    int after = 0;
    // A call that stops every action of its node, its own sequence included:
    // nothing later in the sequence runs and the later action is not stepped.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A call that stops an action added before it, and one added after it.
    Action* earlier = node->runAction(MoveBy::create(1, {60, 0}));
    // Captured by reference because the action does not exist yet when the lambda is built. It is
    // filled in below, before the frame that runs the call.
    Action* later = nullptr;
    node->runAction(CallFunc::create([&] {
        node->stopAction(earlier);
        node->stopAction(later);
    }));
    later = node->runAction(RotateBy::create(1, 90));
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f) << "the earlier one had its step";
    EXPECT_EQ(node->getRotation(), 0) << "the later one never stepped";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    // Held by a RefPtr because clearing the pool below would otherwise release the parent as well.
    RefPtr<Node> parent(runningNode());
    bool destroyed = false;
    int after = 0;
    Watched* coin = Watched::create(&destroyed);
    parent->addChild(coin);
    coin->runAction(Sequence::create(JumpTo::create(0.1f, {100, 0}, -20, 1), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })));
    // This one would never end by itself, so the manager's count can reach zero only if removing
    // the coin also takes away its other actions.
    coin->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    AutoreleasePool::getInstance().clear();  // the parent now owns the coin alone
    // The 0.1 s jump fills 6 frames, and the instant RemoveSelf runs in the same step that ends
    // it.
    frames(6);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    // Two more frames step the manager after the node is gone, which would expose an entry still
    // pointing at it.
    frames(2);

    // Without cleanup the sequence goes on after the removal has dropped the
    // node's last reference: the node must outlive that step.
    destroyed = false;
    Watched* loose = Watched::create(&destroyed);
    parent->addChild(loose);
    loose->runAction(Sequence::create(RemoveSelf::create(false), MoveBy::create(1, {5, 0})));
    AutoreleasePool::getInstance().clear();
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, NodeDestroyedByAnotherNodesStep) {
    RefPtr<Node> parent(runningNode());
    bool destroyed = false;
    Watched* victim = Watched::create(&destroyed);
    parent->addChild(victim);
    Node* killer = runningNode();
    parent->addChild(killer);
    // The killer's action comes first in the frame, the victim's later.
    killer->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([victim] { victim->removeFromParent(); })));
    // Each part lasts 0.01 s, less than a frame of about 0.0167 s, so one step can cross from part
    // to part and into the next round.
    victim->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.01f), MoveBy::create(0.01f, {1, 0}))));
    victim->runAction(ScaleTo::create(5, 2));
    AutoreleasePool::getInstance().clear();
    // The killer's 0.05 s delay is 3 frames; the remaining ones run with the victim already
    // destroyed.
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, NodeReleasedWhileItsActionRuns) {
    bool destroyed = false;
    RefPtr<Watched> node(Watched::create(&destroyed));
    node->onEnter();
    // The extra reference keeps the action alive past its node, so that its cleared target can
    // still be read after the reset.
    RefPtr<Action> action(node->runAction(RepeatForever::create(RotateBy::create(1, 90))));
    AutoreleasePool::getInstance().clear();
    frames(2);
    node.reset();  // the destructor takes its actions with it
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    frames(2);

    // A node made later, maybe at the same address, starts with a clean slate.
    Node* fresh = runningNode({0, 0});
    fresh->runAction(MoveBy::create(kFrame, {3, 0}));
    frames(1);
    EXPECT_EQ(fresh->getPositionX(), 3);
}

TEST_F(ActionManagerTest, ActionsStartedDuringAStepStepFromTheNextFrame) {
    Node* node = runningNode({0, 0});
    Node* other = runningNode({0, 0});
    int pulses = 0;
    // The title's play button: a call at the end of the intro starts the pulse.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), CallFunc::create([&] {
        node->runAction(RepeatForever::create(Sequence::create(EaseSineIn::create(ScaleTo::create(0.5f, 1.5f)),
                                                               EaseSineOut::create(ScaleTo::create(0.5f, 1.05f)),
                                                               CallFunc::create([&] { ++pulses; }))));
        other->runAction(MoveBy::create(1, {60, 0}));
    })));
    // The 0.1 s intro ends on the 6th frame, and its call adds both new actions while the manager
    // is in the middle of that step.
    frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the intro ended, the pulse runs";
    EXPECT_EQ(node->getScale(), 1.2f) << "started, not yet stepped";
    EXPECT_EQ(other->getPositionX(), 0);
    frames(1);
    EXPECT_GT(node->getScale(), 1.2f);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4f);
    // One pulse takes 0.5 + 0.5 s, or 60 frames. With the frame above that makes 121, enough for
    // two rounds with one frame to spare for rounding.
    frames(120);
    EXPECT_EQ(pulses, 2);
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    captureLog();
    Node* a = runningNode({0, 0});
    Node* b = runningNode({0, 0});
    Action* move = a->runAction(MoveBy::create(0.1f, {10, 0}));
    b->runAction(move);
    // The second runAction is refused with one warning and leaves `move` running on its first
    // node; a clone is the way to run the same motion on both.
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    b->runAction(move->clone());
    frames(6);
    EXPECT_EQ(a->getPositionX(), 10);
    EXPECT_EQ(b->getPositionX(), 10);

    // A finished action may run again.
    a->runAction(move);
    // A rerun measures from where the node stands now, so the relative move takes it from 10 to
    // 20.
    frames(6);
    EXPECT_EQ(a->getPositionX(), 20);
}

TEST_F(ActionManagerTest, ClonesAndReverses) {
    captureLog();
    Node* node = runningNode({10, 10});
    auto* there = Sequence::create(MoveBy::create(0.5f, {40, 0}), JumpBy::create(0.5f, {0, 20}, 15, 2),
                                   ScaleBy::create(0.5f, 2), RotateBy::create(0.5f, 30), FadeOut::create(0.5f));
    tagged(there, 4);
    // The copy and the reverse are both taken before the original runs, so neither can depend on
    // values that a run has stored.
    Action* again = there->clone();
    EXPECT_EQ(again->getTag(), Action::INVALID_TAG) << "a copy is a fresh action";
    Action* back = there->reverse();
    ASSERT_NE(back, nullptr);

    node->runAction(there);
    // Five parts of 0.5 s make 2.5 s, or 150 frames. Two runs add up to x 10 + 40 + 40 = 90, y 10
    // + 20 + 20 = 50, scale 2 x 2 = 4 and rotation 60; the jump height of 15 leaves no trace at
    // the end.
    frames(150);
    node->runAction(again);
    frames(150);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
    EXPECT_NEAR(node->getScale(), 4, 1e-5f);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);

    node->runAction(back);
    frames(150);
    node->runAction(back->clone());
    frames(150);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1, 1e-5f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 255);

    // Reversing an ease also swaps its In and Out forms, so that the speed curve is mirrored along
    // with the motion.
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(MoveBy::create(1, {1, 1}))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(MoveBy::create(1, {1, 1}))->reverse()), nullptr);
    EXPECT_TRUE(logged.empty());
    // A move to an absolute point does not know where it started, so it has no reverse. One such
    // part, like the ScaleTo below, makes the whole sequence irreversible.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1), ScaleTo::create(1, 2))->reverse(), nullptr);
    EXPECT_FALSE(logged.empty());
}

TEST_F(ActionManagerTest, BadInputIsLoggedAndIgnored) {
    captureLog();
    Node* node = runningNode();
    node->runAction(nullptr);
    manager().addAction(DelayTime::create(1), nullptr, false);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    // The null part is skipped and the two delays stay. The cast gives the bare nullptr a pointer
    // type among the arguments.
    auto* sequence = Sequence::create(DelayTime::create(0.5f), static_cast<FiniteTimeAction*>(nullptr), DelayTime::create(0.5f));
    EXPECT_EQ(sequence->getActionCount(), 2u);
    EXPECT_EQ(DelayTime::create(-1)->getDuration(), 0);
    // One line for each of the six bad calls: null action, null target, null inner action for
    // Repeat and for EaseIn, null sequence part, and negative duration.
    EXPECT_EQ(logged.size(), 6u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, SteadyFramesDoNotAllocate) {
    for (int i = 0; i < 200; ++i) {
        Node* node = runningNode({float(i), 0});
        node->runAction(RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(0.3f, {5, 0}), 3),
                                                               JumpBy::create(0.2f, {0, 0}, 4, 2),
                                                               CallFunc::create([] {}))));
        node->runAction(RepeatForever::create(Spawn::create(RotateBy::create(1, 90), FadeTo::create(0.5f, 10))));
    }
    // Lets the first steps do their one-time setup before counting starts.
    frames(2);
    tq::test::armAllocationCounter();
    // 120 frames are 2 s, so the 0.5 s sequences and the 1 s spawns start over several times while
    // counted: restarting a loop must not allocate either.
    frames(120);
    EXPECT_EQ(tq::test::disarmAllocationCounter(), 0);
}

}  // namespace
