/*
 * Steps the director by hand, one main loop call at a time, and checks when scene changes take
 * effect and what each scene is told on the way. Logged scenes and nodes write their lifecycle
 * calls into one list owned by the fixture, and a test empties that list between steps so a check
 * sees only the latest calls, in order. Requests to run, push, pop, replace or end are acted on in
 * the next main loop call, so each is followed by at least one frame before its effect is checked.
 * Durations are counted in frames of a sixtieth of a second, which lets fades, touches, drawing
 * and texture release be checked at exact points.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "support/TestEnv.h"

using namespace eng;
using tq::test::Logged;
using LoggedScene = Logged<Scene>;
using Log = std::vector<std::string>;

namespace {

class DirectorTest : public tq::test::DirectorFixture {
  protected:
    // Passes a fixed step instead of letting the loop measure time, so n calls advance exactly
    // n/60 s however fast the test runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    }
    // Log lines since the last call.
    Log take() {
        // Swapping empties the member in place. Logged objects hold a pointer to that member, so
        // it has to remain the same object.
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

TEST_F(DirectorTest, FirstSceneIsEnteredOnTheFirstFrame) {
    auto* a = LoggedScene::create("A", &log);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(take(), (Log{"A:enter", "A:enterDone"}));
}

TEST_F(DirectorTest, PushWithFadeThenPopEntersAndExitsInOrder) {
    auto* a = LoggedScene::create("A", &log);
    // B is created before a frame runs, and the end of a frame releases autoreleased objects, so
    // without this reference it would be gone before the push.
    RefPtr<LoggedScene> b(LoggedScene::create("B", &log));
    director()->runWithScene(a);
    frames(1);
    take();

    // One second is 60 frames. The frame that starts the fade counts towards it, so the steps
    // below add up as 1 + 14 + 15 + 15 + 15.
    auto* fade = TransitionFade::create(1.0f, b);
    director()->pushScene(fade);
    frames(1);
    // The fade starts: B is entered at once, A is told it is about to leave.
    EXPECT_EQ(take(), (Log{"A:exitStart", "B:enter"}));
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    // Half-way the screen is black; a quarter in and out it is half dark.
    frames(14);  // 15 frames = 0.25 s
    // A quarter of the way through, the cover is half of 255, or 127.5, so rounding either way has
    // to pass.
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 1);
    frames(15);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    frames(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 1);
    EXPECT_TRUE(take().empty());

    frames(15);  // frame 60: 1.0 s
    // A leaves fully before B is told its entry is done. No cleanup is logged for A, because a
    // pushed-over scene stays on the stack to be entered again.
    EXPECT_EQ(take(), (Log{"A:exit", "B:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_FALSE(director()->isInTransition());
    // The two entries are A and B: the finished fade has given its place on the stack to B.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    // The covered scene stays alive on the stack but is not running.
    EXPECT_FALSE(a->isRunning());
    frames(1);
    EXPECT_TRUE(take().empty());

    // Gives up the test's own reference, so that the pop releases the last one and B:destroyed can
    // appear in the log below.
    b.reset();
    director()->popScene();
    EXPECT_TRUE(take().empty()) << "the pop takes effect on the next frame";
    frames(1);
    // With no fade the scenes don't overlap: B is exited, cleaned up and destroyed before A is
    // entered again.
    EXPECT_EQ(take(), (Log{"B:exitStart", "B:exit", "B:cleanup", "B:destroyed", "A:enter", "A:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// Counts the frames its scene was drawn in.
class DrawCounter : public Node {
  public:
    static DrawCounter* create() { return createAutoreleased<DrawCounter>(); }
    void draw(Renderer&, const AffineTransform&) override { ++draws; }
    int draws = 0;
};

TEST_F(DirectorTest, FadeDrawsTheOldSceneThenTheNewOne) {
    tq::test::NullRenderer renderer;
    director()->setRenderer(&renderer);
    Scene* a = Scene::create();
    auto* inA = DrawCounter::create();
    a->addChild(inA);
    director()->runWithScene(a);
    frames(1);
    Scene* b = Scene::create();
    auto* inB = DrawCounter::create();
    b->addChild(inB);
    director()->pushScene(TransitionFade::create(1.0f, b));
    frames(29);  // up to just before half-time
    // One frame of A alone plus 29 frames of the fade.
    EXPECT_EQ(inA->draws, 30);
    EXPECT_EQ(inB->draws, 0);
    frames(31);
    EXPECT_EQ(inA->draws, 30);
    // The fade's 30th frame already draws B, so B gets frames 30 to 60 of the fade, which is 31,
    // and A's count stays where it was.
    EXPECT_EQ(inB->draws, 31);
}

TEST_F(DirectorTest, ReplaceWithFadeCleansUpAndReleasesTheOldScene) {
    director()->runWithScene(LoggedScene::create("A", &log));
    frames(1);
    take();
    director()->replaceScene(TransitionFade::create(0.5f, LoggedScene::create("B", &log)));
    frames(30);
    // Unlike a push, a replace cleans A up between its exit and B:enterDone. Nothing else holds A,
    // so it is destroyed in the same frame the fade ends, the 30th.
    EXPECT_EQ(take(), (Log{"A:exitStart", "B:enter", "A:exit", "A:cleanup", "B:enterDone", "A:destroyed"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, TouchesAreCancelledAndIgnoredDuringAFade) {
    auto* a = LoggedScene::create("A", &log);
    director()->runWithScene(a);
    frames(1);
    Log touches;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        touches.push_back("began");
        // Claims the touch, which is why the listener is later told of its cancellation.
        return true;
    };
    listener->onTouchCancelled = [&](Touch*, Event*) { touches.push_back("cancelled"); };
    listener->onTouchEnded = [&](Touch*, Event*) { touches.push_back("ended"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    auto* dispatcher = director()->getEventDispatcher();

    dispatcher->dispatchTouches(TouchPhase::Began, {{1, 10, 10}});
    director()->pushScene(TransitionFade::create(0.5f, Scene::create()));
    frames(1);
    dispatcher->dispatchTouches(TouchPhase::Ended, {{1, 10, 10}});  // already cancelled: ignored
    dispatcher->dispatchTouches(TouchPhase::Began, {{2, 10, 10}});  // during the fade: ignored
    EXPECT_EQ(touches, (Log{"began", "cancelled"}));

    // Together with the frame above this makes 31, one past the half-second fade, so the pop acts
    // on a settled scene and brings back A, which the listener is attached to.
    frames(30);
    director()->popScene();
    frames(1);
    dispatcher->dispatchTouches(TouchPhase::Ended, {{2, 10, 10}});  // began during the fade: still ignored
    dispatcher->dispatchTouches(TouchPhase::Began, {{3, 10, 10}});
    dispatcher->dispatchTouches(TouchPhase::Ended, {{3, 10, 10}});
    EXPECT_EQ(touches, (Log{"began", "cancelled", "began", "ended"}));
}

TEST_F(DirectorTest, SceneChangeDuringAFadeFinishesTheFadeFirst) {
    auto* a = LoggedScene::create("A", &log);
    director()->runWithScene(a);
    frames(1);
    director()->pushScene(TransitionFade::create(1.0f, LoggedScene::create("B", &log)));
    frames(10);
    // Discards A:exitStart and B:enter from the start of the fade, leaving only what the pop
    // causes.
    take();
    director()->popScene();  // pops the fade, which is B's place on the stack
    frames(1);
    // Only 10 of 60 frames have run, yet the rest of the fade's calls come first. B therefore gets
    // its enterDone before its exitStart, and A is fully exited before it is entered again.
    EXPECT_EQ(take(), (Log{"A:exit", "B:enterDone", "B:exitStart", "B:exit", "B:cleanup", "B:destroyed",
                           "A:enter", "A:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_FALSE(director()->getEventDispatcher()->areTouchesSuspended());
}

TEST_F(DirectorTest, PushAndPopBeforeAFrameNeverEntersTheScene) {
    director()->runWithScene(LoggedScene::create("A", &log));
    frames(1);
    take();
    director()->pushScene(LoggedScene::create("B", &log));
    director()->popScene();
    frames(1);
    // A logs nothing, since the two requests cancel out before a frame sees them. B is merely
    // released.
    EXPECT_EQ(take(), (Log{"B:destroyed"}));
}

TEST_F(DirectorTest, EndExitsCleansAndReleasesEveryScene) {
    director()->runWithScene(LoggedScene::create("A", &log));
    frames(1);
    director()->pushScene(LoggedScene::create("B", &log));
    frames(1);
    take();
    director()->end();
    EXPECT_FALSE(director()->isEnded());
    frames(1);
    EXPECT_TRUE(director()->isEnded());
    Log ended = take();
    // B, on top, goes through the whole exit. A had already exited when B covered it, so it gets
    // only its cleanup. Both cleanups come before either scene is destroyed.
    EXPECT_EQ(ended, (Log{"B:exitStart", "B:exit", "B:cleanup", "A:cleanup", "B:destroyed", "A:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    uint64_t framesBefore = director()->getTotalFrames();
    frames(1);
    // Once ended, the main loop no longer counts frames.
    EXPECT_EQ(director()->getTotalFrames(), framesBefore);
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds) {
    director()->runWithScene(Scene::create());
    frames(1);
    director()->popScene();
    frames(1);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    director()->runWithScene(Scene::create());
    int calls = 0;
    director()->getScheduler()->schedule([&](float) { ++calls; }, this, 0, Scheduler::REPEAT_FOREVER, 0,
                                         false, "tick");
    frames(1);
    director()->stopAnimation();
    frames(3);
    // The form that takes its step from the director's clock must do nothing while stopped, just
    // like the form given a step.
    director()->mainLoop();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, VirtualClockAdvancesExactlyOneSixtieth) {
    director()->setVirtualClock(true);
    director()->runWithScene(Scene::create());
    std::vector<float> dts;
    director()->getScheduler()->schedule([&](float dt) { dts.push_back(dt); }, this, 0,
                                         Scheduler::REPEAT_FOREVER, 0, false, "tick");
    for (int i = 0; i < 3; ++i) director()->mainLoop();
    // Exact float comparison works here because the virtual clock hands out the same constant each
    // time instead of a measured difference.
    EXPECT_EQ(dts, (std::vector<float>(3, 1.0f / 60.0f)));
}

TEST_F(DirectorTest, AfterFrameCallbacksRunAfterDrawingAndOnlyOnce) {
    tq::test::NullRenderer renderer;
    director()->setRenderer(&renderer);
    director()->runWithScene(Scene::create());
    std::vector<int> endedAtCall;
    director()->runAfterNextFrame([&] {
        endedAtCall.push_back(renderer.ended);
        // Asked for from inside a callback: waits for the following frame.
        director()->runAfterNextFrame([&] { endedAtCall.push_back(renderer.ended); });
    });
    frames(3);
    // The outer callback runs after the first frame's drawing has ended and the nested one after
    // the second. Had the nested one run in the same pass, the list would read 1, 1. The third
    // frame adds nothing, so neither is repeated.
    EXPECT_EQ(endedAtCall, (std::vector<int>{1, 2}));
    EXPECT_EQ(renderer.begun, 3);

    // Without a renderer the callbacks still run after the frame.
    director()->setRenderer(nullptr);
    bool ran = false;
    director()->runAfterNextFrame([&] { ran = true; });
    frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(renderer.begun, 3);
}

TEST_F(DirectorTest, AutoreleasedObjectsGoAtTheEndOfTheFrame) {
    auto* orphan = Logged<Node>::create("orphan", &log);
    RefPtr<Logged<Node>> kept(Logged<Node>::create("kept", &log));
    (void)orphan;
    frames(1);
    EXPECT_EQ(take(), (Log{"orphan:destroyed"}));
    // The pool's reference is gone too, leaving just the one held by the test.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

// A covered scene's pictures go once the scene over it has settled in (not
// during the fade, which still draws both), except those the running scene
// shows too; they are decoded again before the covered scene's first frame
// back. Pictures made from pixels, which no file could bring back, stay.
TEST_F(DirectorTest, CoveredScenesLetTheirPicturesGoUntilTheyRunAgain) {
    const std::string only = tq::test::dataPath("render/arrow.png");
    const std::string shared = tq::test::dataPath("render/sheet.png");
    auto* a = Scene::create();
    Sprite* onlyA = Sprite::create(only);
    a->addChild(onlyA);
    a->addChild(Sprite::create(shared));
    const uint8_t white[4] = {255, 255, 255, 255};
    Sprite* drawn = Sprite::create();
    drawn->setTexture(Texture::createWithPixels(1, 1, white));
    a->addChild(drawn);
    // Held because a frame runs before B is pushed, and the end of that frame would otherwise
    // release it.
    RefPtr<Scene> b(Scene::create());
    b->addChild(Sprite::create(shared));
    director()->runWithScene(a);
    frames(1);

    Texture* aOnly = onlyA->getTexture();
    Texture* both = TextureCache::getInstance().addImage(shared);
    ASSERT_TRUE(aOnly && both);
    // Remembered so the reload at the end can be checked to bring back the same amount of pixel
    // data.
    const size_t bytes = aOnly->getCpuBytes();
    EXPECT_GT(bytes, 0u);

    director()->pushScene(TransitionFade::create(0.5f, b));
    frames(2);
    EXPECT_FALSE(aOnly->isReleased()) << "the fade still draws the covered scene";
    // The fade lasts 30 frames, so by now, 42 frames in, B has been running alone for a while.
    frames(40);
    EXPECT_TRUE(aOnly->isReleased());
    EXPECT_EQ(aOnly->getCpuBytes(), 0u);
    EXPECT_EQ(aOnly->getPixelsWide(), 24) << "a released texture keeps its size";
    EXPECT_FALSE(both->isReleased());
    EXPECT_FALSE(drawn->getTexture()->isReleased());

    director()->popScene();
    frames(1);
    // The same texture object is filled again, not replaced, so the sprite that shows it needs no
    // update. One frame after the pop is enough.
    EXPECT_FALSE(aOnly->isReleased());
    EXPECT_EQ(aOnly->getCpuBytes(), bytes);
}

}  // namespace
