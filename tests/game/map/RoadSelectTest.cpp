// The track map: paging by drag and tap, the locked level's refusal and
// purchase, one race start per selection, the back keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Coins.h"
#include "engine/event/KeyCode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "game/selection/SelectionFixture.h"
#include "garage/NoCoinsPopup.h"
#include "race/RoadSelect.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Opens the map above an empty base scene, so a stack size of 2 means the map is open and 1 that
// it was left. The map pointer belongs to the scene pushed here; the test that opens a second map
// does not use it.
class RoadSelectTest : public tq::test::SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        base = eng::Scene::create();
        director()->runWithScene(base);
        frames();
        director()->pushScene(RoadSelect::createScene());
        frames(2);
        map = dynamic_cast<RoadSelect*>(find(director()->getRunningScene(), "RoadSelect"));
        // A fatal failure in SetUp makes the framework skip the test body, so tests may use the
        // map and its six pictures without checking them again.
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->levelsNode->getChildrenCount(), 6u);
        W = map->visibleSize.width;
        H = map->visibleSize.height;
        takePlayed();
    }
    // The index counts from 0 while a picture's tag counts from 1, so picture(1) is the level with
    // tag 2.
    eng::Node* picture(int index) const { return map->levelsNode->getChildren()[index]; }
    // A negative dx drags to the left and turns to the next level, a positive one goes back. Each
    // phase gets its own frame, as with a real finger.
    void drag(float dx, Vec2 from) {
        touch(TouchPhase::Began, from);
        frames();
        touch(TouchPhase::Moved, from + Vec2(dx, 0));
        frames();
        touch(TouchPhase::Ended, from + Vec2(dx, 0));
        frames();
    }
    // Searches a list that was already taken, so one take can answer for several sounds.
    bool played(const std::vector<std::string>& files, const std::string& file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    }

    eng::Scene* base = nullptr;
    RoadSelect* map = nullptr;
    float W = 0, H = 0;
};

TEST_F(RoadSelectTest, OpensOnTheFirstLevelWithLocksFromTheWallet) {
    EXPECT_EQ(RoadSelect::currentLevel, 0);
    // The level in the centre is shown at scaleLevel and its neighbour at 0.8, which is also how
    // the paging tests see that a turn has finished.
    EXPECT_FLOAT_EQ(picture(0)->getScale(), scaleLevel);
    EXPECT_FLOAT_EQ(picture(1)->getScale(), 0.8f);
    const int tags[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(picture(i)->getTag(), tags[i]);
        // Safari is open; the others wait to be bought behind the closed frame.
        EXPECT_EQ(picture(i)->getChildByName("priceButton") != nullptr, i > 0) << i;
        ASSERT_NE(picture(i)->getChildByName("frame"), nullptr);
    }
    EXPECT_EQ(map->coinsLabel->getString(), "100");
    // The map has registered itself with the wallet. The cast turns it into the delegate type that
    // the wallet holds, so that the two pointers can be compared.
    EXPECT_EQ(Coins::getInstance()->delegate, static_cast<CoinsDelegate*>(map));
}

TEST_F(RoadSelectTest, DragsPageOnlyPastFivePercentAndOncePerTouch) {
    const Vec2 beside(0.5f * W, 0.08f * H);  // on the map, below every picture
    // The cases run in sequence on one map, so each expected level builds on the one before: 0, 1,
    // 2, 2, 1. The limit itself does not turn the page: at a width of 1280, a drag of 64 is
    // ignored and one of 66 counts.
    struct Case {
        float dx;
        int expected;
    } cases[] = {
        {-0.05f * W, 0},         // exactly 5 % to the left: a tap beside the pictures
        {-0.05f * W - 2.0f, 1},  // just past it: one page
        {-0.4f * W, 2},          // a long drag still turns one page
        {0.05f * W, 2},          // exactly 5 % back: nothing
        {0.05f * W + 2.0f, 1},
    };
    for (const Case& c : cases) {
        drag(c.dx, beside);
        EXPECT_EQ(RoadSelect::currentLevel, c.expected) << c.dx;
        // Lets the page movement end before the next touch.
        seconds(0.8f);
    }
    takePlayed();
    // At either end a drag moves nothing and is not taken for a tap.
    drag(0.2f * W, beside);
    // The drag before this one went from level 1 back to 0; this one finds no level further back.
    drag(0.2f * W, beside);
    EXPECT_EQ(RoadSelect::currentLevel, 0);
    // Starts on the picture of the open level, where a tap would click and begin a race. The
    // silence and the hidden loading layer below show that the drag was not read as one.
    drag(0.2f * W, onScreen(picture(0)));
    EXPECT_EQ(RoadSelect::currentLevel, 0);
    EXPECT_FALSE(played(takePlayed(), "click.mp3"));
    EXPECT_FALSE(map->loadingLayer->isVisible());
}

TEST_F(RoadSelectTest, TapsBesideTheCentreTurnOnePageAndTurnsAddUp) {
    const float w = picture(0)->getContentSize().width;
    const float x0 = picture(0)->getPositionX();
    // This picture is beside the centre, so the tap brings it there instead of choosing it.
    tap(onScreen(picture(1)));
    EXPECT_EQ(RoadSelect::currentLevel, 1);
    // A second turn while the first still runs: the moves add up.
    frames(5);
    // Called five frames into the running turn. If the second move started from wherever the
    // pictures happened to be, without the remainder of the first, the positions checked below
    // would fall short of two full steps.
    map->moveToLeft();
    seconds(0.8f);
    EXPECT_EQ(RoadSelect::currentLevel, 2);
    // One page shifts every picture by its width times levelDeltax, so after two pages the first
    // picture is two such steps to the left.
    EXPECT_NEAR(picture(0)->getPositionX(), x0 - 2.0f * w * levelDeltax, 0.01f);
    EXPECT_NEAR(picture(2)->getPositionX(), 0.5f * W, 0.01f);
    EXPECT_NEAR(picture(2)->getScale(), scaleLevel, 1e-4f);
    EXPECT_NEAR(picture(1)->getScale(), 0.8f, 1e-4f);
    tap(onScreen(picture(1)));
    EXPECT_EQ(RoadSelect::currentLevel, 1);
    const auto files = takePlayed();
    // Two turns forward and one back, with one scroll sound for each.
    EXPECT_EQ(std::count(files.begin(), files.end(), "select-scroll.mp3"), 3);
}

TEST_F(RoadSelectTest, LockedLevelIsRefusedUntilBought) {
    // The locked level must be in the centre first; beside it, the tap would turn the page and
    // test nothing about the lock.
    map->moveToLeft();
    seconds(0.8f);
    takePlayed();
    eng::Node* space = picture(1);
    tap(onScreen(space));
    // The whole list is compared, so a click sound along with the refusal would fail too.
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"inapp-wrong.mp3"});
    EXPECT_FALSE(map->loadingLayer->isVisible());
    EXPECT_FALSE(RoadSelect::isSelecting());
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 100);

    // The price button buys it: closed frame and price go, the shine stays.
    Coins::getInstance()->currentCoins = 200;
    // Looked up before the purchase, which removes the button from the picture; the pointer is not
    // used after the tap.
    auto* price = dynamic_cast<eng::Button*>(space->getChildByName("priceButton"));
    ASSERT_NE(price, nullptr);
    tap(onScreen(price));
    frames();
    // 200 less the level's price of 150.
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 50);
    EXPECT_TRUE(Coins::isItemPurchased("level_space"));
    EXPECT_EQ(space->getChildByName("priceButton"), nullptr);
    ASSERT_NE(space->getChildByName("frame"), nullptr);
    // A child named frame exists before and after the purchase, so its presence alone proves
    // little. The anchor tells which one is left.
    EXPECT_FLOAT_EQ(space->getChildByName("frame")->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(map->coinsLabel->getString(), "50");
    const auto files = takePlayed();
    EXPECT_TRUE(played(files, "click.mp3"));
    EXPECT_TRUE(played(files, "garage-itemPurchase.mp3"));

    // Now it starts, and a second tap at once starts nothing more.
    tap(onScreen(space));
    // Sent with no wait in between. One click in the list shows that the selection flag from the
    // first tap blocked this one.
    tap(onScreen(space));
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(map->loadingLayer->isVisible());
    EXPECT_TRUE(RoadSelect::isSelecting());
}

TEST_F(RoadSelectTest, TooFewCoinsKeepTheLevelLockedAndShowThePopup) {
    // Two turns without a pause add up, which puts the third level in the centre.
    map->moveToLeft();
    map->moveToLeft();
    seconds(0.8f);
    auto* price = picture(2)->getChildByName("priceButton");
    ASSERT_NE(price, nullptr);
    takePlayed();
    tap(onScreen(price));
    frames();
    // A refused purchase leaves all of it alone: the balance, the purchase record and the price
    // button.
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 100);
    EXPECT_FALSE(Coins::isItemPurchased("level_christmas"));
    EXPECT_NE(picture(2)->getChildByName("priceButton"), nullptr);
    EXPECT_NE(map->getChildByName(NoCoinsPopup::kNodeName), nullptr);
    EXPECT_TRUE(played(takePlayed(), "inapp-wrong.mp3"));
}

TEST_F(RoadSelectTest, LevelsRaceOnTheirTracks) {
    // Entry 0 is a filler, so that the index is the level number. Level 6 has no track of its own
    // and shares track 2 with level 2.
    const int tracks[] = {0, 1, 2, 3, 4, 5, 2};
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(RoadSelect::trackNumberOf(level), tracks[level]);
    EXPECT_EQ(RoadSelect::levelNumberOf("Halloween"), 6);
    // An unknown name gives 0, which is no valid level. The stray node below carries that same 0
    // as its tag.
    EXPECT_EQ(RoadSelect::levelNumberOf("Moon"), 0);
    // A picture of no known world starts nothing.
    eng::Node* stray = eng::Node::create();
    stray->setTag(0);
    map->selectRoad(stray);
    EXPECT_FALSE(RoadSelect::isSelecting());
    EXPECT_FALSE(warnings.empty());
}

TEST_F(RoadSelectTest, BackKeysLeaveTheMapOthersDoNot) {
    // Enter goes through the same press and release as the back keys below, so the key itself is
    // the only difference.
    director()->getEventDispatcher()->dispatchKey(eng::KeyCode::Enter, true);
    director()->getEventDispatcher()->dispatchKey(eng::KeyCode::Enter, false);
    frames();
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    for (eng::KeyCode key : {eng::KeyCode::Escape, eng::KeyCode::BackTab}) {
        // The first pass closed the map from SetUp, so the second key needs a fresh one.
        if (key == eng::KeyCode::BackTab) {
            director()->pushScene(RoadSelect::createScene());
            frames(2);
        }
        director()->getEventDispatcher()->dispatchKey(key, true);
        director()->getEventDispatcher()->dispatchKey(key, false);
        frames(2);
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
        // The wallet must let go of the map when it leaves, or the next change of the balance
        // would reach a deleted object.
        EXPECT_EQ(Coins::getInstance()->delegate, nullptr);
    }
}

}  // namespace

namespace {
TEST_F(RoadSelectTest, ReturningToTheMapGivesBackWhatTheSceneAboveLoaded) {
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    // The count with the map open is the level to which the cache has to return.
    const size_t mapOnly = textures.getTextureCount();
    director()->pushScene(eng::Scene::create());
    frames(2);
    ASSERT_NE(textures.addImage("button-sound-on.png"), nullptr);  // loaded above the map, held by nothing
    frames();
    EXPECT_EQ(textures.getTextureCount(), mapOnly + 1);
    // Written straight into the field while another scene is on top; the label has to show the new
    // balance once the map is back.
    Coins::getInstance()->currentCoins = 140;  // won above the map
    // Stands for the state after a race was started, when the loading layer still covers the map.
    // Coming back has to hide it.
    map->loadingLayer->setVisible(true);
    director()->popScene();
    frames(2);
    EXPECT_EQ(textures.getTextureCount(), mapOnly);
    EXPECT_EQ(map->coinsLabel->getString(), "140");
    EXPECT_FALSE(map->loadingLayer->isVisible());
    // The count alone could match with the wrong pictures dropped, so one of the map's own nodes
    // is checked as well.
    EXPECT_NE(map->levelsNode->getChildren()[0]->getChildByName("frame"),
              nullptr);  // the map's own art stays
}
}  // namespace
