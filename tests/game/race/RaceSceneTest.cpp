// The race scene and its frame step, played headless: music by track and
// level, the tile sheets, the bar, the controls before and after the green
// light, the camera, pickups, the empty tank, the finishing order and the
// streaming of tiles and parallax.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RacePlay.h"
#include "core/Coins.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "race/FinishPopup.h"
#include "race/RoadPopup.h"

using namespace eng;
using race_play::RacePlay;

namespace {

class RaceScene : public RacePlay {
  protected:
    Node* bar() const { return race->getChildByTag(RoadScene::kProgressBarTag); }
    Node* button(int tag) const { return race->hudLayer->getChildByTag(tag); }
    // Gives an empty string when there is no such button or it is not a sprite, so a comparison
    // fails without a crash.
    std::string picture(int tag) const {
        auto* sprite = dynamic_cast<Sprite*>(button(tag));
        return sprite ? sprite->getFrameName() : "";
    }
    // Road tiles share the world layer with cars and pickups and are told apart by their name.
    int tiles() const {
        int n = 0;
        for (Node* child : race->worldLayer->getChildren())
            if (child->getName() == "road") ++n;
        return n;
    }
    // The progress e (world pixels) as the frame step computes it.
    float progress() const { return 32.0f * maxReached.x - static_cast<float>(static_cast<int>(700.0f * s)); }
};

TEST_F(RaceScene, MusicByTrackAndLevel) {
    struct Case {
        int track, level;
        // Track 2 appears three times because its theme changes with the level: space on 2, safari
        // on 3, halloween on 6.
        const char* theme;
    } cases[] = {{2, 2, "space"},     {2, 3, "safari"}, {2, 6, "halloween"}, {1, 1, "safari"},
                 {3, 4, "christmas"}, {4, 5, "winter"}, {5, 3, "vilage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.track) + ":" + std::to_string(c.level));
        startRace(c.track, c.level);
        const std::string intro = std::string("bg-road-") + c.theme + "-1.mp3";
        const std::string music = std::string("bg-road-") + c.theme + ".mp3";
        EXPECT_EQ(plays(intro), 1);
        // Read while the intro plays, because its stop is looked up by this id after the lights
        // have gone.
        const int introId = race->introMusicId;
        EXPECT_GT(introId, 0);
        const int green = runToGreenLight();
        EXPECT_NEAR(green, 282, 2);  // 4.7 s after the race is entered
        EXPECT_TRUE(stopped(introId));
        EXPECT_EQ(plays(music), 1);
        EXPECT_GT(AppManager::bgSoundID, 0);
        // Each turn needs its race taken down before the next startRace; the framework's own call
        // after the last one then finds nothing left to undo.
        TearDown();
    }
}

TEST_F(RaceScene, LevelSixOnTrackTwoHasItsOwnSkyAndSun) {
    startRace(2, 6);
    std::set<std::string> pictures;
    // Only the race's direct children are looked at, which is where the sky and the sun hang; the
    // parallax pictures are inside bgLayer.
    for (Node* child : race->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) pictures.insert(sprite->getFrameName());
    EXPECT_TRUE(pictures.count("r-bg-6-0.png"));
    EXPECT_TRUE(pictures.count("r-bg-6-sun.png"));
    auto* nearest = dynamic_cast<Sprite*>(race->bgLayer->getChildByTag(3)->getChildren()[0]);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->getFrameName(), "r-bg-6-4.png");
    EXPECT_EQ(nearest->getTag(), 41);
}

TEST_F(RaceScene, TrackFiveDrawsTrackThreesMasksUnderItsOwnSurfaces) {
    startRace(5, 5);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    EXPECT_NE(frames.getSpriteFrameByName("line-3-m-10.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("line-5-10.png"), nullptr);
    // There are no masks under track 5's own number, so code that builds a mask name from the
    // track must use 3 here.
    EXPECT_EQ(frames.getSpriteFrameByName("line-5-m-10.png"), nullptr);
}

TEST_F(RaceScene, FuelIconsSitOnTheBarByTile) {
    startRace(2, 2);
    const float barWidth = bar()->getContentSize().width;
    SpriteFrame* mask = SpriteFrameCache::getInstance().getSpriteFrameByName("line-2-m-1.png");
    ASSERT_NE(mask, nullptr);
    // The mask's untrimmed width is half the length of a tile, hence the factor 2 below. Tile 4
    // starts at 6 t and tile 10 at 18 t, each taken as a share of the track and then of the bar.
    const float t = mask->getOriginalSize().width;
    for (int tile : {4, 10, 20, 30, 48, 66}) {
        // An icon's tag is its tile plus 500, so tile 4 has 504. The can in the world carries the
        // same tag, which is how picking it up finds the icon.
        Node* icon = bar()->getChildByTag(tile + 500);
        ASSERT_NE(icon, nullptr) << tile;
        EXPECT_NEAR(icon->getPositionX(), (tile - 1) * 2 * t / trackLength * barWidth, 1e-3f);
        EXPECT_EQ(icon->getLocalZOrder(), 2);
    }
    EXPECT_EQ(bar()->getChildByTag(564), nullptr);  // track 2's can on tile 64 has no icon
}

TEST_F(RaceScene, BeforeTheGreenLightGoRevsAndTheOthersOnlyShow) {
    startRace(1, 1);
    // Drops the sounds of the race's start so that the counts below come from the touches.
    clearAudio();
    touch(TouchPhase::Began, 1, centreOf(RoadScene::GoButton));
    EXPECT_TRUE(race->goPressed);
    EXPECT_EQ(picture(RoadScene::GoButton), "road-btn-go-on.png");
    EXPECT_EQ(plays("snd-road-go-5.ogg"), 1);
    EXPECT_EQ(plays("snd-road-gaz-on.mp3"), 1);
    for (int tag : {RoadScene::RightButton, RoadScene::LeftButton, RoadScene::JumpButton})
        touch(TouchPhase::Began, 10 + tag, centreOf(tag));
    // The pictures change and the jump sounds, but the flags the frame step acts on stay off until
    // the race has started.
    EXPECT_FALSE(race->rightPressed);
    EXPECT_FALSE(race->leftPressed);
    EXPECT_FALSE(race->jumpLock);
    EXPECT_EQ(picture(RoadScene::RightButton), "road-btn-right-on.png");
    EXPECT_EQ(picture(RoadScene::JumpButton), "road-btn-jump-on.png");
    EXPECT_EQ(plays("snd-road-jump.mp3"), 1);

    // Held through the lights, go drives from the green light on; the tank
    // stays full until then.
    const float startX = race->playerCar->carBody->GetWorldCenter().x;
    // Still within the lights, which take about 282 frames. Go is held, yet there is no drive and
    // no burn.
    frames(200);
    EXPECT_FALSE(race->playerCar->accelerating);
    EXPECT_FLOAT_EQ(race->playerCar->fuel, 100.0f);
    runToGreenLight();
    // One second of driving, during which fuel must have gone and the car moved more than a metre.
    frames(60);
    EXPECT_TRUE(race->playerCar->accelerating);
    EXPECT_LT(race->playerCar->fuel, 100.0f);
    EXPECT_GT(race->playerCar->carBody->GetWorldCenter().x, startX + 1.0f);
}

TEST_F(RaceScene, TwoFingersOnGoAndJumpBothAct) {
    startRace(1, 1);
    runToGreenLight();
    // No frame runs between this reading and the check, so the gain in speed comes from the touch
    // handler itself and not from the ground or gravity.
    const float vy = race->playerCar->carBody->GetLinearVelocity().y;
    const Vec2 go = centreOf(RoadScene::GoButton), jump = centreOf(RoadScene::JumpButton);
    // Both fingers arrive in one dispatch, so the handler has to go through the whole list and not
    // stop at the first touch.
    Director::getInstance()->getEventDispatcher()->dispatchTouches(TouchPhase::Began,
                                                                   {{1, go.x, go.y}, {2, jump.x, jump.y}});
    EXPECT_TRUE(race->goPressed);
    EXPECT_TRUE(race->jumpLock);
    EXPECT_GT(race->playerCar->carBody->GetLinearVelocity().y, vy + 10.0f);
    // Lifting the jump finger leaves go held.
    touch(TouchPhase::Ended, 2, jump);
    EXPECT_TRUE(race->goPressed);
    EXPECT_EQ(picture(RoadScene::JumpButton), "road-btn-jump.png");
}

TEST_F(RaceScene, TheHornHeldByOneFingerIsNotRestartedByAnother) {
    startRace(1, 1);
    clearAudio();
    touch(TouchPhase::Began, 1, centreOf(RoadScene::BeepButton));
    // The sound's id is kept because a restart would show up as a new id as well as a second play
    // line.
    const int horn = beepSoundId;
    touch(TouchPhase::Began, 2, centreOf(RoadScene::BeepButton));
    EXPECT_EQ(plays("snd-road-beep.mp3"), 1);
    EXPECT_EQ(beepSoundId, horn);
    // Finger 2 is still down here, but the release by the first finger ends the horn.
    touch(TouchPhase::Ended, 1, centreOf(RoadScene::BeepButton));
    EXPECT_FALSE(race->beepPressed);
    EXPECT_TRUE(stopped(horn));
    EXPECT_EQ(picture(RoadScene::BeepButton), "road-btn-beep.png");
}

TEST_F(RaceScene, AJumpLocksTheButtonForOneAndAHalfSeconds) {
    startRace(1, 1);
    runToGreenLight();
    clearAudio();
    tap(1, RoadScene::JumpButton);
    // Half a second into the lock, so the second tap must add no sound and must not lengthen the
    // lock.
    frames(30);
    tap(1, RoadScene::JumpButton);
    EXPECT_EQ(plays("snd-road-jump.mp3"), 1);
    // 30 + 62 = 92 frames since the first jump, just over the 90 that make 1.5 s. Had the second
    // tap started the lock again, it would still hold.
    frames(62);
    EXPECT_FALSE(race->jumpLock);
    tap(1, RoadScene::JumpButton);
    EXPECT_EQ(plays("snd-road-jump.mp3"), 2);
    EXPECT_TRUE(race->jumpLock);
}

TEST_F(RaceScene, SlidingOffReleasesAndSlidingOnPressesNothing) {
    startRace(1, 1);
    runToGreenLight();
    // The middle of the screen has no button, so a finger there touches nothing.
    const Vec2 empty(0.5f * race->getContentSize().width, 0.5f * race->getContentSize().height);
    struct Case {
        int tag;
        // A pointer to member lets one loop check a different flag of the race for each button.
        bool RoadScene::*flag;
        const char* released;
    } cases[] = {{RoadScene::GoButton, &RoadScene::goPressed, "road-btn-go.png"},
                 {RoadScene::RightButton, &RoadScene::rightPressed, "road-btn-right.png"},
                 {RoadScene::LeftButton, &RoadScene::leftPressed, "road-btn-left.png"},
                 {RoadScene::BeepButton, &RoadScene::beepPressed, "road-btn-beep.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        touch(TouchPhase::Began, 1, centreOf(c.tag));
        EXPECT_TRUE(race->*c.flag);
        // Moving off has to act like a lift: both the flag and the picture go back while the
        // finger is still down.
        touch(TouchPhase::Moved, 1, empty);
        EXPECT_FALSE(race->*c.flag);
        EXPECT_EQ(picture(c.tag), c.released);
        touch(TouchPhase::Ended, 1, empty);

        // A finger that began on empty ground never owns a button, even when it slides onto one.
        touch(TouchPhase::Began, 2, empty);
        touch(TouchPhase::Moved, 2, centreOf(c.tag));
        EXPECT_FALSE(race->*c.flag);
        // Ends the touch by the cancelled phase, so that no finger is left down for the next
        // button.
        touch(TouchPhase::Cancelled, 2, centreOf(c.tag));
    }
}

TEST_F(RaceScene, RightAndLeftTiltTheChassisWhileHeldRightWinning) {
    startRace(1, 1);
    runToGreenLight();
    touch(TouchPhase::Began, 1, centreOf(RoadScene::LeftButton));
    frames(1);
    // Positive is counter-clockwise, which lifts the nose of a car facing right.
    EXPECT_GT(race->playerCar->carBody->GetAngularVelocity(), 0.1f);
    // The left finger is not lifted, so both flags are on in the next frame; the sign of the spin
    // shows which one wins.
    touch(TouchPhase::Began, 2, centreOf(RoadScene::RightButton));
    frames(1);
    EXPECT_LT(race->playerCar->carBody->GetAngularVelocity(), -0.1f);
}

// Runs the same rule at both asset scales, because the trail is cut down to whole metres and so
// does not scale exactly.
class TrailRule : public RaceScene, public ::testing::WithParamInterface<race_play::Device> {};

TEST_P(TrailRule, ACarPushedBackBeyondTheTrailIsDrivenForward) {
    startRace(1, 1, GetParam());
    // The division is between integers: 350 / 32 gives 10 and 700 / 32 gives 21, with the
    // fractions dropped.
    const int trailMetres = static_cast<int>(700.0f * s) / 32;  // 10 at s = 0.5, 21 at s = 1
    EXPECT_EQ(trailMetres, s < 0.75f ? 10 : 21);
    Car& car = *race->playerCar;
    frames(30);  // settled on the ground
    const float x = car.carBody->GetWorldCenter().x;

    // The furthest point is moved instead of the car, which leaves the car resting on its ground.
    // 0.2 m on either side of the limit is enough to tell the two cases apart.
    maxReached.x = x + trailMetres - 0.2f;  // within the trail: left alone
    frames(1);
    EXPECT_LT(std::fabs(car.carBody->GetLinearVelocity().x), 2.0f);

    maxReached.x = x + trailMetres + 0.2f;  // beyond it: forward at 10 m/s
    frames(1);
    EXPECT_GT(car.carBody->GetLinearVelocity().x, 7.0f);
}

// The device's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothScales, TrailRule, ::testing::Values(race_play::kAndroid, race_play::kIPad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceScene, TheCameraKeepsTheFurthestPointAndStopsNearTheEnd) {
    startRace(1, 1);
    Car& car = *race->playerCar;
    placeCar(car, 200.0f);
    frames(2);
    // Progress is the furthest point in pixels less 700 s: about 6400 - 350 = 6050 for 200 m at s
    // = 0.5.
    const float e = progress();
    EXPECT_NEAR(race->worldLayer->getPositionX(), -e * z, 0.5f);
    // Pushed back within the trail the camera does not follow.
    placeCar(car, 200.0f - 5.0f);
    frames(1);
    EXPECT_NEAR(race->worldLayer->getPositionX(), -e * z, 0.5f);
    // Vertically the car stays at 0.4 H.
    const float H = Director::getInstance()->getVisibleSize().height;
    // The layer's offset plus the car's zoomed height is where the car appears on the screen.
    EXPECT_NEAR(race->worldLayer->getPositionY() + car.node->getPositionY() * z, 0.4f * H, 0.5f);

    // Near the end the camera stands still and the car drives across the screen.
    const float d = static_cast<float>(static_cast<int>(700.0f * s));
    // Adding d cancels the 700 s taken off in the progress, which comes to trackLength - 3500 s
    // here and trackLength - 2000 s at the second place. The layer must not move between the two.
    placeCar(car, (trackLength - 3600.0f * s + d + 100.0f * s) / 32.0f);
    frames(1);
    const float stoppedX = race->worldLayer->getPositionX();
    placeCar(car, (trackLength - 2000.0f * s + d) / 32.0f);
    frames(1);
    EXPECT_FLOAT_EQ(race->worldLayer->getPositionX(), stoppedX);
    // The second place is still short of the player's finish, so the race has not ended and the
    // still camera is not the work of a popup.
    EXPECT_EQ(race->getChildByTag(RoadScene::kPopupTag), nullptr);
}

TEST_F(RaceScene, MarkersFollowProgressOpponentsStopAtTheBarsEnd) {
    startRace(1, 1);
    const float barWidth = bar()->getContentSize().width;
    placeCar(*race->playerCar, 500.0f);
    // Beyond the track's end, where an unlimited marker would leave the bar; the last check
    // expects it exactly at the bar's width.
    placeCar(*race->compCars[1], (trackLength + 500.0f * s) / 32.0f);
    placeCar(*race->compCars[0], 300.0f);
    frames(2);
    const float e = progress();
    // The player's marker and the filled part both follow the furthest progress. An opponent's
    // marker follows the position of its own node, without the 700 s taken off.
    EXPECT_NEAR(bar()->getChildByTag(1)->getPositionX(), e / trackLength * barWidth, 0.01f);
    EXPECT_NEAR(bar()->getChildByTag(2)->getScaleX(), e / trackLength, 1e-4f);
    EXPECT_NEAR(bar()->getChildByTag(11)->getPositionX(),
                race->compCars[0]->node->getPositionX() / trackLength * barWidth, 0.5f);
    EXPECT_FLOAT_EQ(bar()->getChildByTag(12)->getPositionX(), barWidth);
}

TEST_F(RaceScene, OneCoinAndOneCanAFrame) {
    startRace(1, 1);
    frames(1);
    const Vec2 at = race->playerCar->node->getPosition();
    race->fuelsNode->removeAllChildren();  // the track's own cans (504 is tile 4's) stay out of the way
    // Two coins on the same spot as the car: both are within reach at once, yet one frame may take
    // just one.
    for (int i = 0; i < 2; ++i) {
        Sprite* coin = Sprite::create("road-coin.png");
        coin->setPosition(at);
        race->coinsNode->addChild(coin, 25);
    }
    Sprite* can = Sprite::create("road-fuel.png");
    can->setPosition(at);
    race->fuelsNode->addChild(can, 25, 504);
    // Nothing on the bar has tag 599, so taking this can must cope with finding no icon.
    Sprite* stray = Sprite::create("road-fuel.png");
    stray->setPosition(at);
    race->fuelsNode->addChild(stray, 25, 599);
    // Well below full, so that a refill can be seen.
    race->playerCar->fuel = 40.0f;
    // Counted after the additions, since the track has coins of its own in this node.
    const size_t coins = race->coinsNode->getChildrenCount();
    const size_t barChildren = bar()->getChildrenCount();
    const int wallet = Coins::getInstance()->getCurrentCoins();

    frames(1);
    EXPECT_EQ(race->coinsCollected, 1);
    EXPECT_EQ(race->coinsNode->getChildrenCount(), coins - 1);
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), wallet + 1);
    // Exactly full, because nothing burns before the green light.
    EXPECT_FLOAT_EQ(race->playerCar->fuel, 100.0f);
    EXPECT_EQ(race->fuelsNode->getChildByTag(504), nullptr);
    EXPECT_EQ(bar()->getChildByTag(504), nullptr);
    // The bar loses the one icon that belongs to the can and nothing else.
    EXPECT_EQ(bar()->getChildrenCount(), barChildren - 1);

    frames(1);
    EXPECT_EQ(race->coinsCollected, 2);
    EXPECT_EQ(race->fuelsNode->getChildByTag(599), nullptr);  // no icon: the bar keeps its children
    EXPECT_EQ(bar()->getChildrenCount(), barChildren - 1);
    // The label shows the whole wallet, not just what this race has brought in.
    EXPECT_EQ(race->coinsLabel->getString(), std::to_string(wallet + 2));
}

TEST_F(RaceScene, AnEmptyTankOpensTheOutOfFuelPopupOnceAndFreezesTheControls) {
    startRace(1, 1);
    runToGreenLight();
    // Kept now, as the id is needed to find the stop line once the popup is up.
    const int engine = gasSoundId;
    // Less than one frame's burn, so the tank is empty after the next frame.
    race->playerCar->fuel = 0.01f;
    frames(2);
    Node* popup = race->getChildByTag(RoadScene::kPopupTag);
    ASSERT_NE(dynamic_cast<RoadPopup*>(popup), nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), RoadScene::kPopupZ);
    EXPECT_TRUE(stopped(engine));
    // The tank stays empty in these frames too; if the check did not look for an open popup, a new
    // one would be added each time.
    frames(5);
    int popups = 0;
    for (Node* child : race->getChildren())
        if (child->getTag() == RoadScene::kPopupTag) ++popups;
    EXPECT_EQ(popups, 1);
    touch(TouchPhase::Began, 1, centreOf(RoadScene::GoButton));
    EXPECT_FALSE(race->goPressed);
    // With the out-of-fuel popup up the player cannot finish.
    placeCar(*race->playerCar, (trackLength + 200.0f * s) / 32.0f);
    frames(2);
    EXPECT_FALSE(race->playerCar->finished);
}

TEST_F(RaceScene, FinishingOrderAndTheFinishPopup) {
    startRace(1, 1);
    runToGreenLight();
    // Opponent 2 crosses the drawn line first.
    placeCar(*race->compCars[1], finishPos.x / 32.0f + 2.0f);
    frames(2);
    ASSERT_EQ(race->results.size(), 1u);
    EXPECT_TRUE(race->compCars[1]->finished);
    // The player finishes about 1058 s beyond the line; opponents 1 and 3 are
    // classified behind it in slot order, wherever they are.
    const float d = static_cast<float>(static_cast<int>(700.0f * s));
    placeCar(*race->playerCar, (trackLength - 1400.0f * s + d + 50.0f * s) / 32.0f);
    // The player's finish closes the results: the opponents still on the road get their rows at
    // the same time, so there are four.
    frames(2);
    ASSERT_EQ(race->results.size(), 4u);
    const int expectedSlots[] = {2, 0, 1, 3};  // 0: the player
    for (size_t i = 0; i < 4; ++i) {
        const ValueMap& row = race->results[i].asValueMap();
        const int slot = expectedSlots[i];
        // Slot 0 stands for the player and slots 1 to 3 for compCars[0] to [2].
        const Car& car = slot == 0 ? *race->playerCar : *race->compCars[slot - 1];
        EXPECT_EQ(valueForKey(row, "isComp").asBool(), slot != 0) << i;
        EXPECT_EQ(valueForKey(row, "persNum").asInt(), car.persNum) << i;
        EXPECT_EQ(valueForKey(row, "name").asString(), car.persName) << i;
        const int coins = valueForKey(row, "coins").asInt();
        if (slot == 0)
            EXPECT_EQ(coins, race->coinsCollected);
        else
            EXPECT_TRUE(coins >= 20 && coins <= 30) << coins;
        EXPECT_TRUE(car.finished);
    }
    // The tank is filled again at the finish so that it cannot run dry behind the popup.
    EXPECT_NEAR(race->playerCar->fuel, 100.0f, 0.1f);  // refilled, then the frames' burn
    auto* popup = dynamic_cast<FinishPopup*>(race->getChildByTag(RoadScene::kPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRows().size(), 4u);
    Node* icon = race->coinsLabel->getParent();
    // The popup is told where the wallet's coin is on the bar: to the left of the icon's position
    // by 0.85 of its width.
    EXPECT_FLOAT_EQ(popup->coinTarget.x, icon->getPositionX() - 0.85f * icon->getContentSize().width);
    EXPECT_FLOAT_EQ(popup->coinTarget.y, icon->getPositionY());

    // An empty tank under the finish popup opens nothing more.
    race->playerCar->fuel = 0.0f;
    frames(2);
    // The same pointer as before shows that the popup was neither replaced nor covered by a second
    // one under its tag.
    EXPECT_EQ(dynamic_cast<FinishPopup*>(race->getChildByTag(RoadScene::kPopupTag)), popup);
    EXPECT_EQ(race->results.size(), 4u);
}

TEST_F(RaceScene, TilesAndParallaxAreStreamedFourAndThreeAtATime) {
    startRace(3, 3);
    EXPECT_EQ(tiles(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(race->bgLayer->getChildByTag(k)->getChildrenCount(), 3u);
    // tileNum is a global that streaming counts up, so the growth is measured from here.
    const int firstTile = tileNum;
    float x = race->playerCar->carBody->GetWorldCenter().x;
    for (int i = 0; i < 400; ++i) {
        // Two metres a frame for 400 frames is 800 m, long enough for tiles and pictures to be
        // replaced many times.
        x += 2.0f;
        placeCar(*race->playerCar, x);
        frames(1);
        // The count is checked after each frame, so removing an old tile and adding a new one must
        // happen within the same step. A fatal check stops at the first bad frame.
        ASSERT_EQ(tiles(), 4) << "frame " << i;
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(race->bgLayer->getChildByTag(k)->getChildrenCount(), 3u)
                << "layer " << k << " frame " << i;
    }
    EXPECT_GT(tileNum, firstTile + 5);
    EXPECT_GT(race->bgCounts[3], 3);
}

TEST_F(RaceScene, TheBackKeyDuringTheLightsLeavesWithTheGarageMusic) {
    startRace(4, 4);
    frames(60);
    // Both ids are copied while the race exists, since the key leaves it.
    const int intro = race->introMusicId, engine = gasSoundId;
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::Escape, true);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::Escape, false);
    EXPECT_TRUE(stopped(intro));
    EXPECT_TRUE(stopped(engine));
    EXPECT_EQ(plays("click.mp3"), 1);
    EXPECT_EQ(plays("bg-garage.mp3"), 1);
    EXPECT_GT(AppManager::bgSoundID, 0);
    race = nullptr;  // popped: released by the next frame
    frames(2);
    // Leaving pops the race, which brings back the scene that startRace ran below it.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), map);
}

}  // namespace

// Whole races, start to end, on the real ground with the real drivers.
class WholeRace : public RacePlay {
  protected:
    void finishWithGoHeld(int track);
    // Frames until a popup shows (fails after `limit`).
    int runToPopup(int limit) {
        // Returns the limit itself when no popup came; the callers then look at the popup and
        // judge which one it is.
        int n = 0;
        while (!race->getChildByTag(RoadScene::kPopupTag) && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

// Go held from the green light, the player reaches the finish on one tank
// and the cans on the way; the finishing order is as the rules make it.
void WholeRace::finishWithGoHeld(int track) {
    SCOPED_TRACE("track " + std::to_string(track));
    startRace(track, track);  // track 2 on level 2: space
    runToGreenLight();
    // No matching end follows, so the finger stays down for the whole race.
    touch(TouchPhase::Began, 1, centreOf(RoadScene::GoButton));
    // At most three minutes of race time. Either popup ends the wait, and the cast below is null
    // for the out-of-fuel one, so that case is reported with the fuel and position.
    runToPopup(60 * 180);
    auto* popup = dynamic_cast<FinishPopup*>(race->getChildByTag(RoadScene::kPopupTag));
    ASSERT_NE(popup, nullptr) << "no finish: fuel " << race->playerCar->fuel << ", at "
                              << race->playerCar->node->getPositionX() << " of " << trackLength;
    // The loop below runs until it meets the player's row and has no limit of its own, so the rows
    // must be complete first.
    ASSERT_EQ(race->results.size(), 4u);
    // The opponents that came in before the player, then the player, then the rest in slot order.
    size_t player = 0;
    while (valueForKey(race->results[player].asValueMap(), "isComp").asBool()) ++player;
    ASSERT_LT(player, 4u);
    // Those behind the player come in slot order.
    std::vector<int> behind;
    // Starts with the three opponents in slot order and loses those that came in ahead of the
    // player. If opponent 2 was first, 1 and 3 remain, and the rows after the player must match
    // them in that order.
    for (const auto& car : race->compCars) behind.push_back(car->persNum);
    for (size_t i = 0; i < player; ++i) {
        const int persNum = valueForKey(race->results[i].asValueMap(), "persNum").asInt();
        behind.erase(std::find(behind.begin(), behind.end(), persNum));
    }
    std::vector<int> after;
    for (size_t i = player + 1; i < 4; ++i)
        after.push_back(valueForKey(race->results[i].asValueMap(), "persNum").asInt());
    EXPECT_EQ(after, behind);
    EXPECT_EQ(popup->getRows().size(), 4u);
}

TEST_F(WholeRace, GoHeldFromTheGreenLightFinishesTracksOneTwoAndFour) {
    for (int track : {1, 2, 4}) {
        finishWithGoHeld(track);
        // Ends this race before the next track starts; startRace sets everything up anew.
        TearDown();
    }
}

// Tracks 3 and 5 share a ground whose cans stand where a passing car takes them.
TEST_F(WholeRace, GoHeldFromTheGreenLightFinishesTracksThreeAndFive) {
    for (int track : {3, 5}) {
        finishWithGoHeld(track);
        TearDown();
    }
}

TEST_F(WholeRace, WithGoNeverPressedTheOpponentsFinishAndTheTankRunsDry) {
    startRace(1, 1);
    runToGreenLight();
    // Up to two minutes, with go untouched, for the tank to run out. The cast then tells this
    // popup from the one for a finish.
    runToPopup(60 * 120);
    EXPECT_NE(dynamic_cast<RoadPopup*>(race->getChildByTag(RoadScene::kPopupTag)), nullptr);
    EXPECT_FLOAT_EQ(race->playerCar->fuel, 0.0f);
    // Behind the popup the opponents drive on to the line.
    for (int n = 0; n < 60 * 120 && race->results.size() < 3; ++n) frames(1);
    // Three rows are the opponents alone: with the player out of fuel no row is added for it,
    // unlike a race it finishes, which has four.
    EXPECT_EQ(race->results.size(), 3u);
    EXPECT_FALSE(race->playerCar->finished);
}
