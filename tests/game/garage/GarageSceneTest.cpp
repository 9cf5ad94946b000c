// The garage scene read from the generated "GarageScene.ccbi": its set-up,
// the drive between stations, the belt per station, Back, Go, the back key,
// the wallet's answers and the car's return from a race.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GarageFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/CarParts.h"
#include "race/RoadSelect.h"

using tq::test::GarageFixture;

namespace {

// Items come in the order in which they were added to the belt; an index past the end gives null.
eng::Node* beltItem(GarageScene* g, size_t index) {
    const auto& items = g->beltScroll->getInnerContainer()->getChildren();
    return index < items.size() ? items[index] : nullptr;
}
size_t beltCount(GarageScene* g) {
    return g->beltScroll->getInnerContainer()->getChildren().size();
}

// Looks at the folder itself, not at subfolders. One saved car has three canvas images, so a count
// of 3 means a single set is on disk.
int countImages(const std::string& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") ++n;
    return n;
}

class GarageSceneTest : public GarageFixture {};

// Hero 3 is used because its default body and wheels differ from those of hero 1, so a garage that
// ignored the hero number would fail here.
TEST_F(GarageSceneTest, SetUpSeatsTheHeroInTheDefaultCarWithEveryControl) {
    ASSERT_NE(open(3), nullptr);
    GarageScene* g = garage;
    ASSERT_TRUE(g->car && g->background && g->lentabg && g->garageVent);
    // One child per station, 0 to 4: bodies, wheels, motors, paint and accessories.
    EXPECT_EQ(g->lentabg->getChildrenCount(), 5u);
    const eng::Size W = g->visibleSize;
    EXPECT_EQ(g->car->getPosition(), eng::Vec2(0.5f * W.width, 0.409f * W.height));

    EXPECT_EQ(g->backButton->getPosition(), eng::Vec2(0.048f * W.width, 0.93f * W.height));
    EXPECT_EQ(g->goButton->getPosition(), eng::Vec2(0.948f * W.width, 0.925f * W.height));
    EXPECT_GT(g->goButton->getNumberOfRunningActions(), 0u);  // pulsing
    // Relies on useDevice putting the wallet back to its starting coins before the garage reads
    // it.
    EXPECT_EQ(g->coinsLabel->getString(), "100");
    EXPECT_FLOAT_EQ(g->coinsLabel->getScale(), Coins::labelScale());

    // Hero 3's default car: body 5 on every layer, wheel 12; motor 1 with its skeleton.
    for (int layer : car::kBodyLayerTags)
        EXPECT_EQ(g->car->getChildByTag(layer)->getName(), car::bodyFrameName(5, layer));
    EXPECT_EQ(g->car->getChildByTag(car::kRearWheelTag)->getName(), "wheel-12.png");
    EXPECT_EQ(g->car->getChildByTag(car::kFrontWheelTag)->getName(), "wheel-12.png");
    ASSERT_NE(g->heroSkeleton, nullptr);
    EXPECT_EQ(g->heroSkeleton->getTag(), 10);
    EXPECT_EQ(g->heroSkeleton->getCurrentAnimationName(), "Stop");
    eng::Node* motor = g->car->getChildByTag(car::kMotorHolderTag);
    EXPECT_EQ(motor->getName(), "motor-1.png");
    // The motor's skeleton is the holder's single child and is tagged with the motor number.
    ASSERT_EQ(motor->getChildrenCount(), 1u);
    EXPECT_EQ(motor->getChildren().front()->getTag(), 1);
    EXPECT_EQ(CarObject::getInstance()->motorNum, 1);
    // Stays false until a race takes the car; the garage tells a raced car from a waiting one by
    // it.
    EXPECT_FALSE(CarObject::getInstance()->isUsed);

    // Arrows: only the way forward, showing the wheels.
    EXPECT_TRUE(g->nextArrow->isVisible());
    EXPECT_FALSE(g->prevArrow->isVisible());
    EXPECT_EQ(g->nextArrow->getNormalTextureName(), "garage/button-wheel.png");

    // Fans turn -190 degrees a second.
    eng::Node* fan = g->garageVent->getChildByTag(1);
    const float before = fan->getRotation();
    seconds(1.0f);
    // One frame turns a fan by about 3.2 degrees, so the tolerance of 4 allows for a single frame
    // more or less.
    EXPECT_NEAR(fan->getRotation() - before, -190.0f, 4.0f);
    EXPECT_NEAR(g->garageVent->getChildByTag(2)->getRotation(), fan->getRotation(), 0.01f);
}

// Changing currentTab and calling addItemsToScroll refills the belt without a drive, which lets
// one test walk through the stations.
TEST_F(GarageSceneTest, BeltShowsEachStationsCatalogueWithTagsAndPriceTags) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    const float B = g->beltNode->getContentSize().width;
    // Bodies: three items a body, layers 3, 2, 1; the price tag on the middle one.
    ASSERT_EQ(beltCount(g), 3 * g->bodies.size());
    const int body5th = car::entryInt(car::entryAt(g->bodies, 4), "spriteNum");  // locked in the catalogue
    // Body k starts at item 3k, so the fifth body, k = 4, has items 12, 13 and 14. The tag is the
    // body's sprite number times 10 plus the layer, which is how one number carries both.
    EXPECT_EQ(beltItem(g, 12)->getTag(), body5th * 10 + 3);
    EXPECT_EQ(beltItem(g, 13)->getTag(), body5th * 10 + 2);
    EXPECT_EQ(beltItem(g, 14)->getTag(), body5th * 10 + 1);
    EXPECT_NE(beltItem(g, 13)->getChildByName("priceTag"), nullptr);
    EXPECT_EQ(beltItem(g, 12)->getChildByName("priceTag"), nullptr);
    // Item 4 is 3 x 1 + 1, the middle item of the second body, where a tag would hang if it were
    // locked.
    EXPECT_EQ(beltItem(g, 4)->getChildByName("priceTag"), nullptr);  // body 2 is free

    // Wheels: tags (k + 1) x 10 + 5; the content ends 1.6 widths after the last, plus 0.08 B.
    g->currentTab = 1;
    // The count below equals the wheels alone, so the refill must first take out the items of the
    // previous station.
    g->addItemsToScroll();
    ASSERT_EQ(beltCount(g), g->wheels.size());
    for (size_t k = 0; k < beltCount(g); ++k)
        EXPECT_EQ(beltItem(g, k)->getTag(), static_cast<int>(k + 1) * 10 + 5);
    eng::Node* last = beltItem(g, beltCount(g) - 1);
    // The content is never narrower than the visible belt, so a short catalogue falls back to
    // beltSize.
    EXPECT_NEAR(
        g->beltScroll->getInnerContainerSize().width,
        std::max(last->getPositionX() + 1.6f * last->getContentSize().width + 0.08f * B, g->beltSize.width),
        0.01f);
    EXPECT_NE(beltItem(g, 0)->getChildByName("subItem"), nullptr);

    // Motors are tagged 61 + k; accessories by their position.
    g->currentTab = 2;
    g->addItemsToScroll();
    EXPECT_EQ(beltItem(g, 0)->getTag(), 61);
    // Index 8 gives 61 + 8 = 69.
    EXPECT_EQ(beltItem(g, 8)->getTag(), 69);
    g->currentTab = 4;
    g->addItemsToScroll();
    ASSERT_EQ(beltCount(g), g->accessories.size());
    // Accessory tags count from 0, without an offset, unlike those of motors.
    EXPECT_EQ(beltItem(g, 3)->getTag(), 3);
    EXPECT_EQ(beltItem(g, 3)->getAnchorPoint(), eng::Vec2(0.85f, 0.08f));  // a pipe

    // The paint station's belt is empty: only the margin.
    g->currentTab = 3;
    g->addItemsToScroll();
    EXPECT_EQ(beltCount(g), 0u);
    // With no items the width falls back to that of the visible belt.
    EXPECT_FLOAT_EQ(g->beltScroll->getInnerContainerSize().width, g->beltSize.width);
}

// On motors a longer price starts further left: 12000 at 0.295 of the tag's width, 150 at 0.36. On
// wheels the label stays at 0.32 for two, four and five digits alike.
TEST_F(GarageSceneTest, PriceLabelsMoveByTheLengthOfThePrice) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    struct Case {
        int station;
        int price;
        float x;  // of the tag's width
    } cases[] = {{2, 12000, 0.295f}, {1, 12000, 0.32f}, {2, 150, 0.36f}, {1, 50, 0.32f}, {1, 2500, 0.32f}};
    for (const Case& c : cases) {
        eng::ValueMap entry;
        entry["id"] = eng::Value("test");
        entry["isLock"] = eng::Value(true);
        entry["price"] = eng::Value(c.price);
        entry["sprite"] = eng::Value(c.station == 1 ? "wheel-2.png" : "motor-2.png");
        // Must be a reference: the entry has to land in the garage's own catalogue, which
        // addItemsToScroll reads.
        eng::ValueVector& catalogue = c.station == 1 ? g->wheels : g->motors;
        catalogue.clear();
        // With a single entry in the catalogue the item under test is item 0 at either station.
        catalogue.push_back(eng::Value(entry));
        g->currentTab = c.station;
        g->addItemsToScroll();
        eng::Node* tag = beltItem(g, 0)->getChildByName("priceTag");
        ASSERT_NE(tag, nullptr) << c.price;
        auto* label = dynamic_cast<eng::Label*>(tag->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.price));
        EXPECT_NEAR(label->getPositionX(), c.x * tag->getContentSize().width, 0.01f) << c.price;
        // The tag is scaled by the inverse of 0.8 on wheels, 1.25, and of 0.7 on motors, about
        // 1.43.
        EXPECT_NEAR(tag->getScale(), c.station == 1 ? 1 / 0.8f : 1 / 0.7f, 1e-4f);
    }
    // An entry without "isLock" is free; a missing frame keeps its place empty, with a log line.
    std::string log;
    eng::Log::setSink(
        [&log](eng::LogLevel, const std::string&, const std::string& line) { log += line + "\n"; });
    eng::ValueMap freeWheel, missing;
    freeWheel["sprite"] = eng::Value("wheel-3.png");
    missing["sprite"] = eng::Value("wheel-99.png");
    missing["isLock"] = eng::Value(true);
    g->wheels.clear();
    g->wheels.push_back(eng::Value(freeWheel));
    g->wheels.push_back(eng::Value(missing));
    g->currentTab = 1;
    g->addItemsToScroll();
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // sink pointing at a dead string.
    eng::Log::setSink({});
    ASSERT_EQ(beltCount(g), 2u);
    EXPECT_EQ(beltItem(g, 0)->getChildByName("priceTag"), nullptr);
    // The hidden item keeps the count at 2, so item k still matches catalogue entry k.
    EXPECT_FALSE(beltItem(g, 1)->isVisible());
    EXPECT_NE(log.find("wheel-99.png"), std::string::npos);
}

// The time depends on how many stations are crossed, not on the direction, and does not grow
// evenly: three and four stations both take 2.4 s.
TEST_F(GarageSceneTest, DriveTakesTheTabledTimeAndLocksOutOtherDrives) {
    struct Case {
        int d;
        float w;
    } table[] = {{1, 1.4f}, {2, 2.0f}, {3, 2.4f}, {4, 2.4f}, {5, 5.0f}};
    for (const Case& c : table) EXPECT_FLOAT_EQ(GarageScene::driveTime(c.d), c.w) << c.d;

    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    const float width = g->background->getContentSize().width;
    // The argument is the station to go to, not a step. currentTab changes at the click, before
    // the background has arrived.
    g->menuClickArrow(1);
    EXPECT_EQ(g->currentTab, 1);
    g->menuClickArrow(2);  // the drive is under way
    // Neither this call nor the one above may be queued: after the drive the garage still stands
    // at station 1.
    g->menuClickArrow(-1);
    // The arrows shrink to nothing while the drive runs, so at 0.5 s there is nothing to press.
    seconds(0.5f);
    EXPECT_EQ(g->currentTab, 1);
    EXPECT_NEAR(g->nextArrow->getScale(), 0.0f, 1e-3f);
    seconds(0.75f);
    EXPECT_NEAR(g->nextArrow->getScale(), 1.3f, 0.01f);  // back before the drive ends
    // Brings the total to 1.45 s, just past the 1.4 s of a one-station drive.
    seconds(0.2f);
    // A station is one background width, so station k rests k widths to the left of the start;
    // lentabg has to follow exactly or its controls would drift off their station.
    EXPECT_NEAR(g->background->getPositionX(), 0.5f * g->visibleSize.width - width, 0.01f);
    EXPECT_NEAR(g->lentabg->getPositionX(), g->background->getPositionX(), 0.01f);
    // Rotate-to 1080 from 0: the engine turns +720 (a full-turn target is reached the short way).
    EXPECT_NEAR(g->car->getChildByTag(car::kRearWheelTag)->getRotation(), 720.0f, 0.01f);
    EXPECT_NEAR(g->car->getRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(beltCount(g), g->wheels.size());  // refilled on the way
    // The lock is lifted at the end of the drive, so the same call that was refused above now
    // works.
    g->menuClickArrow(2);
    EXPECT_EQ(g->currentTab, 2);
}

TEST_F(GarageSceneTest, ArrowsShowTheStationTheyLeadTo) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    // Row k belongs to station k, and a null name means that the arrow is hidden there: no way
    // forward from station 4, no way back from station 0.
    struct Row {
        const char* next;
        const char* prev;
    } rows[] = {{"garage/button-wheel.png", nullptr},
                {"garage/button-motor.png", "garage/button-body.png"},
                {"garage/button-paint.png", "garage/button-wheel.png"},
                {"garage/button-navarot.png", "garage/button-motor.png"},
                {nullptr, "garage/button-paint.png"}};
    for (int station = 1; station <= 4; ++station) {
        g->menuClickArrow(station);
        // Steps go one station at a time, 1.4 s each, so 1.5 s leaves the garage at rest before
        // the next call, which would otherwise be ignored.
        seconds(1.5f);
        const Row& r = rows[station];
        EXPECT_EQ(g->nextArrow->isVisible(), r.next != nullptr) << station;
        EXPECT_EQ(g->prevArrow->isVisible(), r.prev != nullptr) << station;
        // A hidden arrow has no expected picture, and a null pointer must not be compared as a
        // string.
        if (r.next) {
            EXPECT_EQ(g->nextArrow->getNormalTextureName(), r.next) << station;
        }
        if (r.prev) {
            EXPECT_EQ(g->prevArrow->getNormalTextureName(), r.prev) << station;
        }
        // The belt hides on the paint station and comes back after it.
        EXPECT_EQ(g->beltNode->isVisible(), station != 3) << station;
    }
    // The walk ends at station 4, so the belt must hold the accessories and not what it had before
    // it was hidden.
    EXPECT_EQ(beltCount(g), g->accessories.size());
}

// menuClick is the other way to travel: it moves the background and sets currentTab but, unlike
// menuClickArrow, does not refill the belt or change the arrows.
TEST_F(GarageSceneTest, LayoutDriveLeavesBeltAndArrowsAsTheyWere) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    // The RefPtr keeps the node alive over the frames stepped below, since it is handed to
    // menuClick again at the end.
    eng::RefPtr<eng::Node> sender(eng::Node::create());
    sender->setTag(4);
    g->menuClick(sender.get());
    // Four stations take 2.4 s, so the drive is still running at 2.3 s and over at 2.5 s.
    seconds(2.3f);
    EXPECT_GT(g->background->getNumberOfRunningActions(), 0u);
    seconds(0.2f);
    EXPECT_EQ(g->currentTab, 4);
    EXPECT_NEAR(g->background->getPositionX(),
                0.5f * g->visibleSize.width - 4 * g->background->getContentSize().width, 0.01f);
    EXPECT_EQ(beltCount(g), 3 * g->bodies.size());
    EXPECT_FALSE(g->prevArrow->isVisible());
    EXPECT_EQ(g->nextArrow->getNormalTextureName(), "garage/button-wheel.png");
    // The target equals currentTab, so no action may start.
    g->menuClick(sender.get());  // already there
    EXPECT_EQ(g->background->getNumberOfRunningActions(), 0u);
}

// Both taps land before any frame is stepped, so the second arrives while the first Go is still in
// progress. A second push would show as a stack of 4.
TEST_F(GarageSceneTest, GoTwiceSavesOnceAndOpensTheTrackMapOnce) {
    ASSERT_NE(open(2), nullptr);
    GarageScene* g = garage;
    const eng::Vec2 go = g->goButton->getPosition();
    down(go);
    up(go);
    down(go);
    up(go);
    ASSERT_TRUE(std::filesystem::exists(savedFile(2)));
    const int firstRand = g->savedRand;
    EXPECT_EQ(countImages(writable), 3);
    // Go hands the record the garage's own node, not a copy, along with the hero's number.
    EXPECT_EQ(CarObject::getInstance()->carNode, g->car);
    EXPECT_EQ(CarObject::getInstance()->persNum, 2);
    seconds(0.9f);
    seconds(0.9f);
    EXPECT_EQ(director()->getSceneStackSize(), 3u);  // home, garage, track map
    EXPECT_EQ(g->savedRand, firstRand);

    // Back on the track map without racing: the same car, and Go works again.
    dispatcher()->dispatchKey(eng::KeyCode::Escape, true);
    dispatcher()->dispatchKey(eng::KeyCode::Escape, false);
    frame(2);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_EQ(g->car->getParent(), g);
    down(go);
    up(go);
    // A save draws a new number, so a changed savedRand shows that this Go really saved again.
    EXPECT_NE(g->savedRand, firstRand);
    EXPECT_EQ(countImages(writable), 3);  // the first save's images are gone
    EXPECT_EQ(CarObject::getInstance()->carNode, g->car);
}

TEST_F(GarageSceneTest, BackKeySavesAndLeavesEvenWithAPopupOpen) {
    ASSERT_NE(open(1), nullptr);
    // Opens the popup for too few coins, which must not swallow the back key.
    garage->onNotEnoughCoins();
    dispatcher()->dispatchKey(eng::KeyCode::BackTab, true);
    dispatcher()->dispatchKey(eng::KeyCode::BackTab, false);
    dispatcher()->dispatchKey(eng::KeyCode::Escape, false);  // a second press changes nothing
    EXPECT_TRUE(std::filesystem::exists(savedFile(1)));
    seconds(0.2f);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getRunningScene(), home);
    // Checked before TearDown, which clears the delegate itself and would hide a garage that had
    // not let go.
    EXPECT_EQ(Coins::getInstance()->delegate, nullptr);  // the garage let go of the wallet
}

TEST_F(GarageSceneTest, RacedCarComesBackUprightWithItsPartsAndAnimations) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    // Called directly with no sender, so the handler must not depend on the button.
    g->onGo(nullptr);
    seconds(1.0f);
    // The race's part: take the node out, tilt, scale and smoke it, hide the wheels.
    eng::Node* raced = CarObject::getInstance()->carNode;
    ASSERT_EQ(raced, g->car);
    // Passing false keeps the node's actions instead of stopping them. Off the tree, the car lives
    // on through the reference held by CarObject, the one TearDown releases.
    raced->removeFromParentAndCleanup(false);
    raced->setScale(0.4f);
    raced->setRotation(25);
    raced->addChild(eng::Node::create(), 0, car::kSmokeTag);
    for (int tag : {car::kRearWheelTag, car::kFrontWheelTag, car::kRearCapTag, car::kFrontCapTag})
        raced->getChildByTag(tag)->setVisible(false);
    // Tells the garage that the race has had the car, so on return it must take the node back and
    // undo what was done to it.
    CarObject::getInstance()->isUsed = true;
    seconds(1.0f);
    director()->popScene();
    frame(2);

    // The same node returns; a rebuilt car would lose whatever was changed on it in this visit.
    EXPECT_EQ(g->car, raced);
    EXPECT_EQ(raced->getParent(), g);
    EXPECT_FLOAT_EQ(raced->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(raced->getRotation(), 0.0f);
    EXPECT_EQ(raced->getPosition(), eng::Vec2(0.5f * g->visibleSize.width, 0.409f * g->visibleSize.height));
    EXPECT_EQ(raced->getChildByTag(car::kSmokeTag), nullptr);
    for (int tag : {car::kRearWheelTag, car::kFrontWheelTag, car::kRearCapTag, car::kFrontCapTag})
        EXPECT_TRUE(raced->getChildByTag(tag)->isVisible());
    ASSERT_NE(g->heroSkeleton, nullptr);
    EXPECT_EQ(g->heroSkeleton->getParent(), raced->getChildByTag(car::kHeroHolderTag));
    // Exactly one child: restoring the motor's animation must not add a second skeleton beside the
    // first.
    EXPECT_EQ(raced->getChildByTag(car::kMotorHolderTag)->getChildrenCount(), 1u);
    EXPECT_EQ(g->lentabg->getLocalZOrder(), 2);
    // Unless this flag is cleared on return, Go would stay locked after the first race.
    EXPECT_FALSE(garage::goStarted);
}

TEST_F(GarageSceneTest, WalletAnswersUpdateTheCounterAndTakeOffBoughtPriceTags) {
    ASSERT_NE(open(1), nullptr);
    GarageScene* g = garage;
    // The garage is not called here; the counter follows because the wallet reports to its
    // delegate. 100 + 23 gives 123.
    Coins::getInstance()->addCoins(23);
    EXPECT_EQ(g->coinsLabel->getString(), "123");
    EXPECT_FLOAT_EQ(g->coinsLabel->getScale(), Coins::labelScale());

    // An id that is in no catalogue must be ignored without touching the belt.
    g->onItemPurchased("no_such_item");
    const std::string lockedId = car::entryString(car::entryAt(g->bodies, 4), "id");
    // Buys through the wallet rather than calling onItemPurchased, which also checks that the
    // report reaches the garage.
    ASSERT_TRUE(Coins::purchaseItem(lockedId, car::entryInt(car::entryAt(g->bodies, 4), "price")));
    // Lets the price tag's removal play out before the belt is looked at.
    seconds(0.6f);
    EXPECT_EQ(beltItem(g, 13)->getChildByName("priceTag"), nullptr);
    // Item 16 is 3 x 5 + 1, the middle item of the body after the one just bought.
    EXPECT_NE(beltItem(g, 16)->getChildByName("priceTag"), nullptr);  // the next body keeps its tag

    // On the paint station a report changes nothing.
    g->currentTab = 3;
    // Only currentTab was changed, so the belt still holds the bodies. The sixth body's id is then
    // reported, and its tag must stay because the paint station has no catalogue on show.
    const size_t children = beltItem(g, 16)->getChildrenCount();
    g->onItemPurchased(car::entryString(car::entryAt(g->bodies, 5), "id"));
    EXPECT_EQ(beltItem(g, 16)->getChildrenCount(), children);
}

}  // namespace
