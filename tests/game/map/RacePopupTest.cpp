// The race's two popups read from their layouts: the out-of-fuel popup's
// entrance and buttons, the finish popup's rows, rewards, timelines and the
// reward flying into the wallet, also when the race is left mid-flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Coins.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/selection/SelectionFixture.h"
#include "race/FinishPopup.h"
#include "race/RoadPopup.h"

namespace {

using eng::Value;
using eng::ValueMap;

// Every row carries the same 25 coins, so rows differ in the computer flag, the hero number and
// the name alone.
Value record(bool comp, int hero, const char* name) {
    ValueMap m;
    m["isComp"] = Value(comp);
    m["persNum"] = Value(hero);
    m["name"] = Value(name);
    m["coins"] = Value(25);
    return Value(std::move(m));
}

// The player in `place` (1 to 4) among three computer cars.
std::vector<Value> results(int place) {
    std::vector<Value> rows;
    int hero = 2;
    // Places are walked in order, so a row's index is its place minus one. For place 2 the rows
    // are Bot with hero 2, Mia with hero 1, Bot with hero 3 and Bot with hero 4: the hero number
    // grows only when a computer row is made.
    for (int p = 1; p <= 4; ++p)
        rows.push_back(p == place ? record(false, 1, "Mia") : record(true, hero++, "Bot"));
    return rows;
}

// The menu items under `node`, in the layout's order.
std::vector<eng::MenuItem*> menuItems(eng::Node* node) {
    std::vector<eng::MenuItem*> items;
    if (auto* item = dynamic_cast<eng::MenuItem*>(node)) items.push_back(item);
    // Depth first, with a node ahead of its own children. The out-of-fuel test picks buttons by
    // index and relies on this order being the same for each popup.
    for (eng::Node* child : node->getChildren())
        for (eng::MenuItem* item : menuItems(child)) items.push_back(item);
    return items;
}

// The race scene sits on top of an empty root scene. A stack size of 2 therefore means that the
// race is still open, and 1 that the popup has left it.
class RacePopupTest : public tq::test::SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        director()->runWithScene(eng::Scene::create());
        frames();
        race = eng::Scene::create();
        director()->pushScene(race);
        frames();
        // Drops the sounds of the set-up, so that a test counts its own alone.
        takePlayed();
    }
    // EXPECT_NE does not end the function, so the null check is still needed before addChild. A
    // null popup goes back to the caller, and the test's own ASSERT or use of it comes after that.
    template <class Popup>
    Popup* show(Popup* popup) {
        EXPECT_NE(popup, nullptr);
        if (popup) race->addChild(popup, 999999, 8888);
        return popup;
    }
    FinishPopup* finish(int place) {
        // Seeded before the popup is made, so whatever it draws from this generator repeats from
        // run to run.
        eng::Random::seed(7);
        return show(FinishPopup::createPopup(results(place), eng::Vec2(1100, 680)));
    }
    // Counting one file takes the whole list, so sounds of other names are gone afterwards. A test
    // that needs two counts over the same span has to call takePlayed once and search the result.
    int played(const std::string& file) {
        const auto files = takePlayed();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
    // A row is found in the table by its place as tag. Within the row, tag 3 is the reward label
    // and tag 2 the name label.
    std::string rewardShown(FinishPopup* popup, int place) {
        return static_cast<eng::Label*>(popup->table->getChildByTag(place)->getChildByTag(3))->getString();
    }
    // Popups are added to this scene. A test that leaves the race must push a new one here before
    // it shows another popup.
    eng::Scene* race = nullptr;
};

TEST_F(RacePopupTest, OutOfFuelPopupComesInLateAndEveryButtonReturnsToTheMap) {
    // Each button needs a popup of its own, since pressing one closes the race scene together with
    // the popup.
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        RoadPopup* popup = show(RoadPopup::createPopup(false));
        ASSERT_NE(popup->playMenu, nullptr);
        ASSERT_NE(popup->light, nullptr);
        // Tag 2 is the panel of a lost race and tag 1 that of a won one, as in the finish popup;
        // exactly one of them is visible.
        EXPECT_TRUE(popup->getChildByTag(2)->isVisible());
        EXPECT_FALSE(popup->getChildByTag(1)->isVisible());
        EXPECT_EQ(played("road-lose.mp3"), 1);
        // The entrance is sampled at 1.7, 2.4 and 2.7 s: first the menu is still at scale 0, then
        // it has grown while the light is hidden, and last the light is on.
        seconds(1.7f);
        EXPECT_FLOAT_EQ(popup->playMenu->getScale(), 0.0f);
        EXPECT_FALSE(popup->light->isVisible());
        seconds(0.7f);
        EXPECT_GT(popup->playMenu->getScale(), 0.9f);
        EXPECT_FALSE(popup->light->isVisible());
        seconds(0.3f);
        EXPECT_TRUE(popup->light->isVisible());

        const auto items = menuItems(popup->playMenu);
        ASSERT_EQ(items.size(), 3u);
        // Clears the sounds of the entrance, so the list below holds what the press caused.
        takePlayed();
        items[button]->activate();
        frames();
        const auto files = takePlayed();
        EXPECT_NE(std::find(files.begin(), files.end(), "click.mp3"), files.end());
        EXPECT_NE(std::find(files.begin(), files.end(), "bg-garage.mp3"), files.end());
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
        race = eng::Scene::create();
        director()->pushScene(race);
        frames();
    }
}

TEST_F(RacePopupTest, RewardsByPlaceAndTheirCoins) {
    // Both bounds are inclusive and must be reached. Places 5 and 0 lie outside the table and earn
    // nothing.
    const struct {
        int place, low, high;
    } places[] = {{1, 58, 82}, {2, 38, 52}, {3, 19, 32}, {4, 7, 18}, {5, 0, 0}, {0, 0, 0}};
    for (const auto& p : places) {
        // Starting values outside every range, so the first draw replaces both.
        int low = 1000, high = -1;
        // The widest range, 58 to 82, has 25 values. With even draws, one of its ends is missed in
        // 400 tries with a chance of (24/25)^400, below one in a million.
        for (int i = 0; i < 400; ++i) {
            const int r = FinishPopup::rewardForPlace(p.place);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        EXPECT_EQ(low, p.low) << p.place;
        EXPECT_EQ(high, p.high) << p.place;
    }
    using Parts = std::vector<int>;
    // A reward is split into nine equal parts plus one for the rest: 58 is 9 * 6 + 4, and 82 is 9
    // * 9 + 1. With no rest there is no tenth part, as for 18, and below nine each part is 1. The
    // round brackets matter: Parts(9, 2) is nine twos, while braces would make a vector of two
    // elements.
    EXPECT_EQ(FinishPopup::rewardParts(7), Parts(7, 1));
    EXPECT_EQ(FinishPopup::rewardParts(18), Parts(9, 2));
    Parts p58(9, 6), p82(9, 9);
    p58.push_back(4);
    p82.push_back(1);
    EXPECT_EQ(FinishPopup::rewardParts(58), p58);
    EXPECT_EQ(FinishPopup::rewardParts(82), p82);
    EXPECT_TRUE(FinishPopup::rewardParts(0).empty());
}

TEST_F(RacePopupTest, WonAndLostBoardsAndTheirTimelines) {
    // The first beat of the table comes much later after a win, 4.04 s against 0.7 s. Panels are
    // numbered 1 and 2, so 3 minus the shown one gives the hidden one.
    const struct {
        int place;
        int shownPanel;
        float firstBeat;
    } cases[] = {{1, 1, 4.04f}, {3, 2, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        FinishPopup* popup = finish(c.place);
        ASSERT_NE(popup->table, nullptr);
        EXPECT_TRUE(popup->getChildByTag(c.shownPanel)->isVisible());
        EXPECT_FALSE(popup->getChildByTag(3 - c.shownPanel)->isVisible());
        EXPECT_EQ(played("finish.mp3"), c.place == 1 ? 1 : 0);
        // The beat is caught between two samples: for the win, silence up to 3.99 s and exactly
        // one sound by 4.09 s.
        seconds(c.firstBeat - 0.05f);
        EXPECT_EQ(played("road-pop-table-bg.mp3"), 0);
        seconds(0.1f);
        EXPECT_EQ(played("road-pop-table-bg.mp3"), 1);
        seconds(2.5f);
        // Taken once, because both counts below come from the same 2.5 s.
        const auto beats = takePlayed();
        EXPECT_EQ(std::count(beats.begin(), beats.end(), "road-pop-table-place.mp3"), 4);
        EXPECT_EQ(std::count(beats.begin(), beats.end(), "road-pop-table-button.mp3"), 1);
        // Every row shows a reward for its place; the player's is the one to collect.
        for (int place = 1; place <= 4; ++place) EXPECT_FALSE(rewardShown(popup, place).empty());
        EXPECT_EQ(rewardShown(popup, c.place), std::to_string(popup->reward));
        auto* name = static_cast<eng::Label*>(popup->table->getChildByTag(c.place)->getChildByTag(2));
        EXPECT_EQ(name->getString(), std::to_string(c.place) + ". Mia");
        // The race scene is shared by both cases, so the first popup has to go before the second
        // one is added.
        popup->removeFromParent();
    }
}

TEST_F(RacePopupTest, CollectCreditsExactlyTheRewardOnceThenLeaves) {
    FinishPopup* popup = finish(2);
    const int before = Coins::getInstance()->getCurrentCoins();
    const int reward = popup->reward;
    ASSERT_GE(reward, 38);
    popup->buttonClick(nullptr);
    // The second press must change nothing: one coin sound, and one reward in the balance at the
    // end.
    popup->buttonClick(nullptr);
    EXPECT_EQ(played("road-pop-table-coins.mp3"), 1);
    seconds(0.3f);
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), before);  // still in the air
    // At 1.5 s all coins have landed but the race is still open; it closes by 2.7 s. The balance
    // is compared again after that, so a second credit on the way out would show.
    seconds(1.2f);
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), before + reward);
    EXPECT_EQ(popup->coinsInFlight(), 0);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    seconds(1.2f);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), before + reward);
    EXPECT_EQ(played("bg-garage.mp3"), 1);
}

// Popping the scene removes the popup while it still owes coins. After a collect the balance must
// end at the full reward, with the landed coins not counted twice; without a collect it must stay
// as it was.
TEST_F(RacePopupTest, LeavingMidFlightCreditsTheRestButLeavingBeforeCollectDoesNot) {
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect);
        FinishPopup* popup = finish(1);
        const int before = Coins::getInstance()->getCurrentCoins();
        const int reward = popup->reward;
        if (collect) popup->buttonClick(nullptr);
        seconds(0.75f);  // the first coins have landed, the others fly
        if (collect) {
            EXPECT_GT(Coins::getInstance()->getCurrentCoins(), before);
            EXPECT_GT(popup->coinsInFlight(), 0);
        }
        director()->popScene();  // the race's back key
        frames(2);
        EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), before + (collect ? reward : 0));
        race = eng::Scene::create();
        director()->pushScene(race);
        frames();
    }
}

}  // namespace
