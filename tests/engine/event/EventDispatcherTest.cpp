/*
 * Drives the event dispatcher through a real director and scene and checks who hears an event, in
 * what order, and until when. The fixture builds nodes with listeners that append their calls to
 * one shared log; a test dispatches touches, keys or custom events and compares the log with the
 * expected sequence. Dispatch is synchronous, so the log can be read right after the call. Frames
 * are run where scene changes or node destruction have to take effect first.
 */
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;
using Log = std::vector<std::string>;
using Phase = TouchPhase;

static_assert(static_cast<int>(KeyCode::Escape) == 6, "the back key arrives as 6");
static_assert(static_cast<int>(KeyCode::BackTab) == 9, "back-tab is 9");

namespace {

class EventDispatcherTest : public ::testing::Test {
  protected:
    // Dropping any earlier director first gives the test an empty dispatcher, with no listeners or
    // live touches left from another test. The frame is run before the test body so that the scene
    // is in place when the first event is dispatched.
    void SetUp() override {
        Director::destroyInstance();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override { Director::destroyInstance(); }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60.0f); }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A 100 x 100 node at `x`,`y` (bottom-left) under `parent`.
    Node* box(Node* parent, const std::string& name, float x, float y, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize(Size(100, 100));
        n->setPosition(x, y);
        parent->addChild(n, z);
        return n;
    }

    // A one-by-one listener on `node` that claims touches inside the node and logs every call.
    EventListenerTouchOneByOne* hitListener(Node* node, bool swallow, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        std::string name = node->getName();
        // The return value of onTouchBegan is the claim: true makes this listener receive the rest
        // of the touch. The "+" in the log marks a claim. The node is captured as a raw pointer,
        // which relies on the listener being removed when its node is destroyed; the name is a
        // copy.
        l->onTouchBegan = [this, node, name, claim](Touch* t, Event*) {
            Vec2 p = node->convertTouchToNodeSpace(t);
            // Touches are tested in the node's own coordinates: for a box at (50,50), a touch at
            // (75,75) becomes (25,25), inside 0..100.
            bool inside = Rect(Vec2::ZERO, node->getContentSize()).containsPoint(p);
            log.push_back(name + ":began" + (inside && claim ? "+" : ""));
            return inside && claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // A listener with a fixed priority that claims nothing.
    void fixedListener(const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        // Returning false means the listener is asked about a touch but hears nothing more of it,
        // so it shows up in the log once per tap.
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + ":began");
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }

    // Begins and ends one touch at the same point. The id ties the two phases together, so a
    // listener that claimed the first gets the second.
    void tap(float x, float y, int id = 1) {
        dispatcher()->dispatchTouches(Phase::Began, {{id, x, y}});
        dispatcher()->dispatchTouches(Phase::Ended, {{id, x, y}});
    }

    // Borrowed: the director keeps the scene alive until TearDown.
    Scene* scene = nullptr;
    Log log;
};

TEST_F(EventDispatcherTest, TopMostSwallowingClaimerKeepsTheTouch) {
    Node* bottom = box(scene, "bottom", 0, 0, 0);
    Node* top = box(scene, "top", 50, 50, 1);
    hitListener(bottom, true);
    hitListener(top, true);

    // The boxes cover 0..100 and 50..150 on both axes. At (75,75) the bottom listener is not even
    // asked, because the top one swallowed the touch before its turn.
    tap(75, 75);  // inside both: the top one claims and swallows
    EXPECT_EQ(log, (Log{"top:began+", "top:ended"}));
    log.clear();
    // The top listener is still asked first, but declines, so the touch goes on down.
    tap(25, 25);  // only inside the bottom one
    EXPECT_EQ(log, (Log{"top:began", "bottom:began+", "bottom:ended"}));
}

TEST_F(EventDispatcherTest, NonSwallowingClaimersShareTheTouchButOnlyClaimersSeeItsEnd) {
    Node* bottom = box(scene, "bottom", 0, 0, 0);
    Node* middle = box(scene, "middle", 0, 0, 1);
    Node* top = box(scene, "top", 0, 0, 2);
    hitListener(bottom, false);
    hitListener(middle, false, /*claim=*/false);
    hitListener(top, false);

    // All three boxes contain the point and nobody swallows, so all three are asked from the top
    // down. Declining leaves middle out of the moved and cancelled phases.
    dispatcher()->dispatchTouches(Phase::Began, {{1, 10, 10}});
    dispatcher()->dispatchTouches(Phase::Moved, {{1, 20, 10}});
    dispatcher()->dispatchTouches(Phase::Cancelled, {{1, 20, 10}});
    dispatcher()->dispatchTouches(Phase::Moved, {{1, 30, 10}});  // gone: ignored
    EXPECT_EQ(log, (Log{"top:began+", "middle:began", "bottom:began+", "top:moved", "bottom:moved",
                        "top:cancelled", "bottom:cancelled"}));
}

TEST_F(EventDispatcherTest, PriorityBandsAndDrawingOrder) {
    Node* parent = box(scene, "parent", 0, 0, 0);
    Node* under = box(parent, "under", 0, 0, -1);  // drawn before its parent: below it
    Node* over = box(parent, "over", 0, 0, 0);
    Node* sibling = box(scene, "sibling", 0, 0, 0);  // same z as parent, arrived later: on top
    // No listener claims, so one tap walks the whole list and the log shows its order.
    for (Node* n : {under, parent, over, sibling}) hitListener(n, false, false);
    // Registered as 2, -1, 0, -5 but visited by value: negative priorities run before the scene
    // graph, zero and positive ones after it.
    fixedListener("fixed+2", 2);
    fixedListener("fixed-1", -1);
    fixedListener("fixed0", 0);
    fixedListener("fixed-5", -5);

    tap(10, 10);
    EXPECT_EQ(log, (Log{"fixed-5:began", "fixed-1:began", "sibling:began", "over:began", "parent:began",
                        "under:began", "fixed0:began", "fixed+2:began"}));

    // Bringing the parent forward changes the order at the next touch.
    log.clear();
    // With z 5 against the sibling's 0, the whole parent group moves ahead: over, parent and under
    // take places 2 to 4 and sibling drops to 5.
    parent->setLocalZOrder(5);
    tap(10, 10);
    EXPECT_EQ(log[2], "over:began");
    EXPECT_EQ(log[5], "sibling:began");
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneAreSkipped) {
    Node* detached = Node::create();
    detached->setName("detached");
    detached->setContentSize(Size(100, 100));
    // This node was given a listener without ever being added to the scene, so the tap must pass
    // it by although it would contain the point.
    hitListener(detached, true);
    Node* hidden = box(scene, "inScene", 0, 0);
    hitListener(hidden, true);
    // The extra reference keeps the node alive while it has no parent; it is given back once
    // addChild has taken the node over.
    hidden->retain();
    // Removed without cleanup, the node keeps its listener registered. The listener is silent
    // while the node is outside and works again after addChild, with no new registration.
    hidden->removeFromParentAndCleanup(false);
    tap(10, 10);
    EXPECT_TRUE(log.empty());
    scene->addChild(hidden);
    hidden->release();
    tap(10, 10);
    EXPECT_EQ(log, (Log{"inScene:began+", "inScene:ended"}));
}

TEST_F(EventDispatcherTest, ListenersGoAwayWithTheirNode) {
    Node* n = box(scene, "n", 0, 0);
    hitListener(n, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ping", [this](EventCustom*) { log.push_back("ping"); }), n);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    // The touch is claimed before the node goes, so the Ended below has a claimer that no longer
    // exists and must reach nobody.
    dispatcher()->dispatchTouches(Phase::Began, {{1, 10, 10}});
    n->removeFromParent();
    frame();  // the pool lets go: the node is destroyed
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    dispatcher()->dispatchTouches(Phase::Ended, {{1, 10, 10}});
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log{"n:began+"}));
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringDispatch) {
    Node* bottom = box(scene, "bottom", 0, 0, 0);
    Node* top = box(scene, "top", 0, 0, 1);
    auto* lowListener = hitListener(bottom, true);
    auto* l = EventListenerTouchOneByOne::create();
    // The callback changes the listener list while the dispatcher is walking it. The removal of
    // lowListener counts at once: it stays silent for this same touch, although the touch was not
    // claimed here.
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        dispatcher()->removeEventListener(lowListener);
        hitListener(top, true);  // hears the next touch, not this one
        // The listener removes itself from inside its own callback and still has to return
        // normally afterwards.
        dispatcher()->removeEventListener(l);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    tap(10, 10);
    EXPECT_EQ(log, (Log{"top:began"}));
    // The replacement added during the first tap now hears the touch and claims it, since (10,10)
    // lies inside the box.
    tap(10, 10);
    EXPECT_EQ(log, (Log{"top:began", "top:began+", "top:ended"}));
}

TEST_F(EventDispatcherTest, AllAtOnceGetsTheTouchesNobodySwallowed) {
    Node* button = box(scene, "button", 0, 0, 1);
    hitListener(button, true);
    std::vector<std::vector<int>> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    // Records the ids of one call as one entry, so the check at the end also shows that the
    // remaining touches came together rather than one by one.
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches) ids.push_back(t->getId());
        seen.push_back(ids);
    };
    // Touch 2 goes from (300,300) to (305,295), a delta of (5,-5). On a first move the previous
    // location is still the start location.
    all->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0]->getDelta(), Vec2(5, -5));
        EXPECT_EQ(touches[0]->getPreviousLocation(), Vec2(300, 300));
        EXPECT_EQ(touches[0]->getStartLocation(), Vec2(300, 300));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    // The button covers 0..100 and swallows touch 1; touches 2 and 3 lie outside it and are left
    // for this listener.
    dispatcher()->dispatchTouches(Phase::Began, {{1, 10, 10}, {2, 300, 300}, {3, 400, 400}});
    dispatcher()->dispatchTouches(Phase::Moved, {{2, 305, 295}});
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{2, 3}}));
}

TEST_F(EventDispatcherTest, SecondBeganOfALiveIdCancelsTheFirst) {
    Node* n = box(scene, "n", 0, 0);
    hitListener(n, true);
    dispatcher()->dispatchTouches(Phase::Began, {{1, 10, 10}});
    // An id stands for one live touch at a time. The new Began first closes the old touch with a
    // cancel, so the listener gets a matching end for both begins.
    dispatcher()->dispatchTouches(Phase::Began, {{1, 20, 20}});
    dispatcher()->dispatchTouches(Phase::Ended, {{1, 20, 20}});
    EXPECT_EQ(log, (Log{"n:began+", "n:cancelled", "n:began+", "n:ended"}));
}

// A layer that logs the keys it hears.
class KeyLayer : public Layer {
  public:
    // The log is borrowed and must outlive the layer.
    static KeyLayer* create(Log* log) {
        auto* l = createAutoreleased<KeyLayer>();
        l->log = log;
        return l;
    }
    void onKeyReleased(KeyCode key, Event*) override {
        log->push_back("released " + std::to_string(int(key)));
    }
    void onKeyPressed(KeyCode key, Event*) override { log->push_back("pressed " + std::to_string(int(key))); }
    Log* log = nullptr;
};

TEST_F(EventDispatcherTest, LayerKeyboardHandlingAndCoveredScenes) {
    KeyLayer* layer = KeyLayer::create(&log);
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getVisibleSize());
    scene->addChild(layer);
    dispatcher()->dispatchKey(KeyCode::Escape, true);  // not enabled yet
    layer->setKeyboardEnabled(true);
    dispatcher()->dispatchKey(KeyCode::Escape, true);
    // The flag tells press from release: true reaches onKeyPressed, false onKeyReleased.
    dispatcher()->dispatchKey(KeyCode::BackTab, false);
    EXPECT_EQ(log, (Log{"pressed 6", "released 9"}));

    // Covered by another scene: the layer no longer hears keys.
    log.clear();
    Director::getInstance()->pushScene(Scene::create());
    frame();
    dispatcher()->dispatchKey(KeyCode::Escape, false);
    EXPECT_TRUE(log.empty());
    // Popping brings the first scene back with its layer still enabled, so keys are heard again
    // without another setKeyboardEnabled call.
    Director::getInstance()->popScene();
    frame();
    dispatcher()->dispatchKey(KeyCode::Escape, false);
    layer->setKeyboardEnabled(false);
    // Sent after switching the keyboard off: the log must keep its single entry.
    dispatcher()->dispatchKey(KeyCode::Escape, false);
    EXPECT_EQ(log, (Log{"released 6"}));
}

TEST_F(EventDispatcherTest, CustomEventsByNameAndStopPropagation) {
    Log heard;
    dispatcher()->addCustomEventListener("badge", [&](EventCustom* e) {
        heard.push_back("first " + std::string(static_cast<const char*>(e->getUserData())));
        // Listeners of one name run in the order they were added, so stopping here keeps "second"
        // from being heard.
        e->stopPropagation();
    });
    dispatcher()->addCustomEventListener("badge", [&](EventCustom*) { heard.push_back("second"); });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { heard.push_back("other"); });
    // The payload travels as an untyped pointer that the listener casts back, so sender and
    // listener must agree on its type, and it must live until the dispatch returns.
    char payload[] = "ready";
    dispatcher()->dispatchCustomEvent("badge", payload);
    EXPECT_EQ(heard, (Log{"first ready"}));
    dispatcher()->removeCustomEventListeners("badge");
    dispatcher()->dispatchCustomEvent("badge", payload);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(heard, (Log{"first ready", "other"}));
}

TEST_F(EventDispatcherTest, ListenerCannotBeRegisteredTwice) {
    Node* n = box(scene, "n", 0, 0);
    auto* l = hitListener(n, true);
    // The listener is already registered, so both further calls are ignored and its first
    // registration stands. Otherwise one tap would log its calls more than once.
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    tap(10, 10);
    EXPECT_EQ(log, (Log{"n:began+", "n:ended"}));
}

}  // namespace
