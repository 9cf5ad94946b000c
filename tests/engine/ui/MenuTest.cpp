// Menu and its items: selection while held, activation on release, the chosen-item pattern.
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

using namespace eng;

namespace {

// Each test starts with both items in one menu under the running scene. Both callbacks append the
// sender's name to activated, so a test sees which item fired, how often and in what order.
class MenuTest : public tq::test::UiFixture {
  protected:
    void SetUp() override {
        // Must come first: it registers the pictures and frames named below and creates the scene
        // that the menu joins.
        UiFixture::SetUp();
        // Two 40 x 20 items, centred on (100, 100) and (200, 100) of the scene.
        first = MenuItemImage::create("normal.png", "pressed.png", "disabled.png", [this](Ref* s) {
            activated.push_back(static_cast<Node*>(s)->getName());
        });
        first->setName("first");
        first->setPosition(100, 100);
        second = MenuItemSprite::create(Sprite::createWithSpriteFrameName("frame-a.png"),
                                        Sprite::createWithSpriteFrameName("frame-b.png"), [this](Ref* s) {
                                            activated.push_back(static_cast<Node*>(s)->getName());
                                        });
        second->setName("second");
        second->setPosition(200, 100);
        menu = Menu::createWithItems({first, second});
        scene->addChild(menu);
    }

    MenuItemImage* first = nullptr;
    MenuItemSprite* second = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, SelectsWhileHeldAndActivatesOnReleaseOverTheItem) {
    down(100, 100);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(shownPicture(first), "pressed.png");
    EXPECT_TRUE(activated.empty()) << "nothing acts on touch begin";
    // Touches aim at item centres, so a hit does not depend on the size of the picture an item is
    // showing.
    move(200, 100);  // slid onto the other item
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(shownPicture(first), "normal.png");
    EXPECT_EQ(shownPicture(second), "frame-b.png");
    up(200, 100);
    // Comparing the whole list also proves that the item first pressed stayed silent and that the
    // second fired just once.
    EXPECT_EQ(activated, std::vector<std::string>{"second"});
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(shownPicture(second), "frame-a.png");
}

TEST_F(MenuTest, ReleasingOffTheItemsOrCancellingActivatesNothing) {
    down(100, 100);
    move(400, 400);
    // The selection is dropped as soon as the finger slides off, while it is still down.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(400, 400);
    down(100, 100);
    // The cancel lands on the item itself, where a release would have activated it.
    cancel(100, 100);
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(first->isSelected());
}

TEST_F(MenuTest, DisabledItemsAndMenusClaimNothing) {
    first->setEnabled(false);
    EXPECT_EQ(shownPicture(first), "disabled.png");
    tap(100, 100);
    EXPECT_TRUE(activated.empty());
    first->setEnabled(true);
    menu->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(activated.empty());
    menu->setEnabled(true);
    tap(100, 100);
    // A single entry shows that the two earlier taps were dropped, not held back until the item or
    // menu was enabled again.
    EXPECT_EQ(activated, std::vector<std::string>{"first"});
}

TEST_F(MenuTest, ACallbackCanKeepItsSenderShownSelected) {
    // A brush picker: the chosen item stays selected, the others are cleared.
    auto choose = [this](Ref* sender) {
        // Clears every item before selecting the sender; in the other order the sender would be
        // cleared too. The cast relies on the menu holding nothing but menu items.
        for (Node* n : menu->getChildren()) static_cast<MenuItem*>(n)->unselected();
        static_cast<MenuItem*>(sender)->selected();
    };
    first->setCallback(choose);
    second->setCallback(choose);
    tap(200, 100);
    // Checked after the release is over: the menu has to clear the held item before it runs the
    // callback, or the callback's selected() would be undone.
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(shownPicture(second), "frame-b.png");
    tap(100, 100);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
}

}  // namespace
