// What each action and ease does to a node at chosen times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

using namespace eng;

namespace {

class ActionValues : public tq::test::ActionFixture {};

struct Sample {
    float time;  // seconds since the start
    float expected;
};

// One property of one action, read at one or more times. Setup and creation are functions, so they
// run only when the case's turn in the loop comes.
struct ValueCase {
    const char* what;
    std::function<void(Node*)> prepare;  // start state beyond position (10, 20)
    std::function<Action*()> make;
    std::function<float(const Node*)> read;
    // The loop passes the difference between neighbours to update, so a time out of order would
    // become a negative step.
    std::vector<Sample> samples;  // in increasing time
};

float posX(const Node* n) { return n->getPositionX(); }
float posY(const Node* n) { return n->getPositionY(); }
float scaleX(const Node* n) { return n->getScaleX(); }
float scaleY(const Node* n) { return n->getScaleY(); }
float rotation(const Node* n) { return n->getRotation(); }
float opacity(const Node* n) { return n->getOpacity(); }
float red(const Node* n) { return n->getColor().r; }
float green(const Node* n) { return n->getColor().g; }
float blue(const Node* n) { return n->getColor().b; }

void nothing(Node*) {}

TEST_F(ActionValues, IntervalActionsAtChosenTimes) {
    // The start is position (10, 20), scale 1, full opacity and white unless prepared otherwise.
    // The two-hop jump at 0.125 s is a quarter into its first hop: 4 * 50 * 0.25 * 0.75 = 37.5
    // above 20. The dip at half time is 20 + 10 - 30 = 0. Fading out by a quarter leaves 191.25,
    // read as 191; halves go up, as 127.5 to 128. The tint would take green to 260 and blue to -5,
    // so both stop at the ends of the range. Times past the duration check that the end value
    // holds.
    const ValueCase cases[] = {
        {"move to x", nothing, [] { return MoveTo::create(2, {110, 20}); }, posX,
         {{0.5f, 35}, {1, 60}, {2, 110}, {3, 110}}},
        {"move to y keeps the height", nothing, [] { return MoveTo::create(2, {110, 20}); }, posY, {{1, 20}}},
        {"move by x", nothing, [] { return MoveBy::create(2, {100, -20}); }, posX, {{1, 60}, {2, 110}}},
        {"move by y", nothing, [] { return MoveBy::create(2, {100, -20}); }, posY, {{1, 10}, {2, 0}}},
        {"jump by: two hops, peaks at a quarter and three quarters", nothing,
         [] { return JumpBy::create(1, {100, 0}, 50, 2); }, posY,
         {{0.125f, 57.5f}, {0.25f, 70}, {0.5f, 20}, {0.75f, 70}, {1, 20}}},
        {"jump by x moves steadily", nothing, [] { return JumpBy::create(1, {100, 0}, 50, 2); }, posX,
         {{0.25f, 35}, {1, 110}}},
        {"jump in place", nothing, [] { return JumpBy::create(1, {0, 0}, 8, 5); }, posY,
         {{0.1f, 28}, {0.2f, 20}, {1, 20}}},
        {"jump to with a dip", nothing, [] { return JumpTo::create(1, {110, 40}, -30, 1); }, posY,
         {{0.5f, 0}, {1, 40}}},
        {"jump to lands on x", nothing, [] { return JumpTo::create(1, {110, 40}, -30, 1); }, posX,
         {{0.5f, 60}, {1, 110}}},
        {"scale to", nothing, [] { return ScaleTo::create(1, 3); }, scaleX, {{0.5f, 2}, {1, 3}}},
        {"scale to x/y: x", nothing, [] { return ScaleTo::create(1, 2, 0.5f); }, scaleX, {{0.5f, 1.5f}, {1, 2}}},
        {"scale to x/y: y", nothing, [] { return ScaleTo::create(1, 2, 0.5f); }, scaleY, {{0.5f, 0.75f}, {1, 0.5f}}},
        {"scale by is relative to the start", [](Node* n) { n->setScale(1.5f); },
         [] { return ScaleBy::create(1, 2); }, scaleX, {{0.5f, 2.25f}, {1, 3}}},
        {"scale by x/y: y", [](Node* n) { n->setScale(2, 4); }, [] { return ScaleBy::create(1, 3, 0.5f); }, scaleY,
         {{1, 2}}},
        {"rotate by", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -190); }, rotation,
         {{0.5f, -65}, {1, -160}}},
        {"fade to", nothing, [] { return FadeTo::create(1, 55); }, opacity, {{0.5f, 155}, {1, 55}}},
        {"fade out rounds to the nearest", nothing, [] { return FadeOut::create(1); }, opacity,
         {{0.25f, 191}, {1, 0}}},
        {"fade in from 0", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.4f); }, opacity,
         {{0.2f, 128}, {0.4f, 255}}},
        {"tint to: red", nothing, [] { return TintTo::create(1, 0, 128, 255); }, red, {{0.5f, 128}, {1, 0}}},
        {"tint to: green", nothing, [] { return TintTo::create(1, 0, 128, 255); }, green, {{0.5f, 192}, {1, 128}}},
        {"tint by: red", [](Node* n) { n->setColor({200, 250, 0}); }, [] { return TintBy::create(1, -100, 10, -5); },
         red, {{0.5f, 150}, {1, 100}}},
        {"tint by stops at 255", [](Node* n) { n->setColor({200, 250, 0}); },
         [] { return TintBy::create(1, -100, 10, -5); }, green, {{1, 255}}},
        {"tint by stops at 0", [](Node* n) { n->setColor({200, 250, 0}); },
         [] { return TintBy::create(1, -100, 10, -5); }, blue, {{1, 0}}},
        {"delay changes nothing", nothing, [] { return DelayTime::create(1); }, posX, {{0.5f, 10}, {2, 10}}},
        {"zero duration acts on the first step", nothing, [] { return MoveBy::create(0, {5, 0}); }, posX,
         {{0.001f, 15}}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = runningNode({10, 20});
        // Relative actions measure from the node's state, so it has to be in place before the
        // action is run.
        c.prepare(node);
        node->runAction(c.make());
        float now = 0;
        for (const Sample& s : c.samples) {
            manager().update(s.time - now);
            now = s.time;
            EXPECT_NEAR(c.read(node), s.expected, 1e-3f) << "at " << s.time << " s";
        }
        // A case can end before its action does: the move read for its height is sampled only at 1
        // s of 2. What is left would keep running during the later cases.
        node->stopAllActions();
    }
}

struct EaseCase {
    const char* what;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float t;
    float eased;  // expected fraction of the way
};

TEST_F(ActionValues, EasesReshapeTime) {
    auto in2 = [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); };
    auto out2 = [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); };
    auto inOut3 = [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 3); };
    auto sineIn = [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); };
    auto sineOut = [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); };
    auto sineInOut = [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); };
    auto backIn = [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); };
    auto backOut = [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); };
    auto quarticOut = [](ActionInterval* a) -> ActionInterval* { return EaseQuarticActionOut::create(a); };
    // In with rate 2 is t^2, so 0.5 gives 0.25; out is t^(1/2), so 0.25 gives 0.5. In-out with
    // rate 3 at 0.25 is half of 0.5^3, or 0.0625, and mirrored at 0.75. The sine eases give 1 -
    // cos(45 deg), sin(45 deg) and (1 - cos(45 deg)) / 2. Back in is t^2 * (2.70158 * t - 1.70158)
    // and back out its mirror image, so their two values add up to 1. Quartic out is 1 - 0.5^4.
    const EaseCase cases[] = {
        {"in, rate 2", in2, 0.5f, 0.25f},
        {"out, rate 2", out2, 0.25f, 0.5f},
        {"in-out, rate 3, first half", inOut3, 0.25f, 0.0625f},
        {"in-out, rate 3, middle", inOut3, 0.5f, 0.5f},
        {"in-out, rate 3, second half", inOut3, 0.75f, 0.9375f},
        {"sine in", sineIn, 0.5f, 0.2928932f},
        {"sine out", sineOut, 0.5f, 0.7071068f},
        {"sine in-out", sineInOut, 0.25f, 0.1464466f},
        {"back in dips below the start", backIn, 0.5f, -0.0876975f},
        {"back out overshoots the end", backOut, 0.5f, 1.0876975f},
        {"quartic out", quarticOut, 0.5f, 0.9375f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = runningNode({10, 0});
        node->runAction(c.wrap(MoveTo::create(2, {110, 0})));
        manager().update(2 * c.t);
        // The eased value scales the offset even outside 0 to 1: back in gives 10 - 8.77 = 1.23,
        // behind the start.
        EXPECT_NEAR(node->getPositionX(), 10 + 100 * c.eased, 1e-3f);
        // Another 2 s passes the end of the 2 s move from any t in the table.
        manager().update(2);
        EXPECT_EQ(node->getPositionX(), 110) << "an eased move still lands exactly";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Jumps and moves by an offset add up when they overlap, as the track map's
// page turns rely on ("the moves are relative and add up").
TEST_F(ActionValues, OverlappingRelativeMovesAddUp) {
    // The first move is still under way when the second and the hop begin. Each may add only its
    // own change since its last step; setting a position worked out from its own start alone would
    // wipe out what the others did. Two offsets of -100 take x from 500 to 300, and the hop comes
    // back to its height.
    Node* node = runningNode({500, 0});
    node->runAction(EaseBackOut::create(MoveBy::create(0.7f, {-100, 0})));
    manager().update(0.3f);
    node->runAction(EaseBackOut::create(MoveBy::create(0.7f, {-100, 0})));
    node->runAction(JumpBy::create(0.5f, {0, 0}, 30, 2));
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-2f);
}

struct TurnCase {
    float start, target;
    float turn;  // the signed turn made
};

TEST_F(ActionValues, RotateToTakesTheShorterWayAndStillSpinsForFarTargets) {
    // The turn is the target minus the reduced start, less one full turn if above 180, plus one if
    // below -180. 350 to 10 is -340 and becomes 20; 180 to -170 is -350 and becomes 10; exactly
    // -180 stays. Only one turn is corrected, so 0 to 1080 still spins by 720.
    const TurnCase cases[] = {
        {350, 10, 20},     {10, 350, -20},   {-350, -10, -20}, {370, 0, -10},
        {90, -90, -180},   {0, 1080, 720},   {720, 1080, 720}, {720, -1080, -720},
        {0, -0.5f, -0.5f}, {-0.5f, 0, 0.5f}, {180, -170, 10},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target);
        Node* node = runningNode();
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1, c.target));
        manager().update(0.5f);
        // fmod keeps the sign: 370 counts as 10, while -350 stays. The turn starts from this
        // value, so the readings are compared with it and not with the start as given; 370 to 0
        // passes 5 half-way.
        float reducedStart = std::fmod(c.start, 360.0f);
        EXPECT_NEAR(node->getRotation(), reducedStart + c.turn / 2, 1e-3f) << "half-way";
        manager().update(0.5f);
        // The node can stop a full turn away from the target: 350 to 10 ends at 370.
        EXPECT_NEAR(node->getRotation(), reducedStart + c.turn, 1e-3f) << "end";
        // Whatever the turn, the end looks like the target.
        EXPECT_NEAR(std::remainder(node->getRotation() - c.target, 360.0f), 0, 1e-3f);
    }
}

TEST_F(ActionValues, InstantActions) {
    Node* parent = runningNode();
    Node* child = Node::create();
    parent->addChild(child);  // enters with its running parent
    int calls = 0;
    child->runAction(Hide::create());
    child->runAction(CallFunc::create([&] { ++calls; }));
    // A step of no time is enough, since an instant action has no duration to wait for.
    manager().update(0);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(calls, 1);
    child->runAction(Show::create());
    manager().update(tq::test::kFrame);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(calls, 1) << "a call runs once";

    // RemoveSelf takes the child from its parent, whose reference may be the last one; this one
    // keeps the node alive for the checks.
    RefPtr<Node> keep(child);
    // This action never finishes by itself, so only the cleanup on removal can bring the count to
    // 0.
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    child->runAction(RemoveSelf::create());
    manager().update(tq::test::kFrame);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "removal cleans the node up";
}

}  // namespace
