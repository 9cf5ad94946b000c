// The item popup and the not-enough-coins popup on a plain scene: the buy
// button's dealings with the wallet, the price title, the texts, the previews.
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "core/CoinsDelegate.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/ItemPopup.h"
#include "garage/NoCoinsPopup.h"

using namespace eng;

namespace {

// Each test opens a popup on a bare layer, taps its buttons at their on-screen places and then
// reads back what changed: wallet balance, owned ids, sounds, texts or sprites. The recorder
// stands in for the scene that normally listens to the wallet and writes every callback down in
// order, so a test can compare the whole sequence and not just the end state. The fixture must
// load the car sheets, run a scene and hook up the recorder before a popup is opened. Popups are
// searched by child position and picture name, so reordering their children breaks the helpers.
struct Recorder : CoinsDelegate {
    std::vector<std::string> calls;
    void onCoinsChange(bool, float) override { calls.push_back("change"); }
    void onItemPurchased(std::string id) override { calls.push_back("purchased " + id); }
    void onNotEnoughCoins() override { calls.push_back("not enough"); }
};

// Entries are assigned one by one, so a key given twice keeps its later value. Keys a test leaves
// out stay absent from the map, which is how some tests open popups with only the fields their
// kind needs.
ValueMap item(std::initializer_list<std::pair<const char*, Value>> entries) {
    ValueMap map;
    for (const auto& [key, value] : entries) map[key] = value;
    return map;
}

// The price sets the boundary the wallet tests use: 250 coins just suffice and 249 are one short.
// car_id and wheel_id name the parts that must come along with the hero.
const ValueMap kHero4 = item({{"heroNum", Value(4)},
                              {"id", Value("hero_4")},
                              {"name", Value("hero_4")},
                              {"price", Value(250)},
                              {"description", Value("hero_4_desc")},
                              {"car_id", Value("body_7")},
                              {"wheel_id", Value("wheel_11")}});

class PopupTest : public tq::test::SelectionFixture {
  protected:
    // The base set-up runs first, because the layout, the scene and the wallet are used right
    // after it.
    void SetUp() override {
        SelectionFixture::SetUp();
        // The car sheets, as the garage or the selection has them loaded.
        LayoutReader reader;
        // The node graph itself is only checked for null; reading the layout is done for the
        // sheets it brings in, from which the previews take their frames.
        ASSERT_NE(reader.readNodeGraphFromFile("DefaultCar.ccbi"), nullptr);
        Scene* scene = Scene::create();
        host = Layer::create();
        scene->addChild(host);
        director()->runWithScene(scene);
        frames();
        // The recorder is a member of the fixture, so the pointer stays valid throughout the test
        // body. From here on the wallet reports to it instead of a scene.
        Coins::getInstance()->delegate = &recorder;
    }
    // Returns the popup only after 0.7 s of frames, since taps are aimed at where a button is on
    // screen and that is settled only once the panel has stopped moving.
    ItemPopup* open(const ValueMap& entry, ItemPopup::ItemType type) {
        ItemPopup* popup = ItemPopup::createPopup(entry, type);
        host->addChild(popup, ItemPopup::kPopupZ);
        seconds(0.7f);  // the panel has popped up
        return popup;
    }
    // The panel is the popup's second child, in the item popup and the not-enough-coins popup
    // alike. The result is null if that child is not a sprite.
    static Sprite* panelOf(Node* popup) { return dynamic_cast<Sprite*>(popup->getChildren().at(1)); }
    // Looks only at the panel's direct children and tells buttons apart by their normal picture.
    // It gives null when none matches.
    static Button* buttonWith(Node* panel, const std::string& picture) {
        for (Node* child : panel->getChildren())
            if (auto* b = dynamic_cast<Button*>(child); b && b->getNormalTextureName() == picture) return b;
        return nullptr;
    }
    // Collects direct label children in child order, title first and text second. A button's own
    // title is not among them: the hero popup yields two texts although its buy button shows a
    // price.
    static std::vector<std::string> labels(Node* panel) {
        std::vector<std::string> texts;
        for (Node* child : panel->getChildren())
            if (auto* l = dynamic_cast<Label*>(child)) texts.push_back(l->getString());
        return texts;
    }
    Layer* host = nullptr;
    Recorder recorder;
};

// Three and four digits are padded in front to five characters, so 150 gets two spaces and 1500
// gets one. One and two digits stay bare, and 15000 already fills the width.
TEST_F(PopupTest, PriceTitleLinesDigitsUpBesideTheCoin) {
    const std::pair<int, const char*> cases[] = {
        {5, "5"}, {50, "50"}, {150, "  150"}, {1500, " 1500"}, {15000, "15000"}};
    for (auto [price, title] : cases) EXPECT_EQ(ItemPopup::priceTitle(price), title) << price;
}

TEST_F(PopupTest, BuyingWithExactlyEnoughTellsBalanceThenPurchaseAndCloses) {
    // The balance is written straight into the field, which tells the delegate nothing, so the
    // recorder holds only what the tap causes.
    Coins::getInstance()->currentCoins = 250;
    ItemPopup* popup = open(kHero4, ItemPopup::Hero);
    // Taking the sounds also empties the list, so the check after the tap sees the click alone.
    EXPECT_EQ(takePlayed().front(), "garage-access-take.mp3");
    Button* buy = buttonWith(panelOf(popup), "pop/pop-item-button-buy.png");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getTitleText(), "  250");
    tap(onScreen(buy));
    // The whole list is compared: the balance is told before the purchase, and the body and wheel
    // that come with the hero cause no calls of their own.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"change", "purchased hero_4"}));
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 0);
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"click.mp3"});
    // The hero's own body and wheel come with it, for no coins.
    EXPECT_TRUE(Coins::isItemPurchased("hero_4"));
    EXPECT_TRUE(Coins::isItemPurchased("body_7"));
    EXPECT_TRUE(Coins::isItemPurchased("wheel_11"));
    EXPECT_EQ(find(host, "ItemPopup"), nullptr);
}

// One coin short of 250. The refusal must be the only call, with no balance change before it, and
// neither the hero nor its body may be stored.
TEST_F(PopupTest, TooFewCoinsKeepsThePopupAndTheItemLocked) {
    Coins::getInstance()->currentCoins = 249;
    ItemPopup* popup = open(kHero4, ItemPopup::Hero);
    tap(onScreen(buttonWith(panelOf(popup), "pop/pop-item-button-buy.png")));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"not enough"});
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 249);
    EXPECT_FALSE(Coins::isItemPurchased("hero_4"));
    EXPECT_FALSE(Coins::isItemPurchased("body_7"));
    // Compares with the very popup that was opened, so closing it and putting up another would
    // fail too.
    EXPECT_EQ(find(host, "ItemPopup"), popup);
}

// The wheel's entry carries a car_id on purpose: only the hero kind may act on it. The balance
// shows that just the wheel was paid for, 300 - 50 = 250.
TEST_F(PopupTest, OtherKindsBuyOnlyTheirOwnId) {
    Coins::getInstance()->currentCoins = 300;
    ItemPopup* popup = open(item({{"id", Value("wheel_4")},
                                  {"price", Value(50)},
                                  {"sprite", Value("wheel-4.png")},
                                  {"car_id", Value("body_9")}}),
                            ItemPopup::Wheel);
    tap(onScreen(buttonWith(panelOf(popup), "pop/pop-item-button-buy.png")));
    EXPECT_TRUE(Coins::isItemPurchased("wheel_4"));
    EXPECT_FALSE(Coins::isItemPurchased("body_9"));
    EXPECT_EQ(Coins::getInstance()->getCurrentCoins(), 250);
}

TEST_F(PopupTest, TitleAndTextComeFromTheTextFiles) {
    // A hero shows its name; a part its id. Line breaks written as "\n" break; unknown keys say so.
    ItemPopup* hero = open(kHero4, ItemPopup::Hero);
    const std::vector<std::string> heroTexts = labels(panelOf(hero));
    ASSERT_EQ(heroTexts.size(), 2u);
    EXPECT_EQ(heroTexts[0], "Lila");
    EXPECT_EQ(heroTexts[1], "Lila is a pretty doll.\nShe drives in style!");
    hero->removeFromParent();

    // This entry has neither a name nor a price, and its description key is unknown. The title
    // must still be found from the id, and the text falls back to the fixed message.
    ItemPopup* part =
        open(item({{"id", Value("body_4")}, {"description", Value("no_such_text")}, {"spriteNum", Value(4)}}),
             ItemPopup::Body);
    EXPECT_EQ(labels(panelOf(part)), (std::vector<std::string>{"Sky Hopper", "NO TEXT IN FILE"}));
}

TEST_F(PopupTest, ClosingTouchesNothingBelowAndBuysNothing) {
    // The click handler holds a reference to this counter, so it is declared before the button and
    // lives until the test ends.
    int below = 0;
    Button* under = Button::create("button-back.png");
    under->setPosition(Vec2(640, 360));
    under->addClickEventListener([&below](Ref*) { ++below; });
    host->addChild(under);
    ItemPopup* popup = open(kHero4, ItemPopup::Hero);
    tap(Vec2(640, 360));  // on the panel, over the button below
    EXPECT_EQ(below, 0);
    tap(onScreen(buttonWith(panelOf(popup), "pop/pop-item-button-close.png")));
    EXPECT_EQ(find(host, "ItemPopup"), nullptr);
    EXPECT_TRUE(recorder.calls.empty());
    // The same spot is tapped again with the popup gone. Without this the earlier zero would prove
    // little, as the button might never have been reachable there.
    tap(Vec2(640, 360));
    EXPECT_EQ(below, 1);
}

TEST_F(PopupTest, PreviewsStandInTheWindowByKind) {
    struct Case {
        ValueMap entry;
        ItemPopup::ItemType type;
        float scale, anchorX, anchorY, x, y;  // x, y in panel widths and heights from the centre
    };
    // An x of -0.25 is a quarter of the panel's width left of its centre, the middle of the left
    // half. Accessories are told apart by their "type", each with its own scale, anchor and place;
    // wheels and motors need no type.
    const Case cases[] = {
        {item({{"sprite", Value("wheel-3.png")}}), ItemPopup::Wheel, 1.3f, 0.5f, 0.5f, -0.25f, 0},
        {item({{"sprite", Value("motor-2.png")}}), ItemPopup::Motor, 1.0f, 0.45f, 0.4f, -0.25f, 0},
        {item({{"sprite", Value("air-1.png")}, {"type", Value("air")}}), ItemPopup::Accessory, 1.2f, 0.7f,
         0.05f, -0.184f, -0.16f},
        {item({{"sprite", Value("siren-2.png")}, {"type", Value("siren")}}), ItemPopup::Accessory, 1.5f, 0.4f,
         0.05f, -0.25f, -0.1f},
        {item({{"sprite", Value("pipe-3.png")}, {"type", Value("pipe")}}), ItemPopup::Accessory, 1.3f, 0.85f,
         0.08f, -0.2f, -0.2f},
        {item({{"sprite", Value("flag-1.png")}, {"type", Value("flag")}}), ItemPopup::Accessory, 1.3f, 0.5f,
         0.5f, -0.25f, 0},
    };
    for (const Case& c : cases) {
        ItemPopup* popup = open(c.entry, c.type);
        Sprite* panel = panelOf(popup);
        Node* window = find(panel, "ClippingNode");
        ASSERT_NE(window, nullptr);
        // Exactly two children, shadow first and item second; the indexing below relies on this
        // check.
        ASSERT_EQ(window->getChildrenCount(), 2u);
        const Size p = panel->getContentSize();
        auto* shadow = dynamic_cast<Sprite*>(window->getChildren()[0]);
        auto* main = dynamic_cast<Sprite*>(window->getChildren()[1]);
        const std::string frame = valueForKey(c.entry, "sprite").asString();
        EXPECT_EQ(main->getFrameName(), frame);
        EXPECT_FLOAT_EQ(main->getScale(), c.scale) << frame;
        EXPECT_EQ(main->getAnchorPoint(), Vec2(c.anchorX, c.anchorY)) << frame;
        EXPECT_NEAR(main->getPositionX(), c.x * p.width, 0.01f) << frame;
        EXPECT_NEAR(main->getPositionY(), c.y * p.height, 0.01f) << frame;
        // The shadow: black, see-through, a little down and left of the item.
        const float w = main->getContentSize().width;
        EXPECT_EQ(shadow->getColor(), Color3B(0, 0, 0));
        EXPECT_EQ(shadow->getOpacity(), 100);
        // Both offsets are measured in the item's width, the vertical one too: an item 100 wide
        // has its shadow 6 to the left and 8 down.
        EXPECT_EQ(shadow->getPosition(), main->getPosition() + Vec2(-0.06f * w, -0.08f * w)) << frame;
        // Taken off the layer so that the next case opens on an empty one.
        popup->removeFromParent();
    }
}

TEST_F(PopupTest, BodyPreviewStacksTheThreeLayersInTheBodysColour) {
    ItemPopup* popup = open(item({{"spriteNum", Value(12)}}), ItemPopup::Body);
    Node* window = find(panelOf(popup), "ClippingNode");
    // Layers and shadows are told apart by z order alone: 2 is a layer of the body, anything else
    // counts as a shadow. Child order is kept within each list.
    std::vector<Sprite*> holders, shadows;
    for (Node* child : window->getChildren())
        (child->getLocalZOrder() == 2 ? holders : shadows).push_back(dynamic_cast<Sprite*>(child));
    ASSERT_EQ(holders.size(), 3u);
    ASSERT_EQ(shadows.size(), 3u);
    // Drawn as on the car: cabin, roof, lower body; all at one spot in the window's left half.
    EXPECT_EQ(holders[0]->getFrameName(), "car-12-02-m.png");
    EXPECT_EQ(holders[1]->getFrameName(), "car-12-03-m.png");
    EXPECT_EQ(holders[2]->getFrameName(), "car-12-01-m.png");
    const Size p = panelOf(popup)->getContentSize();
    for (size_t i = 0; i < 3; ++i) {
        Sprite* holder = holders[i];
        EXPECT_EQ(holder->getPosition(), Vec2(-0.25f * p.width, 0.04f * p.height));
        // The holder itself is invisible; what shows is its child, which carries the body's
        // colour, with a shade sprite as a child of that.
        EXPECT_EQ(holder->getOpacity(), 0);
        auto* face = dynamic_cast<Sprite*>(holder->getChildren().at(0));
        EXPECT_EQ(face->getColor(), Color3B(233, 35, 44));
        const std::string shade = dynamic_cast<Sprite*>(face->getChildren().at(0))->getFrameName();
        // The first ten characters, such as "car-12-02-", name the body and the layer. Putting
        // "m.png" after them must give the coloured sprite's frame, so the shade belongs to the
        // same layer.
        EXPECT_EQ(shade.substr(0, 10) + "m.png", face->getFrameName());
        EXPECT_EQ(shadows[i]->getColor(), Color3B(0, 0, 0));
        EXPECT_EQ(shadows[i]->getOpacity(), 100);
        EXPECT_LT(shadows[i]->getPositionX(), holder->getPositionX());
        EXPECT_LT(shadows[i]->getPositionY(), holder->getPositionY());
    }
}

// The entry's car_id body_7 must turn into frame "car-07-01-m.png", with the number padded to two
// digits, and wheel_11 into "wheel-11.png".
TEST_F(PopupTest, HeroPreviewSeatsTheHeroInItsDefaultCar) {
    ItemPopup* popup = open(kHero4, ItemPopup::Hero);
    Node* window = find(panelOf(popup), "ClippingNode");
    Node* car = window->getChildByTag(4);
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->getScale(), 0.6f);
    EXPECT_EQ(dynamic_cast<Sprite*>(car->getChildByTag(1))->getFrameName(), "car-07-01-m.png");
    // Tag 4 is looked up among the car's own children here, so it is the wheel and not the car,
    // which has the same tag in the window.
    EXPECT_EQ(dynamic_cast<Sprite*>(car->getChildByTag(4))->getFrameName(), "wheel-11.png");
    EXPECT_NE(car->getChildByTag(10)->getChildByTag(1), nullptr);
}

TEST_F(PopupTest, NoCoinsPopupSaysSoAndEitherButtonClosesIt) {
    for (const char* picture : {"pop/pop-nocoins-butt-no.png", "pop/pop-item-button-close.png"}) {
        // Drops the sounds of the set-up or of the previous round, so that the silence checked
        // below is that of this popup's opening.
        takePlayed();
        NoCoinsPopup* popup = NoCoinsPopup::create();
        // The search after the tap goes by this name; a popup without it would look closed even
        // while still on the layer.
        popup->setName(NoCoinsPopup::kNodeName);
        host->addChild(popup, ItemPopup::kPopupZ);
        seconds(0.6f);
        Sprite* panel = panelOf(popup);
        EXPECT_EQ(labels(panel),
                  (std::vector<std::string>{"Oops!", "Not enough coins yet.\nWin a race to get more!"}));
        Button* ok = buttonWith(panel, "pop/pop-nocoins-butt-no.png");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->getTitleText(), "OK");
        EXPECT_TRUE(takePlayed().empty());  // its opener plays the sound
        tap(onScreen(buttonWith(panel, picture)));
        EXPECT_EQ(host->getChildByName(NoCoinsPopup::kNodeName), nullptr) << picture;
    }
}

}  // namespace
