// ScrollView: dragging within the ends, bounce, glide, events, and sharing
// touches with its content and with the screen below it.
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/ui/Button.h"

using namespace eng;
using Ev = ScrollView::EventType;

namespace {

class ScrollViewTest : public tq::test::UiFixture {
  protected:
    // A 400 x 100 horizontal view at the scene's origin onto a 1000-point-wide row:
    // x runs from -600 (right end shown) to 0 (left end shown).
    void SetUp() override {
        UiFixture::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(400, 100));
        view->setInnerContainerSize(Size(1000, 100));
        view->addEventListener([this](Ref*, Ev e) { events.push_back(e); });
        scene->addChild(view);
        frame();
    }

    float x() const { return view->getInnerContainerPosition().x; }
    size_t count(Ev e) const { return std::count(events.begin(), events.end(), e); }

    // Presses at (fromX, 50), moves in steps of `step` to toX, holds still long
    // enough for the finger's speed to die away, and releases.
    void slowDrag(float fromX, float toX, float step = 20) {
        down(fromX, 50);
        const float dir = toX > fromX ? 1.0f : -1.0f;
        for (float p = fromX + dir * step; dir * (toX - p) >= 0; p += dir * step) {
            move(p, 50);
            frame();
        }
        move(toX, 50);
        frame(20);
        up(toX, 50);
    }

    ScrollView* view = nullptr;
    std::vector<Ev> events;
};

TEST_F(ScrollViewTest, DragMovesTheContainerPastTheThresholdAndStopsAtTheEndsWithoutBounce) {
    down(300, 50);
    move(292, 50);  // within the threshold: nothing moves
    EXPECT_EQ(x(), 0);
    EXPECT_TRUE(events.empty());
    move(250, 50);
    EXPECT_EQ(x(), -42);
    move(250, 90);  // across the scroll direction: no movement
    EXPECT_EQ(x(), -42);
    frame(20);
    up(250, 90);
    frame(5);
    EXPECT_EQ(x(), -42) << "a slow release does not glide";

    struct Case {
        float from, to, expectedX;
    } cases[] = {{100, 390, 0}, {390, 10, -380}, {390, 10, -600}};
    for (const Case& c : cases) {
        slowDrag(c.from, c.to);
        EXPECT_EQ(x(), c.expectedX) << c.from << " -> " << c.to;
    }
}

TEST_F(ScrollViewTest, EventsOnePairPerDragAndAMoveEventPerContainerMove) {
    slowDrag(300, 200);
    slowDrag(100, 150);
    EXPECT_EQ(count(Ev::SCROLLING_BEGAN), 2u);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 2u);
    EXPECT_EQ(events.front(), Ev::SCROLLING_BEGAN);
    EXPECT_EQ(events[1], Ev::CONTAINER_MOVED);
    EXPECT_EQ(events.back(), Ev::SCROLLING_ENDED);

    // Each move that shifts the container says so once.
    events.clear();
    down(300, 50);
    move(280, 50);
    move(260, 50);
    move(260, 60);
    EXPECT_EQ(count(Ev::CONTAINER_MOVED), 2u);
    EXPECT_EQ(count(Ev::SCROLLING), 2u);
    frame(20);
    up(260, 60);

    // Jumps and size changes move the container too.
    events.clear();
    view->jumpToLeft();
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(events, std::vector<Ev>{Ev::CONTAINER_MOVED});
}

TEST_F(ScrollViewTest, BouncesBackFromPastAnEnd) {
    view->setBounceEnabled(true);
    slowDrag(100, 200);  // right from the left end: follows at half speed
    EXPECT_LT(x(), 100);
    EXPECT_GT(x(), 0);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 0u) << "still springing back";
    frame(60);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(count(Ev::BOUNCE_LEFT), 1u);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 1u);

    view->setInnerContainerPosition(Vec2(-600, 0));
    events.clear();
    slowDrag(300, 200);
    frame(60);
    EXPECT_EQ(x(), -600);
    EXPECT_EQ(count(Ev::BOUNCE_RIGHT), 1u);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndStopsWithinTheEnds) {
    down(350, 50);
    for (float p = 330; p >= 250; p -= 20) {
        move(p, 50);
        frame();
    }
    const float released = x();
    up(250, 50);
    frame(10);
    EXPECT_LT(x(), released - 20) << "keeps moving after the finger is lifted";
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 0u);
    frame(180);
    EXPECT_GE(x(), -600);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 1u);
    const float rest = x();
    frame(10);
    EXPECT_EQ(x(), rest);

    // A new touch catches a gliding container.
    view->jumpToLeft();
    down(350, 50);
    for (float p = 330; p >= 250; p -= 20) {
        move(p, 50);
        frame();
    }
    up(250, 50);
    frame(3);
    down(200, 50);
    const float caught = x();
    frame(10);
    EXPECT_EQ(x(), caught);
    up(200, 50);
}

TEST_F(ScrollViewTest, IgnoresTouchesWhenTouchIsOffOrTheTouchIsOutside) {
    view->setTouchEnabled(false);
    slowDrag(300, 200);
    EXPECT_EQ(x(), 0);
    EXPECT_TRUE(events.empty());
    view->setTouchEnabled(true);
    slowDrag(300, 200);
    EXPECT_EQ(x(), -100);
    // A touch that begins above the view is not the view's, wherever it goes.
    down(300, 150);
    move(200, 50);
    up(200, 50);
    EXPECT_EQ(x(), -100);
}

TEST_F(ScrollViewTest, TheScreenBelowCanTakeATouchOverToLiftAnItem) {
    // The screen's own listener below a non-swallowing view: sideways moves
    // scroll the row; an upward move makes it a drag of its own.
    view->setSwallowTouches(false);
    view->setBounceEnabled(true);
    std::vector<std::string> screen;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        screen.push_back("began");
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        screen.push_back("moved");
        if (t->getLocation().y - t->getStartLocation().y > 20 && view->isTouchEnabled())
            view->setTouchEnabled(false);
    };
    l->onTouchEnded = [&](Touch*, Event*) {
        screen.push_back("ended");
        view->setTouchEnabled(true);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    down(300, 50);
    move(270, 50);
    frame();
    const float scrolled = x();
    EXPECT_LT(scrolled, 0);
    move(265, 80);  // up: the screen takes over
    EXPECT_FALSE(view->isTouchEnabled());
    const float taken = x();
    move(100, 200);
    frame(30);
    EXPECT_EQ(x(), taken) << "the row no longer follows this touch, and does not glide";
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 1u);
    up(100, 200);
    EXPECT_EQ(screen, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    EXPECT_TRUE(view->isTouchEnabled());

    slowDrag(300, 250);
    EXPECT_LT(x(), taken) << "the next touch scrolls again";
}

TEST_F(ScrollViewTest, ButtonsInsideTapButGiveUpTheTouchToAScroll) {
    std::vector<std::string> log;
    auto addButton = [&](float atX) {
        Button* b = Button::create("normal.png");
        b->setPosition(atX, 50);
        b->addTouchEventListener([&log](Ref*, Button::TouchEventType t) {
            if (t == Button::TouchEventType::ENDED) log.push_back("ended");
            if (t == Button::TouchEventType::CANCELED) log.push_back("canceled");
        });
        view->addChild(b);
        return b;
    };
    Button* inside = addButton(100);
    addButton(600);  // beyond the view's right edge: clipped away
    EXPECT_EQ(inside->getParent(), view->getInnerContainer());

    tap(100, 50);
    EXPECT_EQ(log, std::vector<std::string>{"ended"});
    tap(600, 50);  // outside the view: neither the hidden button nor the view
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    down(100, 50);
    move(95, 50);
    EXPECT_TRUE(inside->isHighlighted());
    move(60, 50);  // past the threshold: the view scrolls, the button lets go
    EXPECT_FALSE(inside->isHighlighted());
    EXPECT_EQ(log, std::vector<std::string>{"canceled"});
    move(40, 50);
    frame(20);
    up(40, 50);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(x(), -55);
    EXPECT_EQ(count(Ev::SCROLLING_BEGAN), 1u);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 1u);
}

TEST_F(ScrollViewTest, WorksAgainAfterLeavingTheSceneMidDrag) {
    RefPtr<ScrollView> keep(view);
    down(300, 50);
    move(250, 50);
    view->removeFromParentAndCleanup(false);
    up(250, 50);  // the view is not in the scene: it never hears the end
    scene->addChild(view);
    const float before = x();
    slowDrag(300, 200);
    EXPECT_EQ(x(), before - 100);
}

TEST_F(ScrollViewTest, InnerSizeIsAtLeastTheViewAndAVerticalListStartsAtItsTop) {
    view->setInnerContainerSize(Size(100, 20));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 100));
    EXPECT_EQ(x(), 0);

    ScrollView* list = ScrollView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(Size(200, 300));
    list->setInnerContainerSize(Size(200, 1000));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -700)) << "the top shows";
    list->setInnerContainerSize(Size(200, 500));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -200)) << "the top stays in place";
    list->setInnerContainerPosition(Vec2(0, 0));
    list->jumpToTop();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -200));

    // Children go into the container and the removal family follows them there.
    list->addChild(Node::create(), 0, 7);
    list->addChild(Node::create());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 2u);
    list->removeChild(list->getInnerContainer()->getChildByTag(7));
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
    list->removeAllChildren();
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(list->getChildrenCount(), 1u) << "the container itself stays";
}

}  // namespace
