// Painting: the swatches and the eraser, the dabs a movement makes per
// assetScale, the brushes' jitter, and the hero's comment at most every 3 s.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using tq::test::GarageFixture;

namespace {

class GaragePaintTest : public GarageFixture {
  protected:
    // Switches the station by hand instead of driving there, so no drive time has to pass and the
    // strip stays where set-up put it. Touch points therefore come from a swatch's world
    // transform, not from fixed screen positions.
    void paintStation() {
        garage->currentTab = 3;
        garage->beltNode->setVisible(false);
    }
    eng::Node* holder() const { return garage->lentabg->getChildren()[3]->getChildByTag(1); }
    eng::MenuItem* eraser() const {
        return dynamic_cast<eng::MenuItem*>(
            garage->lentabg->getChildren()[3]->getChildByTag(988)->getChildren().front());
    }
    // Tag 987 is looked up twice because the menu sits inside a node with the same tag; the
    // brush's own tag is its brush type.
    eng::MenuItem* brush(int tag) const {
        eng::Node* menu = garage->lentabg->getChildren()[3]->getChildByTag(987)->getChildByTag(987);
        return dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag));
    }
    // Aims at the middle of the width and 0.3 of the height from the bottom, in the swatch's own
    // space, then converts to the world space that touches use.
    eng::Vec2 swatchOnScreen(int i) const {
        eng::Node* s = holder()->getChildByTag(i);
        return s->convertToWorldSpace(
            eng::Vec2(0.5f * s->getContentSize().width, 0.3f * s->getContentSize().height));
    }
};

TEST_F(GaragePaintTest, SwatchesChooseTheColourAndLeaveTheEraser) {
    ASSERT_NE(open(1), nullptr);
    paintStation();
    // Gives the swatches time to finish moving, since a moving one cannot be chosen.
    seconds(0.3f);
    EXPECT_EQ(garage->paintColor, eng::Color3B(249, 249, 249));  // swatch 8 at set-up
    EXPECT_TRUE(brush(1)->isSelected());

    garage->selectErase(eraser());
    EXPECT_EQ(garage->brushType, 666);
    EXPECT_TRUE(eraser()->isSelected());
    EXPECT_FALSE(brush(1)->isSelected());
    seconds(0.3f);
    // Each swatch i has two further nodes, i + 100 and i + 200; with the eraser chosen the first
    // is shown and the second hidden for all nine.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(holder()->getChildByTag(i + 100)->isVisible()) << i;  // every swatch down
        EXPECT_FALSE(holder()->getChildByTag(i + 200)->isVisible()) << i;
    }

    const eng::Vec2 s3 = swatchOnScreen(3);
    down(s3);
    up(s3);
    // Choosing a colour while erasing goes back to brush 1, not just to a new colour.
    EXPECT_EQ(garage->brushType, 1);
    EXPECT_EQ(garage->paintColor, eng::Color3B(12, 190, 14));
    EXPECT_FALSE(eraser()->isSelected());
    EXPECT_TRUE(brush(1)->isSelected());
    // A tap that picked a swatch must not leave a stroke open.
    EXPECT_FALSE(garage::touchActive);

    // A swatch still moving is not chosen: the touch paints instead.
    const eng::Vec2 s5 = swatchOnScreen(5);
    garage->setCurrentColor(4);
    // No frame runs after setCurrentColor(4), so the swatches are still on their way and the
    // colour stays that of swatch 4.
    down(s5);
    up(s5);
    EXPECT_EQ(garage->paintColor, eng::Color3B(3, 216, 255));

    garage->selectBrush(brush(3));
    EXPECT_EQ(garage->brushType, 3);
    EXPECT_TRUE(brush(3)->isSelected());
    EXPECT_FALSE(brush(1)->isSelected());
}

// The count is the whole steps that fit in the distance, plus one for the starting dab. At scale
// 0.5 the step is 8, so 20 points give 2 + 1 = 3 dabs and 7 points give 0 + 1 = 1.
TEST_F(GaragePaintTest, AMovementDrawsOneDabPerSixteenScaledPoints) {
    struct Case {
        float scale, distance;
        int dabs;
    } cases[] = {{0.5f, 20, 3}, {0.5f, 7, 1}, {0.5f, 16, 3}, {1.0f, 20, 2}, {1.0f, 15.9f, 1}, {1.0f, 0, 1}};
    // The vector is shared by all cases, so strokePoints has to replace its contents; appending
    // would break the second count.
    std::vector<eng::Vec2> points;
    for (const Case& c : cases) {
        // (0.6, -0.8) has length 1, so the movement is exactly c.distance long while still being
        // slanted.
        GarageScene::strokePoints(eng::Vec2(100, 100),
                                  eng::Vec2(100 + c.distance * 0.6f, 100 - c.distance * 0.8f),
                                  16.0f * c.scale, points);
        ASSERT_EQ(static_cast<int>(points.size()), c.dabs) << c.scale << " " << c.distance;
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_NEAR(points[i].distance(points[i - 1]), 16.0f * c.scale, 1e-3f);
    }
    // Equal ends have no direction; the start point is expected back, not the result of a division
    // by zero.
    EXPECT_EQ(GarageScene::pointOnLine(eng::Vec2(5, 5), eng::Vec2(5, 5), 3), eng::Vec2(5, 5));
    EXPECT_EQ(GarageScene::pointOnLine(eng::Vec2(10, 10), eng::Vec2(0, 10), 4), eng::Vec2(6, 10));
}

// At scale 0.5 sixty points become 30, and the range is half open: -30 may occur, 30 may not. The
// eraser, 666, stays as exact as brush 1.
TEST_F(GaragePaintTest, OnlyBrushesTwoToFourJitterAndWithinSixtyScaledPoints) {
    for (int brush : {1, 666}) EXPECT_EQ(GarageScene::dabJitter(brush, 0.5f), eng::Vec2::ZERO);
    for (int brush : {2, 3, 4}) {
        float most = 0;
        for (int i = 0; i < 2000; ++i) {
            const eng::Vec2 j = GarageScene::dabJitter(brush, 0.5f);
            EXPECT_GE(j.x, -30.0f);
            EXPECT_LT(j.x, 30.0f);
            EXPECT_GE(j.y, -30.0f);
            EXPECT_LT(j.y, 30.0f);
            most = std::max(most, std::max(std::fabs(j.x), std::fabs(j.y)));
        }
        EXPECT_GT(most, 25.0f);  // the spread is used, not just a corner of it
    }
}

// Strokes come at about 0, 2 and 4 s. The second is silent and the third speaks, so the 3 s run
// from the last comment, not from the last stroke.
TEST_F(GaragePaintTest, TheHeroCommentsOnAStrokeAtMostOnceInThreeSeconds) {
    ASSERT_NE(open(1), nullptr);
    paintStation();
    seconds(0.3f);
    std::vector<std::string> played;
    eng::AudioEngine::setCallLogEnabled(true);
    // The sink holds a reference to the local list, so it must be removed before the test returns.
    eng::AudioEngine::setCallLogSink([&played](const std::string& line) { played.push_back(line); });
    auto comments = [&played] {
        int n = 0;
        // Adds 1 for a log line that contains the file name and 0 otherwise.
        for (const std::string& line : played) n += line.find("Painting-1.mp3") != std::string::npos;
        return n;
    };
    auto loops = [&played] {
        int n = 0;
        for (const std::string& line : played) n += line.find("garage-paint-move") != std::string::npos;
        return n;
    };
    const eng::Vec2 onCar = garage->car->getPosition();
    down(onCar);  // a tap: one dab per canvas, no loop
    up(onCar);
    EXPECT_EQ(comments(), 1);
    EXPECT_EQ(loops(), 0);
    seconds(2.0f);
    down(onCar);
    move(onCar + eng::Vec2(40, 0));
    up(onCar + eng::Vec2(40, 0));
    EXPECT_EQ(comments(), 1);
    EXPECT_GE(loops(), 1);  // the stroke loop played, then stopped
    // -1 means no loop is playing, so lifting the finger has to reset the id as well as stop the
    // sound.
    EXPECT_EQ(garage::paintLoopId, -1);
    seconds(2.0f);
    down(onCar);
    up(onCar);
    EXPECT_EQ(comments(), 2);
    eng::AudioEngine::setCallLogSink({});
    eng::AudioEngine::setCallLogEnabled(false);
}

}  // namespace
