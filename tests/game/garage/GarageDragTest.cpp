// Building the car by hand: picking on the belt (tap, upward drag, sideways
// scroll), the item popup for locked parts, the snaps and misses of parts,
// the motor's car-box rule, body layers lifted and dropped, accessories on
// the hit image, and the single-touch rule.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "garage/CarParts.h"
#include "garage/ItemPopup.h"

using tq::test::GarageFixture;

namespace {

// Adds gestures in screen coordinates to the garage fixture. Distances are given as fractions of
// the visible width, so the tests do not depend on one screen size.
class GarageDragTest : public GarageFixture {
  protected:
    /// Shows station `station` at once (no drive) with its belt.
    void station(int s) {
        // Sets the tab directly and rebuilds the belt for it; the frame lets the scene update
        // before positions are read.
        garage->currentTab = s;
        garage->addItemsToScroll();
        frame();
    }
    eng::Node* item(size_t index) const {
        const auto& items = garage->beltScroll->getInnerContainer()->getChildren();
        // Null past the end lets a caller walk the belt until it runs out.
        return index < items.size() ? items[index] : nullptr;
    }
    /// The middle of a node on screen.
    static eng::Vec2 onScreen(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        // World conversion starts from the node's own lower left corner, so half the content size
        // is the middle whatever the anchor point.
        return node->convertToWorldSpace(eng::Vec2(0.5f * s.width, 0.5f * s.height));
    }
    float W() const { return garage->visibleSize.width; }
    /// Lifts belt item `index` up into a drag and lets its grow-in finish.
    eng::Node* pickUp(size_t index) {
        // The item must exist, since its position is read without a null check.
        const eng::Vec2 p = onScreen(item(index));
        down(p);
        // 0.03 of the width is beyond the drag threshold, which the first test places above 0.01
        // and no higher than 0.02.
        move(p + eng::Vec2(0, 0.03f * W()));
        frame(12);
        // Null when no drag began, as with a locked item, so callers check the result.
        return garage->draggedItem;
    }
    /// Moves the finger so that the dragged copy's middle is at `target`, and lets go.
    void dropCentreAt(eng::Vec2 target) {
        eng::Node* copy = garage->draggedItem;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(copy, nullptr);
        const eng::Rect box = copy->getBoundingBox();
        const eng::Vec2 centre(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height);
        // The copy's position follows the finger, but its middle may lie elsewhere, so the offset
        // between them is added to the target. With the position at (100, 50), the middle at (90,
        // 70) and a target of (300, 200), the finger goes to (310, 180).
        const eng::Vec2 finger = target + (copy->getPosition() - centre);
        move(finger);
        up(finger);
    }
    ItemPopup* popup() const {
        // Searches the garage's direct children by type, so a popup removed from its parent is no
        // longer found.
        for (eng::Node* child : garage->getChildren())
            if (auto* p = dynamic_cast<ItemPopup*>(child)) return p;
        return nullptr;
    }
    eng::Vec2 slotCentre(int tag) const {
        const eng::Node* slot = garage->car->getChildByTag(tag);
        const eng::Rect box = slot->getBoundingBox();
        // The bounding box is in the coordinates of the slot's parent, so the car converts it to
        // the screen, not the slot.
        return garage->car->convertToWorldSpace(
            eng::Vec2(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height));
    }
};

TEST_F(GarageDragTest, UpwardMovesPastTheThresholdDragAndSidewaysScrollsCancel) {
    ASSERT_NE(open(1), nullptr);
    station(1);
    const eng::Vec2 p = onScreen(item(1));
    down(p);
    move(p + eng::Vec2(0, 0.01f * W()));
    EXPECT_EQ(garage->draggedItem, nullptr);
    move(p + eng::Vec2(0, 0.02f * W()));
    ASSERT_NE(garage->draggedItem, nullptr);
    EXPECT_EQ(garage->draggedItem->getTag(), 5);
    EXPECT_EQ(garage->draggedItem->getName(), item(1)->getName());
    up(p + eng::Vec2(0, 0.02f * W()));
    frame(60);

    // Sideways by 0.05 W: still a pick, so an upward move drags.
    down(p);
    // Eight small steps imitate a sliding finger instead of one jump.
    for (int i = 1; i <= 8; ++i) move(p - eng::Vec2(0.05f * W() * i / 8, 0));
    frame();
    EXPECT_TRUE(garage::pickPending);
    up(p - eng::Vec2(0.05f * W(), 0));
    frame(90);

    // Sideways by 0.2 W: the belt scrolled away, nothing is dragged.
    station(1);
    down(p);
    for (int i = 1; i <= 16; ++i) move(p - eng::Vec2(0.2f * W() * i / 16, 0));
    frame();
    EXPECT_FALSE(garage::pickPending);
    // The upward part, 0.1 of the width, is far past the threshold, so a missing drag shows that
    // the pick was cancelled and not that the move was too short.
    move(p + eng::Vec2(-0.2f * W(), 0.1f * W()));
    EXPECT_EQ(garage->draggedItem, nullptr);
    up(p + eng::Vec2(-0.2f * W(), 0.1f * W()));
}

TEST_F(GarageDragTest, LockedItemsOpenTheItemPopupOnTapAndOnDrag) {
    ASSERT_NE(open(1), nullptr);
    station(1);
    size_t locked = 0;
    while (item(locked) && !item(locked)->getChildByName("priceTag")) ++locked;
    // Stops here if no item carries a price tag, before the null item is used.
    ASSERT_NE(item(locked), nullptr);
    eng::Node* tag = item(locked)->getChildByName("priceTag");

    const eng::Vec2 onTag = onScreen(tag);
    down(onTag);
    up(onTag);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(ItemPopup::itemType, ItemPopup::Wheel);
    // Removed so that the next popup found must come from the drag.
    popup()->removeFromParent();

    pickUp(locked);
    EXPECT_EQ(garage->draggedItem, nullptr);
    EXPECT_NE(popup(), nullptr);
    up(onScreen(item(locked)));
    popup()->removeFromParent();

    // A free item opens nothing; a bought one drags like a free one.
    down(onScreen(item(0)));
    up(onScreen(item(0)));
    EXPECT_EQ(popup(), nullptr);
    // The belt index is used as the catalogue index too, so the item bought is the one that was
    // refused above.
    const eng::ValueMap entry = car::entryAt(garage->wheels, locked);
    ASSERT_TRUE(Coins::purchaseItem(car::entryString(entry, "id"), car::entryInt(entry, "price")));
    // The test does not call station again after buying, so the drag has to work on the belt as it
    // stands.
    EXPECT_NE(pickUp(locked), nullptr);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(GarageDragTest, WheelsSnapWithinAThirteenthOfTheWidth) {
    ASSERT_NE(open(1), nullptr);
    station(1);
    eng::Node* rear = garage->car->getChildByTag(car::kRearWheelTag);
    const std::string before = rear->getName();
    const std::string dragged = item(2)->getName();
    // If both names were equal, a snap could not be told from a miss.
    ASSERT_NE(dragged, before);

    ASSERT_NE(pickUp(2), nullptr);
    // The two drops bracket the limit along the x axis: 0.14 of the width to the left misses, and
    // 0.12 lands.
    dropCentreAt(slotCentre(car::kRearWheelTag) - eng::Vec2(0.14f * W(), 0));
    seconds(1.0f);
    EXPECT_EQ(rear->getName(), before);  // fell away
    // Both wheels began with the same name, and a miss must leave the front one alone as well.
    EXPECT_EQ(garage->car->getChildByTag(car::kFrontWheelTag)->getName(), before);

    ASSERT_NE(pickUp(2), nullptr);
    dropCentreAt(slotCentre(car::kRearWheelTag) - eng::Vec2(0.12f * W(), 0));
    // Waits for the fitting animation to end; the cap's scale and the car's position are checked
    // at rest.
    seconds(1.2f);
    EXPECT_EQ(rear->getName(), dragged);
    EXPECT_EQ(rear->getOpacity(), 255);
    EXPECT_FLOAT_EQ(garage->car->getChildByTag(car::kRearCapTag)->getScale(), 1.0f);  // bolted back on
    EXPECT_EQ(garage->car->getPosition(), garage::carHomePosition);
}

TEST_F(GarageDragTest, MotorLandsWhenTheFingerIsOverTheCarAndSetsTheMotorNumber) {
    ASSERT_NE(open(1), nullptr);
    station(2);
    const eng::ValueMap entry = car::entryAt(garage->motors, 1);
    ASSERT_TRUE(Coins::purchaseItem(car::entryString(entry, "id"), car::entryInt(entry, "price")));
    // The belt is built again after the purchase, before the motor is picked up.
    station(2);
    ASSERT_NE(pickUp(1), nullptr);
    // Far from the motor holder (over the rear wheel), but inside the car's box.
    const eng::Vec2 finger = slotCentre(car::kRearWheelTag) + eng::Vec2(0, 40);
    move(finger);
    up(finger);
    seconds(1.0f);
    eng::Node* holder = garage->car->getChildByTag(car::kMotorHolderTag);
    EXPECT_EQ(holder->getName(), "motor-2.png");
    // The holder's name, this number and the skeleton's tag must all agree on 2, which is
    // catalogue index 1 counted from one.
    EXPECT_EQ(CarObject::getInstance()->motorNum, 2);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren().front()->getTag(), 2);
    EXPECT_EQ(holder->getOpacity(), 0);
    EXPECT_EQ(garage->car->getChildByTag(1)->getOpacity(), 255);  // faded back
}

TEST_F(GarageDragTest, BodyPiecesLandOnlyOnTheirOwnLayer) {
    ASSERT_NE(open(1), nullptr);
    station(0);
    // Body 3 (third in the catalogue), its layer-2 piece: belt child 3 x 2 + 1.
    eng::Node* piece = item(7);
    // The belt tag joins body and layer: 32 is body 3, layer 2. The dragged copy keeps just the
    // layer, so its tag is 2.
    ASSERT_EQ(piece->getTag(), 32);
    eng::Node* layer1 = garage->car->getChildByTag(1);
    eng::Node* layer2 = garage->car->getChildByTag(2);
    const std::string before1 = layer1->getName();

    ASSERT_NE(pickUp(7), nullptr);
    EXPECT_EQ(garage->draggedItem->getTag(), 2);
    dropCentreAt(slotCentre(2) + eng::Vec2(0, -0.2f * W()));  // over layer 1, far from layer 2
    seconds(1.0f);
    EXPECT_EQ(layer1->getName(), before1);
    // Hero 1 starts with body 2, so a miss leaves that body's piece in place.
    EXPECT_EQ(layer2->getName(), car::bodyFrameName(2, 2));

    ASSERT_NE(pickUp(7), nullptr);
    dropCentreAt(slotCentre(2));
    seconds(1.0f);
    EXPECT_EQ(layer2->getName(), car::bodyFrameName(3, 2));
    EXPECT_EQ(layer2->getColor(), GarageScene::getCarColor(3));
    // Name, tint and shade have to change together, or the layer would mix two bodies.
    EXPECT_EQ(layer2->getChildByTag(car::kShadeTag)->getName(), car::shadeFrameName(3, 2));
    EXPECT_EQ(layer1->getName(), before1);
}

TEST_F(GarageDragTest, LiftingABodyLayerTakesItsAccessoriesAndDroppingItBackRestoresIt) {
    ASSERT_NE(open(1), nullptr);
    station(0);
    eng::Node* layer1 = garage->car->getChildByTag(1);
    // Accessories lying on layer 1 are children of this separate node, not of the layer, so
    // lifting the layer has to empty it explicitly.
    eng::Node* container = garage->car->getChildByTag(31);
    eng::Sprite* pipe = eng::Sprite::createWithSpriteFrameName("pipe-1.png");
    pipe->setName("pipe-1.png");
    container->addChild(pipe);

    // A touch on the body's lowest layer, where its hit picture is opaque.
    eng::Image hit;
    // The hit picture's file name is the layer's frame name with "a-" in front.
    ASSERT_TRUE(hit.initWithFile("a-" + static_cast<eng::Sprite*>(layer1)->getFrameName()));
    eng::Vec2 onBody;
    bool found = false;
    // Image rows count down from the top while node coordinates count up from the bottom, hence
    // the flip. In a picture 300 high the scan starts at row 280, which is local y 20, and the 0.7
    // limit keeps it below row 210.
    for (int y = hit.getHeight() - 20; y > 0 && !found; y -= 8)
        for (int x = hit.getWidth() / 3; x < hit.getWidth() / 2 && !found; x += 8)
            if (hit.getPixel(x, y).a > 0 && y > hit.getHeight() * 0.7f) {
                onBody = layer1->convertToWorldSpace(eng::Vec2(float(x), float(hit.getHeight() - y)));
                found = true;
            }
    ASSERT_TRUE(found);
    down(onBody);
    ASSERT_NE(garage->draggedItem, nullptr);
    EXPECT_EQ(garage->draggedItem->getTag(), 1);
    // The layer is hidden rather than removed, so its slot can still be measured for the drop.
    EXPECT_FALSE(layer1->isVisible());
    EXPECT_EQ(container->getChildrenCount(), 0u);
    dropCentreAt(slotCentre(1));
    seconds(1.0f);
    EXPECT_TRUE(layer1->isVisible());
    EXPECT_EQ(layer1->getName(), car::bodyFrameName(2, 1));
    // Canvases count from 0 and layers from 1, so index 0 goes with layer 1.
    EXPECT_TRUE(garage->paintCanvases[0]->isVisible());
}

TEST_F(GarageDragTest, AccessoriesStickOnlyWhereTheBodyIsOpaque) {
    ASSERT_NE(open(1), nullptr);
    station(4);
    auto* layer1 = dynamic_cast<eng::Sprite*>(garage->car->getChildByTag(1));
    eng::Node* band1 = garage->car->getChildByTag(31);
    eng::Image hit;
    ASSERT_TRUE(hit.initWithFile("a-" + layer1->getFrameName()));
    // An opaque and a clear point of layer 1 inside its container's band.
    eng::Vec2 opaque, clear;
    bool haveOpaque = false, haveClear = false;
    const eng::Rect band = band1->getBoundingBox();
    for (int y = 4; y < hit.getHeight(); y += 6)
        for (int x = 4; x < hit.getWidth(); x += 6) {
            // The halves aim at the middle of a pixel: in a picture 200 high, row 4 covers local y
            // 195 to 196 and gives 195.5.
            const eng::Vec2 local(float(x) + 0.5f, float(hit.getHeight() - y) - 0.5f);
            if (!band.containsPoint(local)) continue;
            const bool solid = hit.getPixel(x, y).a > 0;
            // Keeps the first point of each kind; the comma puts the assignment and its flag under
            // the one condition.
            if (solid && !haveOpaque) opaque = layer1->convertToWorldSpace(local), haveOpaque = true;
            if (!solid && !haveClear) clear = layer1->convertToWorldSpace(local), haveClear = true;
        }
    ASSERT_TRUE(haveOpaque && haveClear);

    ASSERT_NE(pickUp(0), nullptr);
    // The finger itself goes to the chosen point, since the two points may lie close together and
    // the opacity test depends on the exact pixel.
    move(clear);
    up(clear);
    seconds(1.0f);
    EXPECT_EQ(band1->getChildrenCount(), 0u);

    ASSERT_NE(pickUp(0), nullptr);
    move(opaque);
    up(opaque);
    // No frame runs in between, so the accessory must be attached while the touch end is being
    // handled.
    ASSERT_EQ(band1->getChildrenCount(), 1u);
    eng::Node* placed = band1->getChildren().front();
    EXPECT_EQ(placed->getName(), "pipe-1.png");
    EXPECT_EQ(placed->getTag(), 0);
    // Long enough for the puff to appear, yet short enough to find it before it is gone.
    seconds(0.3f);
    EXPECT_NE(placed->getChildByTag(car::kSmokeTag), nullptr);  // the landing puff
}

TEST_F(GarageDragTest, ASecondFingerChangesNothing) {
    ASSERT_NE(open(1), nullptr);
    station(1);
    eng::Node* first = pickUp(1);
    ASSERT_NE(first, nullptr);
    // A second dragged copy or a popup would raise this count.
    const size_t children = garage->getChildrenCount();
    const eng::Vec2 other = onScreen(item(3));
    down(other, 2);
    // The same upward move from the first finger would have lifted item 3.
    move(other + eng::Vec2(0, 0.05f * W()), 2);
    EXPECT_EQ(garage->draggedItem, first);
    EXPECT_EQ(garage->getChildrenCount(), children);
    up(other, 2);
    EXPECT_EQ(garage->draggedItem, first);  // only the first finger's end drops it
}

}  // namespace
