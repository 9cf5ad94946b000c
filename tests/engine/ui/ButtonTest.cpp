// Button: when it acts, what it shows while pressed, and what it claims.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/SceneDump.h"
#include "engine/text/Label.h"

using namespace eng;
using Type = Button::TouchEventType;

namespace {

// Drives buttons with simulated touches and compares the ordered list of what the listeners
// reported. The fixture's buttons log their touch and click callbacks into one vector, and an
// optional listener on the scene logs there too, so a single comparison shows the order of
// callbacks and which node claimed the touch. Other tests look at state instead: the picture
// shown, the title's world scale, the content size and the scene dump. A press is a down, any
// moves, and then an up or a cancel.
const char* name(Type t) {
    switch (t) {
        case Type::BEGAN:
            return "began";
        case Type::MOVED:
            return "moved";
        case Type::ENDED:
            return "ended";
        case Type::CANCELED:
            return "canceled";
    }
    return "?";
}

class ButtonTest : public tq::test::UiFixture {
  protected:
    // A 40 x 20 button centred on (200, 100): it covers x 180..220, y 90..110.
    Button* makeButton(Node* parent, const std::string& label = "b") {
        Button* b = Button::create("normal.png", "pressed.png");
        b->setPosition(200, 100);
        // The label is captured by copy, because the listener outlives this call and its
        // parameter.
        b->addTouchEventListener([this, label](Ref*, Type t) { events.push_back(label + ":" + name(t)); });
        b->addClickEventListener([this, label](Ref*) { events.push_back(label + ":click"); });
        parent->addChild(b);
        return b;
    }

    // A listener on the scene that claims every touch, to see what gets past a button.
    void listenBelow() {
        auto* l = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so in these tests "below:began" appears only when no
        // button took it first.
        l->onTouchBegan = [this](Touch*, Event*) {
            events.push_back("below:began");
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }

    std::vector<std::string> events;
};

TEST_F(ButtonTest, ActsOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancelled;
        // Sliding off reports a move but not yet a cancel. Where the touch ends decides: outside
        // gives canceled, back inside gives ended and then click.
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", {}, {200, 100}, false, {"b:began", "b:ended", "b:click"}},
        {"released outside", {{300, 100}}, {300, 100}, false, {"b:began", "b:moved", "b:canceled"}},
        {"out and back in",
         {{300, 100}, {210, 105}},
         {210, 105},
         false,
         {"b:began", "b:moved", "b:moved", "b:ended", "b:click"}},
        {"cancelled inside", {}, {200, 100}, true, {"b:began", "b:canceled"}},
    };
    // One button serves all the cases, so each has to leave it released for the next.
    Button* b = makeButton(scene);
    for (const Case& c : cases) {
        events.clear();
        down(195, 95);
        for (Vec2 m : c.moves) move(m.x, m.y);
        if (c.cancelled)
            cancel(c.end.x, c.end.y);
        else
            up(c.end.x, c.end.y);
        EXPECT_EQ(events, c.expected) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
    }
}

TEST_F(ButtonTest, ClaimsNothingWhenDisabledOrHidden) {
    struct Case {
        const char* what;
        void (*prepare)(Node* parent, Button* button);
        // The button reaches to x 220, so 221 is the first whole coordinate past its right edge.
        float x;
    } cases[] = {
        {"disabled", [](Node*, Button* b) { b->setEnabled(false); }, 200},
        {"hidden", [](Node*, Button* b) { b->setVisible(false); }, 200},
        {"parent hidden", [](Node* p, Button*) { p->setVisible(false); }, 200},
        {"touch just beside it", [](Node*, Button*) {}, 221},
    };
    listenBelow();
    for (const Case& c : cases) {
        // A fresh parent for each case, so one that was hidden or holds a disabled button cannot
        // affect the next.
        Node* parent = Node::create();
        scene->addChild(parent);
        Button* b = makeButton(parent);
        c.prepare(parent, b);
        events.clear();
        tap(c.x, 100);
        EXPECT_EQ(events, std::vector<std::string>{"below:began"}) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, SwallowsItsTouchesFromWhatLiesBelow) {
    listenBelow();
    makeButton(scene, "lower");
    makeButton(scene, "upper");  // drawn later, so on top
    tap(200, 100);
    // Neither the lower button nor the scene's listener may appear in the list.
    EXPECT_EQ(events, (std::vector<std::string>{"upper:began", "upper:ended", "upper:click"}));
}

TEST_F(ButtonTest, PressedZoomAndPictureFollowTheTouchAndLeaveTheNodeScaleAlone) {
    Button* b = makeButton(scene);
    b->setZoomScale(-0.05f);
    b->setTitleText("Go");
    Label* title = b->getTitleLabel();
    // The title sits inside the button, so its world transform includes both the node scale and
    // the press zoom. With no rotation, the a component is the horizontal scale.
    auto shownScale = [&] { return title->getNodeToWorldTransform().a; };

    EXPECT_EQ(shownPicture(b), "normal.png");
    down(200, 100);
    // The zoom is added to 1 while pressed: 1 - 0.05 = 0.95.
    EXPECT_FLOAT_EQ(shownScale(), 0.95f);
    EXPECT_EQ(shownPicture(b), "pressed.png");
    // A scale action on the button (a pulse) composes with the zoom.
    b->setScale(2.0f);
    // The two scales multiply: 2 x 0.95 = 1.9.
    EXPECT_FLOAT_EQ(shownScale(), 1.9f);
    b->setScale(1.0f);
    move(300, 100);  // slid off: looks released
    EXPECT_FLOAT_EQ(shownScale(), 1.0f);
    EXPECT_EQ(shownPicture(b), "normal.png");
    move(205, 100);
    EXPECT_FLOAT_EQ(shownScale(), 0.95f);
    up(205, 100);
    EXPECT_FLOAT_EQ(shownScale(), 1.0f);
    // The zoom never went through the node's own scale, so an action running on that scale is not
    // disturbed.
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);

    // Growing works the same way; switching the pressed action off stops the zoom.
    b->setZoomScale(0.1f);
    down(200, 100);
    EXPECT_FLOAT_EQ(shownScale(), 1.1f);
    b->setPressedActionEnabled(false);
    // Takes effect in the middle of the press, without waiting for the touch to end.
    EXPECT_FLOAT_EQ(shownScale(), 1.0f);
    up(200, 100);
}

TEST_F(ButtonTest, PictureSwapChangesFrameSizeAndDump) {
    struct Case {
        const char* name;
        Button::TextureType type;
        Size size;
    } cases[] = {
        {"big.png", Button::TextureType::LOCAL_FILE, {60, 30}},
        {"frame-a.png", Button::TextureType::SPRITE_FRAME, {50, 24}},
        {"normal.png", Button::TextureType::LOCAL_FILE, {40, 20}},
    };
    Button* b = Button::create("normal.png");  // no pressed picture: the normal one shows while held
    scene->addChild(b);
    for (const Case& c : cases) {
        b->loadTextureNormal(c.name, c.type);
        // The button takes its size from its normal picture, so each swap resizes it.
        EXPECT_EQ(b->getContentSize(), c.size) << c.name;
        EXPECT_EQ(shownPicture(b), c.name);
        const std::string dump = SceneDump::toJson(b, false);
        EXPECT_NE(dump.find(std::string("\"frame\":\"") + c.name + "\""), std::string::npos) << dump;
    }
    down(0, 0);  // the button's bottom-left corner in the scene
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(shownPicture(b), "normal.png");
    up(0, 0);
}

TEST_F(ButtonTest, DisabledShowsItsPictureAndCancelsAPressUnderWay) {
    Button* b = makeButton(scene);
    b->loadTextureDisabled("disabled.png");
    down(200, 100);
    b->setEnabled(false);
    // Disabling sends the cancel at once, before the finger lifts.
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:canceled"}));
    EXPECT_EQ(shownPicture(b), "disabled.png");
    up(200, 100);
    EXPECT_EQ(events.size(), 2u) << "nothing more once cancelled";
    b->setEnabled(true);
    EXPECT_EQ(shownPicture(b), "normal.png");
}

TEST_F(ButtonTest, TitleIsMadeOnDemandAndStaysCentredUntilMoved) {
    Button* b = makeButton(scene);
    // Peeking must not create the label, or every button would carry one whether it has a title or
    // not.
    EXPECT_EQ(b->peekTitleLabel(), nullptr);
    EXPECT_EQ(b->getTitleText(), "");
    b->setTitleText("Buy");
    b->setTitleFontSize(14);
    b->setTitleColor(Color3B(102, 97, 58));
    Label* title = b->peekTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextColor(), Color4B(102, 97, 58, 255));
    EXPECT_FLOAT_EQ(title->getFontSize(), 14);
    // The middle of the 40 x 20 picture.
    EXPECT_EQ(title->getPosition(), Vec2(20, 10));
    EXPECT_NE(SceneDump::toJson(b, false).find("\"text\":\"Buy\""), std::string::npos);

    b->loadTextureNormal("big.png");
    EXPECT_EQ(title->getPosition(), Vec2(30, 15)) << "a centred title follows a new picture";
    // Moving the title by hand ends the automatic centring, so the next picture change must leave
    // it at (5, 6).
    title->setPosition(5, 6);
    b->loadTextureNormal("normal.png");
    EXPECT_EQ(title->getPosition(), Vec2(5, 6)) << "a placed title stays put";
}

TEST_F(ButtonTest, MissingPicturesLogAndLeaveAWorkingButton) {
    captureLog();
    Button* b = Button::create("no-such.png", "", "", Button::TextureType::LOCAL_FILE);
    ASSERT_NE(b, nullptr);
    b->loadTexturePressed("no-such-frame.png", Button::TextureType::SPRITE_FRAME);
    // With no picture loaded there is nothing to take a size from.
    EXPECT_EQ(b->getContentSize(), Size::ZERO);
    auto mentions = [&](const std::string& what) {
        for (const auto& l : logLines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("no-such.png"));
    EXPECT_TRUE(mentions("no-such-frame.png"));
    scene->addChild(b);
    b->loadTextureNormal("normal.png");
    b->setPosition(100, 100);
    bool clicked = false;
    b->addClickEventListener([&](Ref*) { clicked = true; });
    // The picture loaded late gives the button its 40 x 20 size, and with it an area that can be
    // touched.
    tap(100, 100);
    EXPECT_TRUE(clicked);
}

TEST_F(ButtonTest, WorksAgainAfterLeavingTheSceneMidPress) {
    // The reference keeps the button alive while it has no parent.
    RefPtr<Button> b(makeButton(scene));
    down(200, 100);
    b->removeFromParentAndCleanup(false);
    up(200, 100);  // the button is not in the scene: it never hears the end
    scene->addChild(b);
    // The interrupted press must not linger, or the button would come back looking held.
    EXPECT_FALSE(b->isHighlighted());
    events.clear();
    tap(200, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended", "b:click"}));
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButton) {
    Button* b = makeButton(scene);
    // Only the last event is compared below, so it doesn't matter whether the click listener from
    // makeButton still runs as well.
    b->addClickEventListener([&](Ref* sender) {
        // Removes the button while its own touch is still being delivered, so the rest of the
        // delivery has to work without a parent.
        static_cast<Node*>(sender)->removeFromParent();
        events.push_back("removed");
    });
    tap(200, 100);
    frame(2);  // the autorelease pool lets go of it
    EXPECT_EQ(events.back(), "removed");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
