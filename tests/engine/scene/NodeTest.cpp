/*
 * Exercises the scene node through its public calls: ownership, transforms, child order, drawing
 * order, displayed opacity and colour, lifecycle call-ins, schedules and actions. Tests that need
 * time or a running scene hand a Scene to the Director and step it with mainLoop(), whose argument
 * is the frame's length in seconds; the others work on loose nodes. Nodes come from create()
 * autoreleased, so a plain pointer lasts until the pool is drained, which mainLoop() also does. A
 * node that must outlive a frame outside the scene is therefore held in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace eng;
using tq::test::Logged;

namespace {

// The fixture destroys the Director before and after each test, so a running scene does not carry
// over from one test to the next.
class NodeTest : public tq::test::DirectorFixture {};

// Compares with a tolerance, because rotated boxes are built from sines and cosines and do not
// come out exact.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Rect expected;
};

TEST_F(NodeTest, LiveCountFollowsATreeFreedWithItsRoot) {
    // The count covers the whole process, so the test compares with its value at the start and not
    // with zero.
    const long before = Node::getLiveCount();
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    child->addChild(Node::create());
    // Drops the pool's references and leaves the tree as the sole owner. Without this the removed
    // child would stay alive and the next count would not fall.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Node::getLiveCount(), before + 3);
    child->removeFromParent();
    // The child takes the grandchild with it, so two of the three nodes go.
    EXPECT_EQ(Node::getLiveCount(), before + 1);
    root.reset();
    EXPECT_EQ(Node::getLiveCount(), before);
}

// Rotation is in degrees clockwise, so a 90 turn maps (x, y) to (y, -x). With a corner anchor,
// (100, 50) lands on (50, -100), and moving by (10, 20) gives the box (10, -80, 50, 100). At 45
// degrees the half extent is (50 + 25) x 0.7071 = 53.033. With the anchor ignored, the position
// places the unscaled bottom-left corner, but scaling still turns about the anchor: that is at
// (60, 35), so doubling puts the corner at (60 - 100, 35 - 50) = (-40, -15).
TEST_F(NodeTest, BoundingBoxInParentSpace) {
    // Content is 100 x 50 in every case.
    const BoxCase cases[] = {
        {"centred", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, false, {150, 75, 100, 50}},
        {"centred, scaled about the anchor", {0.5f, 0.5f}, {200, 100}, 2, 2, 0, false, {100, 50, 200, 100}},
        {"corner anchor, 90 clockwise", {0, 0}, {10, 20}, 1, 1, 90, false, {10, -80, 50, 100}},
        {"centred, 90 clockwise", {0.5f, 0.5f}, {0, 0}, 1, 1, 90, false, {-25, -50, 50, 100}},
        {"centred, 45 clockwise",
         {0.5f, 0.5f},
         {0, 0},
         1,
         1,
         45,
         false,
         {-53.033f, -53.033f, 106.066f, 106.066f}},
        {"flipped on x", {0, 0}, {0, 0}, -1, 1, 0, false, {-100, 0, 100, 50}},
        {"scale x only", {1, 0}, {0, 0}, 3, 1, 0, false, {-300, 0, 300, 50}},
        {"anchor ignored", {0.5f, 0.5f}, {10, 10}, 1, 1, 0, true, {10, 10, 100, 50}},
        {"anchor ignored, scaled about the anchor",
         {0.5f, 0.5f},
         {10, 10},
         2,
         2,
         0,
         true,
         {-40, -15, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectRect(n->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTest, WorldTransformComposesParentsAndInverts) {
    Node* root = Node::create();
    root->setPosition(100, 100);
    root->setRotation(90);  // clockwise: +x turns to -y
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(5, 0);
    root->addChild(child);

    // The child's anchor sits at (5, 0) in the root: scaled to (10, 0), turned to (0, -10).
    Vec2 anchorWorld = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(anchorWorld.x, 100, 1e-4f);
    EXPECT_NEAR(anchorWorld.y, 90, 1e-4f);
    // The child's bottom-left corner (-5, -5) from its anchor: scaled (-10, -10), turned (-10, 10).
    Vec2 corner = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(corner.x, 90, 1e-4f);
    EXPECT_NEAR(corner.y, 100, 1e-4f);

    // Going to world space and back must return the same point, also for points outside the 10 x
    // 10 content such as (-12.5, 40).
    const Vec2 points[] = {{0, 0}, {3, 7}, {-12.5f, 40}};
    for (Vec2 p : points) {
        Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    // The AR calls measure from the anchor and the plain ones from the bottom-left corner, so the
    // anchor's world point comes back as zero.
    EXPECT_TRUE(child->convertToNodeSpaceAR(anchorWorld).fuzzyEquals(Vec2::ZERO, 1e-4f));

    // Moving the parent moves the child's world position (no stale cache).
    root->setPosition(0, 0);
    // The root keeps its turn and scale, so the child's anchor is still 10 below it.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(0, -10), 1e-4f));
}

TEST_F(NodeTest, NormalizedPositionUsesParentSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    parent->addChild(child);
    // The fractions are taken of the parent's size: 0.25 x 200 = 50 and 0.5 x 100 = 50. The child
    // is added first so that there is a size to use.
    child->setNormalizedPosition(Vec2(0.25f, 0.5f));
    EXPECT_EQ(child->getPosition(), Vec2(50, 50));
}

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    Node* parent = Node::create();
    // The last one, "e", arrives after "d" but has a lower z, so the expected order cannot come
    // from arrival alone.
    const std::pair<const char*, int> adds[] = {{"a", 0}, {"b", 0}, {"c", -1}, {"d", 1}, {"e", 0}};
    for (auto [name, z] : adds) parent->addChild(Node::create(), z, name);
    using V = std::vector<std::string>;
    EXPECT_EQ(names(parent->getChildren()), (V{"c", "a", "b", "e", "d"}));

    // A reorder to the same z puts the child last among its equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(names(parent->getChildren()), (V{"c", "b", "e", "a", "d"}));
    // A changed z counts as a new arrival too: "d" joins "c" at -1 and goes behind it.
    parent->getChildByName("d")->setLocalZOrder(-1);
    EXPECT_EQ(names(parent->getChildren()), (V{"c", "d", "b", "e", "a"}));
}

// Records the order of draw() calls.
class DrawProbe : public Node {
  public:
    static DrawProbe* create(std::string name, std::vector<std::string>* log) {
        auto* n = createAutoreleased<DrawProbe>();
        n->setName(std::move(name));
        n->log_ = log;
        return n;
    }
    void draw(Renderer&, const AffineTransform& t) override {
        log_->push_back(getName());
        lastTransform = t;
    }
    // The transform given to the latest draw() call, kept so that a test can see where the node
    // was placed.
    AffineTransform lastTransform;

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, VisitDrawsBelowZeroThenSelfThenRestAndSkipsInvisible) {
    std::vector<std::string> drawn;
    // The children are added out of z order, so the expected log can come only from sorting. Those
    // below zero are drawn before their parent, the others after it.
    DrawProbe* root = DrawProbe::create("root", &drawn);
    root->addChild(DrawProbe::create("above", &drawn), 1);
    root->addChild(DrawProbe::create("below", &drawn), -1);
    root->addChild(DrawProbe::create("level", &drawn), 0);
    DrawProbe* hidden = DrawProbe::create("hidden", &drawn);
    hidden->addChild(DrawProbe::create("hiddenChild", &drawn));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    auto* nested = DrawProbe::create("nested", &drawn);
    nested->setPosition(10, 20);
    root->getChildByName("above")->addChild(nested);
    root->getChildByName("above")->setPosition(1, 2);

    tq::test::NullRenderer renderer;
    root->visit(renderer, AffineTransform::IDENTITY);
    // Neither "hidden" nor "hiddenChild" appears: an invisible node ends the visit for its whole
    // subtree, although its child is itself visible.
    EXPECT_EQ(drawn, (std::vector<std::string>{"below", "root", "level", "above", "nested"}));
    // Parent offsets add up on the way down: (1, 2) + (10, 20) = (11, 22).
    EXPECT_TRUE(nested->lastTransform.apply(Vec2::ZERO).fuzzyEquals(Vec2(11, 22), 1e-5f));
}

TEST_F(NodeTest, LookupAndRemovalByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("named");
    parent->removeChildByTag(99);  // absent: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The pool still holds the removed node, which is why its pointer can be read here.
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST_F(NodeTest, AddChildRefusesNodesThatAlreadyHaveAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // This add is refused and the child stays with its first parent. The null child and the node
    // added to itself below are refused as well, so the counts do not change.
    b->addChild(child);
    a->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, CascadingOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);

    parent->setOpacity(128);  // no cascade yet
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    // Displayed opacity is the node's own value times the parent's displayed one: 128 x 128 / 255
    // is about 64. Switching the cascade on updates the children at once, without a visit.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    // The cascade changes the displayed value alone. The child's own 128 is kept, so it can be
    // worked out again when the parent changes.
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

    // A child added to a cascading parent takes the parent's value at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    parent->removeChild(late);
    // Leaving the parent brings the node back to its own full opacity.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied by itself: 255 x 128 / 255 = 128 for red, 0 for green, and 128 x
    // 255 / 255 = 128 for blue.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // A frame of zero length is enough to make the scene given to runWithScene() the running one.
    director()->mainLoop(0.0f);
    ASSERT_TRUE(scene->isRunning());

    auto* parent = Logged<Node>::create("parent", &log);
    parent->addChild(Logged<Node>::create("child", &log));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);  // added to a running scene: entered with its subtree
    // Logged calls its base before it writes, and the base reaches the children, so a child's line
    // comes before its parent's. The enter pass covers the whole subtree before the enterDone pass
    // begins.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "parent:enter", "child:enterDone",
                                             "parent:enterDone"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    // Keeps the parent alive while it is outside the scene. The matching release() comes after it
    // is added again, when the scene holds it.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log,
              (std::vector<std::string>{"child:exitStart", "parent:exitStart", "child:exit", "parent:exit"}));
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());

    log.clear();
    scene->addChild(parent);
    parent->release();
    scene->removeChild(parent);  // with cleanup, which reaches the child too
    EXPECT_EQ(log.back(), "parent:cleanup");
    EXPECT_NE(std::find(log.begin(), log.end(), "child:cleanup"), log.end());
    director()->mainLoop(0.0f);  // the pool no longer holds them: both go
    // The parent logs its own end first, then its base lets the child go, so the child's line is
    // last. Logged writes to this local log when destroyed, so both nodes must be gone before the
    // test returns.
    EXPECT_EQ(log.back(), "child:destroyed");
}

// Counts update() calls.
class Ticker : public Node {
  public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST_F(NodeTest, SchedulesRunOnlyWhileRunningAndGoWithCleanup) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // The RefPtr keeps the ticker through frames in which no parent holds it.
    RefPtr<Ticker> t(Ticker::create());
    t->scheduleUpdate();
    int timerCalls = 0;
    t->schedule([&](float) { ++timerCalls; }, 0, "every-frame");
    director()->mainLoop(0.1f);
    EXPECT_EQ(t->ticks, 0) << "a node that is not running is paused";

    scene->addChild(t);
    director()->mainLoop(0.1f);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(timerCalls, 1);

    // Without cleanup the schedules stay but are paused, so the next frame adds no tick.
    t->removeFromParentAndCleanup(false);
    director()->mainLoop(0.1f);
    EXPECT_EQ(t->ticks, 1);
    scene->addChild(t);  // kept its schedules: they resume
    director()->mainLoop(0.1f);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_TRUE(t->isScheduled("every-frame"));

    t->removeFromParent();
    EXPECT_FALSE(t->isScheduled("every-frame"));
    scene->addChild(t);
    director()->mainLoop(0.1f);
    // With cleanup the schedules are gone for good, and entering the scene again does not bring
    // them back. Both counts stay at 2: one call from each of the two frames spent in the scene
    // with schedules.
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(timerCalls, 2);
}

TEST_F(NodeTest, DestroyedNodeLeavesTheSchedulerAndHoldsUserObject) {
    Node* owner = Node::create();
    Node* payload = Node::create();
    owner->setUserObject(payload);
    // One reference is the pool's and the other is the owner's.
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    {
        // The RefPtr ends with this block while both schedules are still set, which leaves the
        // pool as the last holder of the ticker.
        RefPtr<Ticker> t(Ticker::create());
        t->scheduleUpdate();
        t->schedule([](float) {}, 1, "k");
    }
    director()->mainLoop(0.1f);  // drains the pool: the ticker is gone and must not be called
    director()->mainLoop(0.1f);
    // Getting here without a crash is the check: the second frame runs the scheduler after the
    // ticker has been freed.
    SUCCEED();
}

}  // namespace

namespace {

TEST_F(NodeTest, ActionsRunWhileRunningAndStopWithCleanup) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.0f);
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    director()->mainLoop(0.5f);
    EXPECT_EQ(n->getPositionX(), 0) << "a node that is not running keeps its actions paused";

    scene->addChild(n);
    director()->mainLoop(0.5f);
    // Half of the one-second move is done: 0.5 x 100 = 50. The half second spent outside the scene
    // did not count.
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);

    n->removeFromParentAndCleanup(false);
    scene->addChild(n);
    director()->mainLoop(0.25f);
    // Removal without cleanup keeps the action and its progress, so a further 0.25 s adds 25.
    EXPECT_NEAR(n->getPositionX(), 75, 1e-3f);

    // A delayed call on a removed node never happens.
    bool called = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { called = true; })));
    n->removeFromParent();
    // Cleanup drops the delayed call and also the unfinished move, which is why x stays at 75
    // below.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    scene->addChild(n);
    director()->mainLoop(0.5f);
    EXPECT_FALSE(called);
    EXPECT_NEAR(n->getPositionX(), 75, 1e-3f);
}

}  // namespace
