// The selection scene on the real catalogue and car layout: pages and their
// arrows, swipes, taps, the busy flag, choosing free and locked heroes,
// buying a hero, the coin counter, the reset dialog and the back key.
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "core/CoinCounter.h"
#include "engine/event/KeyCode.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/ItemPopup.h"
#include "garage/NoCoinsPopup.h"
#include "selection/CarSelect.h"

using namespace eng;

namespace {

class CarSelectTest : public tq::test::SelectionFixture {
  protected:
    // A title-like scene below, so popping the selection leaves something running.
    void show(int storedPage = 0) {
        if (storedPage > 0) UserDefault::getInstance().setIntegerForKey("currentPers", storedPage);
        director()->runWithScene(Scene::create());
        frames();
        Scene* scene = CarSelect::createScene();
        director()->pushScene(scene);
        frames();
        select = dynamic_cast<CarSelect*>(scene->getChildren().at(0));
        ASSERT_NE(select, nullptr);
        takePlayed();
    }
    Node* car(int index) const { return select->carsLayer->getChildren().at(index); }
    Vec2 carOnScreen(int index) const {
        // The middle of the car's lower body, where a child would tap it.
        Node* c = car(index);
        const Rect body = c->getChildByTag(1)->getBoundingBox();
        return c->convertToWorldSpace(Vec2(body.getMidX(), body.getMinY() + 0.3f * body.size.height));
    }
    // x of every car's centre relative to the screen's middle, in page widths.
    float pageOffset(int index) const {
        const float L = select->carsLayer->getContentSize().width;
        return (car(index)->getPositionX() - 0.5f * L) / (0.55f * L);
    }
    void drag(float fromX, float toX, bool lift = true) {
        const float y = 300;
        touch(TouchPhase::Began, Vec2(fromX, y));
        frames();
        touch(TouchPhase::Moved, Vec2(toX, y));
        frames();
        if (lift) touch(TouchPhase::Ended, Vec2(toX, y));
    }
    CarSelect* select = nullptr;
};

TEST_F(CarSelectTest, FirstStartCentresPageOneWithTheOthersToItsRight) {
    show();
    EXPECT_EQ(select->currentPage, 1);
    ASSERT_EQ(select->carsLayer->getChildrenCount(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(car(i)->getTag(), i + 1);
        EXPECT_NEAR(pageOffset(i), i, 1e-4f);
        EXPECT_FLOAT_EQ(car(i)->getScale(), 0.8f);
    }
    EXPECT_FALSE(select->leftArrow->isVisible());
    EXPECT_TRUE(select->rightArrow->isVisible());
    EXPECT_EQ(CarSelect::carsMap["hero_4"], "hero_4");
    // Heroes 4 to 10 are to be bought and carry their price.
    for (int i = 0; i < 10; ++i) {
        Node* tag = car(i)->getChildByName(CarSelect::kPriceTagName);
        EXPECT_EQ(tag != nullptr, i >= 3) << i;
    }
    auto* price = dynamic_cast<Label*>(car(9)->getChildByName(CarSelect::kPriceTagName)->getChildren().at(0));
    EXPECT_EQ(price->getString(), "1200");
    EXPECT_EQ(select->coinsLabel->getString(), "100");
}

TEST_F(CarSelectTest, StoredLastPageCentresTheLastHero) {
    show(10);
    EXPECT_EQ(select->currentPage, 10);
    EXPECT_NEAR(pageOffset(9), 0, 1e-4f);
    EXPECT_TRUE(select->leftArrow->isVisible());
    EXPECT_FALSE(select->rightArrow->isVisible());
}

TEST_F(CarSelectTest, SwipeJustOverTheThresholdTurnsOnePageDuringTheDrag) {
    show();
    const float W = select->visibleSize.width;
    drag(800, 800 - 0.051f * W, /*lift=*/false);
    EXPECT_EQ(select->currentPage, 2);
    EXPECT_EQ(takePlayed(), (std::vector<std::string>{"carselect-swipe.mp3", "Start-1.mp3"}));
    seconds(1.0f);
    touch(TouchPhase::Ended, Vec2(800 - 0.051f * W, 300));
    EXPECT_EQ(select->currentPage, 2);
    // A drag short of the threshold is no swipe (and lifting it off the cars is no tap).
    drag(640, 640 - 0.049f * W);
    EXPECT_EQ(select->currentPage, 2);
    drag(400, 400 + 0.06f * W);
    EXPECT_EQ(select->currentPage, 1);
}

TEST_F(CarSelectTest, CarsDriveAWholePageAndArrowsFollowTheEnds) {
    show();
    tap(onScreen(select->rightArrow));
    EXPECT_EQ(select->currentPage, 2);
    seconds(0.2f);
    // The car leaving the centre drives at once, the one arriving waits 0.3 s.
    EXPECT_LT(pageOffset(0), -0.001f);
    EXPECT_NEAR(pageOffset(1), 1.0f, 1e-4f);
    seconds(1.6f);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(pageOffset(i), i - 1, 1e-3f) << i;
    EXPECT_NEAR(car(1)->getRotation(), 0, 1e-4f);
    EXPECT_TRUE(select->leftArrow->isVisible());
    tap(onScreen(select->leftArrow));
    seconds(1.8f);
    EXPECT_EQ(select->currentPage, 1);
    EXPECT_FALSE(select->leftArrow->isVisible());
    // At the first page the left turn does nothing, silently.
    takePlayed();
    select->onPersLeft();
    EXPECT_EQ(select->currentPage, 1);
    EXPECT_TRUE(takePlayed().empty());
}

TEST_F(CarSelectTest, SecondTurnWithinLockTimeIsIgnored) {
    show();
    select->onPersRight();
    seconds(0.5f);
    select->onPersRight();
    EXPECT_EQ(select->currentPage, 2);
    seconds(0.25f);  // 0.75 s: turns work again though the cars still drive
    EXPECT_FALSE(CarSelect::isBusy());
    select->onPersRight();
    EXPECT_EQ(select->currentPage, 3);
}

TEST_F(CarSelectTest, TapBesideTheCentreTurnsTowardsTheTappedCar) {
    show(3);
    tap(carOnScreen(3));
    EXPECT_EQ(select->currentPage, 4);
    seconds(2.0f);
    tap(carOnScreen(2));
    EXPECT_EQ(select->currentPage, 3);
}

TEST_F(CarSelectTest, ChoosingAFreeHeroSavesThePageAndOpensTheGarageASecondLater) {
    show(2);
    tap(carOnScreen(1));
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("currentPers", 0), 2);
    std::vector<std::string> played = takePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "click.mp3");
    EXPECT_EQ(played[1].substr(0, 7), "Random-");
    EXPECT_EQ(played[1].substr(played[1].size() - 6), "-2.mp3");
    // Taps and turns in that second change nothing.
    select->onPersRight();
    EXPECT_EQ(select->currentPage, 2);
    frames(58);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    frames(4);
    played = takePlayed();  // then the garage's own sounds as it is built
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "carselect-start.mp3");
    seconds(1.2f);
    EXPECT_EQ(director()->getSceneStackSize(), 3u);
    // The garage's back comes home to a scene whose controls work again.
    director()->popScene();
    frames(2);
    EXPECT_FALSE(CarSelect::isBusy());
    select->onPersRight();
    EXPECT_EQ(select->currentPage, 3);
}

TEST_F(CarSelectTest, LockedHeroOpensItsPopupAndBuyingItFreesIt) {
    show(4);
    Coins::getInstance()->currentCoins = 250;
    select->onCoinsChange(false, 0);
    tap(carOnScreen(3));
    auto* popup = dynamic_cast<ItemPopup*>(find(select, "ItemPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), CarSelect::kPopupZ);
    EXPECT_FALSE(CarSelect::isBusy());
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("currentPers", 0), 4);  // stored before, unchanged
    seconds(0.7f);
    takePlayed();
    select->onItemPurchased("hero_99");  // no such hero: nothing
    Coins::purchaseItem("hero_4", 250);
    EXPECT_EQ(select->coinsLabel->getString(), "0");
    std::vector<std::string> played = takePlayed();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "garage-itemPurchase.mp3");
    EXPECT_EQ(played[1].substr(played[1].size() - 6), "-4.mp3");
    seconds(0.6f);
    EXPECT_EQ(car(3)->getChildByName(CarSelect::kPriceTagName), nullptr);
    // Bought, not chosen: the next tap opens the garage.
    popup->removeFromParent();
    tap(carOnScreen(3));
    seconds(2.2f);
    EXPECT_EQ(director()->getSceneStackSize(), 3u);
}

// A game ended between a hero's purchase and its free parts: the showroom
// gives them; a hero not bought gets nothing.
TEST_F(CarSelectTest, ABoughtHeroMissingItsFreePartsGetsThemInTheShowroom) {
    UserDefault::getInstance().setBoolForKey("hero_4", true);
    UserDefault::getInstance().setBoolForKey("body_7", true);  // its wheel_11 never stored
    show();
    EXPECT_TRUE(Coins::isItemPurchased("wheel_11"));
    EXPECT_FALSE(Coins::isItemPurchased("body_10"));  // hero 5's, not bought
    EXPECT_FALSE(Coins::isItemPurchased("wheel_9"));
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 100);
}

// The digits sit on the pill's free part, right of the coin, for short and
// long balances alike (longer ones at the wallet's smaller scales).
TEST_F(CarSelectTest, CoinCounterDigitsStayBetweenTheCoinAndThePillsEnd) {
    show();
    const Size pill = select->coinsPanel->getContentSize();
    for (int balance : {5, 100, 4750, 99999, 1234567, 12345678}) {
        Coins::getInstance()->currentCoins = balance;
        select->onCoinsChange(false, 0);
        const Rect box = select->coinsLabel->getBoundingBox();
        EXPECT_GE(box.getMinX(), CoinCounter::kDigitsLeft * pill.width - 0.5f) << balance;
        EXPECT_LE(box.getMaxX(), CoinCounter::kDigitsRight * pill.width + 0.5f) << balance;
        EXPECT_GT(box.size.height, 0.4f * pill.height) << balance;
        EXPECT_LT(box.getMaxY(), pill.height) << balance;
    }
}

TEST_F(CarSelectTest, NotEnoughCoinsSoundsWrongPulsesTheCounterAndExplains) {
    show(5);
    Coins::getInstance()->currentCoins = 10;
    select->onCoinsChange(false, 0);
    select->onPersSelect(nullptr);
    Coins::getInstance()->delegate = select;
    Coins::purchaseItem("hero_5", 400);
    EXPECT_EQ(takePlayed().back(), "inapp-wrong.mp3");
    seconds(0.3f);
    EXPECT_NEAR(select->coinsLabel->getScale(), 1.3f, 0.02f);
    Node* popup = select->getChildByName(NoCoinsPopup::kNodeName);
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->getClassName(), "NoCoinsPopup");
    EXPECT_NE(find(select, "ItemPopup"), nullptr);
}

TEST_F(CarSelectTest, ResetDialogTakesTheScenesTouchesButNotItsButtons) {
    show();
    Button* reset = nullptr;
    for (Node* child : select->getChildren())
        if (auto* b = dynamic_cast<Button*>(child); b && b->getNormalTextureName() == "button-return.png")
            reset = b;
    ASSERT_NE(reset, nullptr);
    tap(onScreen(reset));
    EXPECT_TRUE(select->resetDialog->isVisible());
    drag(900, 500);
    select->update(0);
    EXPECT_EQ(select->currentPage, 1);
    tap(onScreen(select->rightArrow));
    EXPECT_EQ(select->currentPage, 2);
}

TEST_F(CarSelectTest, ResetDialogDimsTheButtonsDrawnAboveItsDimmer) {
    const std::string badge = writable + "badge.png";
    std::vector<uint8_t> pixels(40 * 40 * 4, 255);
    Image picture;
    ASSERT_TRUE(picture.initWithRGBA(40, 40, pixels.data()));
    ASSERT_TRUE(picture.saveToFile(badge));
    show();
    auto button = [this](Node* root, const std::string& normal) -> Button* {
        std::vector<Node*> open{root};
        while (!open.empty()) {
            Node* node = open.back();
            open.pop_back();
            if (auto* b = dynamic_cast<Button*>(node); b && b->getNormalTextureName() == normal) return b;
            for (Node* child : node->getChildren()) open.push_back(child);
        }
        return nullptr;
    };
    Button* back = button(select, "button-back.png");
    ASSERT_NE(back, nullptr);
    auto shade = [](Button* b) { return static_cast<int>(b->getChildren().front()->getDisplayedColor().r); };
    EXPECT_EQ(shade(back), 255);

    tap(onScreen(button(select, "button-return.png")));
    ASSERT_TRUE(select->resetDialog->isVisible());
    EXPECT_EQ(shade(back), 77);
    // A badge arriving while the dialog asks comes dimmed too.
    BannerManager* banners = BannerManager::getInstance();
    banners->badgePath = badge;
    banners->badgeReady = true;
    ASSERT_TRUE(banners->badgeListener);
    banners->badgeListener(nullptr, badge, false);
    Button* badgeButton = button(select, badge);
    ASSERT_NE(badgeButton, nullptr);
    EXPECT_EQ(shade(badgeButton), 77);

    tap(onScreen(button(select->resetDialog, "return-button-no.png")));
    EXPECT_FALSE(select->resetDialog->isVisible());
    EXPECT_EQ(shade(back), 255);
    EXPECT_EQ(shade(badgeButton), 255);
}

TEST_F(CarSelectTest, BackKeyPopsAtOnceEvenMidTurn) {
    show();
    select->onPersRight();
    takePlayed();
    director()->getEventDispatcher()->dispatchKey(KeyCode::Escape, true);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Escape, false);
    frames();
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(Coins::getInstance()->delegate, nullptr);
}

TEST_F(CarSelectTest, BadgeButtonComesWhenTheBadgeIsReadyAndNeverAfterTheScene) {
    const std::string badge = writable + "badge.png";
    std::vector<uint8_t> pixels(40 * 40 * 4, 255);
    Image picture;
    ASSERT_TRUE(picture.initWithRGBA(40, 40, pixels.data()));
    ASSERT_TRUE(picture.saveToFile(badge));
    auto badgeButton = [this, &badge]() -> Button* {
        for (Node* child : select->getChildren())
            if (auto* b = dynamic_cast<Button*>(child); b && b->getNormalTextureName() == badge) return b;
        return nullptr;
    };
    // Arriving while the scene is shown.
    show();
    EXPECT_EQ(badgeButton(), nullptr);
    BannerManager* banners = BannerManager::getInstance();
    banners->badgePath = badge;
    banners->badgeReady = true;
    ASSERT_TRUE(banners->badgeListener);
    banners->badgeListener(nullptr, badge, false);
    Button* button = badgeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    EXPECT_EQ(button->getLocalZOrder(), CarSelect::kPopupZ);
    // Gone back to the title: the listener is cleared, a late badge reaches nobody.
    director()->popScene();
    frames(2);
    EXPECT_FALSE(banners->badgeListener);
    // Ready before the scene is built: added during init.
    Scene* again = CarSelect::createScene();
    director()->pushScene(again);
    frames();
    select = dynamic_cast<CarSelect*>(again->getChildren().at(0));
    EXPECT_NE(badgeButton(), nullptr);
}

TEST(CarSelectLabels, UsageLabelsNameOurHeroes) {
    EXPECT_EQ(CarSelect::heroLabel(1), "1 - Cake");
    EXPECT_EQ(CarSelect::heroLabel(4), "4 - Doll");
    EXPECT_EQ(CarSelect::heroLabel(10), "10 - Ninja");
    EXPECT_EQ(CarSelect::heroLabel(0), "1 - Cake");
    EXPECT_EQ(CarSelect::heroLabel(11), "1 - Cake");
}

}  // namespace
