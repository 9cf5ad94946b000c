// The parts belt along the bottom of the garage: the current station's
// catalogue as items standing on shadows, a price tag under every item still
// to be bought, gears that turn as the belt scrolls.
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"

namespace {
constexpr const char* kTag = "garage";
// Tags among the belt's own children. buildBelt hands them out by index and onBeltScrolled finds
// the gears by them, so the loop count there must match this array.
constexpr int kGearTags[5] = {10, 11, 12, 13, 14};
// beltItemAt looks the tag up by this same text, so a change here must be made there too, or
// touches on price tags stop counting.
constexpr const char* kPriceTagName = "priceTag";

enum class Kind { Body, Wheel, Motor, Accessory };

// Layout of one accessory on the belt. Fractions are turned into positions in addItemsToScroll:
// yOfRow by the row height L, and the x values by the item's unscaled width.
struct ItemLook {
    float scale;
    eng::Vec2 anchor;
    float yOfRow;  // fraction of the row height L
    const char* shadowFile;
    float shadowScale;
    eng::Vec2 shadowAnchor;
    eng::Vec2 shadowAt;  // fractions of (item width, shadow height)
    eng::Vec2 priceAnchor;
    float priceX;  // fraction of the item width
};

// Accessories: the default row, and the three types that change it.
ItemLook accessoryLook(const std::string& type, const std::string& id) {
    // A type not named below keeps this look, and each branch overrides just the fields that
    // differ. A pipe, for example, changes scale, anchor and row height but keeps the default
    // shadow and price position.
    ItemLook look{0.9f,         {0.9f, 0.05f}, 0.42f, "garage/shad-motor.png", 0.75f, {0.5f, 0.5f},
                  {0.5f, 0.2f}, {0.5f, 1.1f},  0.5f};
    if (type == "pipe") {
        look.scale = 0.7f;
        look.anchor = {0.85f, 0.08f};
        look.yOfRow = 0.445f;
    } else if (type == "siren") {
        look.scale = 1.0f;
        look.anchor = {0.4f, 0.05f};
        look.shadowAnchor = {0.6f, 0.55f};
        look.shadowScale = 0.7f;
        if (id == "siren1" || id == "siren2") look.shadowAt = {0.48f, 0.2f};
        look.priceAnchor = {0.62f, 1.1f};
    } else if (type == "air") {
        look.scale = 0.7f;
        look.anchor = {0.7f, 0.05f};
        look.shadowAnchor = {0.5f, 0.5f};
        look.shadowScale = 1.0f;
        look.shadowAt = {0.7f, 0.2f};
        look.priceX = 0.7f;
    }
    return look;
}

bool hasFrame(const std::string& name) {
    return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}

eng::Sprite* priceTag(int price, eng::Vec2 anchor, eng::Vec2 at, float itemScale, bool motorStation) {
    eng::Sprite* tag = eng::Sprite::create("garage/garage-price-bg.png");
    tag->setName(kPriceTagName);
    tag->setAnchorPoint(anchor);
    tag->setPosition(at);
    // The tag is a child of a scaled item, so the inverse scale cancels the item's: on a body
    // piece at 0.4 the tag gets 2.5, and 0.4 x 2.5 = 1. Price plates thus come out equally large
    // at each station. A scale of 0 is skipped to avoid dividing by it.
    if (itemScale != 0) tag->setScale(1.0f / itemScale);
    const eng::Size size = tag->getContentSize();
    char text[16];
    std::snprintf(text, sizeof text, "%i", price);
    const std::string label(text);
    // The label is anchored at its left edge, so x is where the digits begin. Three digits start
    // further right (250 at 0.36 of the plate's width), five digits on the motor station further
    // left (0.295), and other lengths at 0.32.
    float x = 0.32f;
    if (label.size() == 3) x = 0.36f;
    if (motorStation && label.size() == 5) x = 0.295f;
    eng::Label* l = eng::Label::createWithSystemFont(label, "HelveticaNeue-Bold", 0.55f * size.height);
    l->setHorizontalAlignment(eng::TextHAlignment::Left);
    l->setTextColor(eng::Color4B(255, 252, 87, 255));
    l->enableShadow(eng::Color4B::BLACK, eng::Size(2, -2));
    l->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    l->setPosition(x * size.width, 0.57f * size.height);
    tag->addChild(l);
    return tag;
}
}  // namespace

// Must run before addItemsToScroll, which returns at once without a scroll view, and before
// touches arrive, since the touch handlers use beltScroll and beltNode unchecked.
void GarageScene::buildBelt() {
    const float W = visibleSize.width, H = visibleSize.height;
    beltNode = eng::Sprite::create("garage/garage-lenta-bg.png");
    beltNode->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    beltNode->setPosition(0.5f * W, 0.3f * beltNode->getContentSize().height);
    addChild(beltNode, 8);
    const float B = beltNode->getContentSize().width;
    for (int j = 0; j < 5; ++j) {
        eng::Sprite* gear = eng::Sprite::createWithSpriteFrameName("garage-lenta-det.png");
        // The five gears stand at 0.2, 0.35, 0.5, 0.65 and 0.8 of the belt's width, evenly about
        // its middle.
        gear->setPosition(0.2f * B + j * 0.15f * B, 0.205f * beltNode->getContentSize().height);
        gear->setTag(kGearTags[j]);
        beltNode->addChild(gear);
    }
    eng::Sprite* left = eng::Sprite::create("garage/garage-lenta-left.png");
    eng::Sprite* right = eng::Sprite::create("garage/garage-lenta-right.png");
    left->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    right->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    // The end pieces are placed by screen position, 3 and 97 percent of the visible width, then
    // converted, because the belt picture may have another width than the screen. The belt has to
    // be positioned and added before this, as the conversion uses its transform.
    left->setPosition(beltNode->convertToNodeSpace(eng::Vec2(0.03f * W, 0.015f * H)));
    right->setPosition(beltNode->convertToNodeSpace(eng::Vec2(0.97f * W, 0.015f * H)));
    // Depth 2 puts the end pieces above the scroll view at depth 1, so items slide behind them.
    beltNode->addChild(left, 2);
    beltNode->addChild(right, 2);

    // beltSize is also the smallest inner size that addItemsToScroll sets later.
    beltSize = eng::Size(W, 1.2f * right->getContentSize().height);
    beltScroll = eng::ScrollView::create();
    beltScroll->setContentSize(beltSize);
    beltScroll->setBounceEnabled(true);
    beltScroll->setDirection(eng::ScrollView::Direction::HORIZONTAL);
    // The scene has to see touches that land on the belt as well: its own onTouchBegan picks the
    // item there, while the view does the scrolling.
    beltScroll->setSwallowTouches(false);
    beltScroll->addEventListener(
        [this](eng::Ref*, eng::ScrollView::EventType type) { onBeltScrolled(type); });
    // Puts the view's origin at the lower left corner of the screen, wherever the belt picture
    // itself begins.
    beltScroll->setPosition(beltNode->convertToNodeSpace(eng::Vec2::ZERO));
    beltScroll->setName("scroll");
    beltNode->addChild(beltScroll, 1);
}

void GarageScene::onBeltScrolled(eng::ScrollView::EventType type) {
    if (type == eng::ScrollView::EventType::SCROLLING_BEGAN) {
        garage::scrollStart = beltScroll->getInnerContainerPosition();
    } else if (type == eng::ScrollView::EventType::CONTAINER_MOVED) {
        const eng::Vec2 at = beltScroll->getInnerContainerPosition();
        // One point of scrolling turns the gears by one degree. Truncation gives whole degrees: a
        // container at x = -37.6 sets -37.
        const float degrees = std::trunc(at.x);
        for (int tag : kGearTags)
            if (eng::Node* gear = beltNode->getChildByTag(tag)) gear->setRotation(degrees);
        // A swipe along the belt stops being a pick once the container has moved over 9 percent of
        // the visible width, 90 points on a width of 1000. After that the touch can neither start
        // a drag nor open the popup.
        if (garage::pickPending && at.distance(garage::scrollStart) > 0.09f * visibleSize.width)
            garage::pickPending = false;
    }
}

// Rebuilds the belt for the current station. The order of the children matters: beltItemAt returns
// a child index, which onTouchBegan turns into a catalogue index, so each entry adds one child, or
// three on the body station, even when a frame is absent.
void GarageScene::addItemsToScroll() {
    if (!beltScroll) return;
    beltScroll->removeAllChildren();
    beltScroll->jumpToLeft();
    const float B = beltNode->getContentSize().width;
    // The row height is derived from the belt's width: a belt 1000 wide gives L = 131.25, and an
    // item at 0.42 L stands about 55 points up.
    const float L = 0.13125f * B;
    const eng::ValueVector* catalogue = catalogueOf(currentTab);
    float contentWidth = 0.08f * B;
    float rightEdge = 0.0f;
    bool any = false;

    // An item whose frame is missing keeps its place as an empty node, so the
    // belt's child order still matches the catalogue.
    auto missing = [this](const std::string& frame) {
        ENG_LOGW(kTag, "belt item frame '%s' is not in the sprite sheets; left off the belt", frame.c_str());
        eng::Node* gap = eng::Node::create();
        gap->setVisible(false);
        beltScroll->addChild(gap);
    };
    // The item itself is transparent and a child picture shows the part. That lets the shadow at
    // depth 2 lie under the picture at depth 3, with the price at 4; children of a visible item
    // would be drawn over it. The item still carries the frame, because dragging and hit tests
    // read its frame name.
    auto makeItem = [](const std::string& frame, int tag, float scale, eng::Vec2 anchor) {
        eng::Sprite* item = eng::Sprite::createWithSpriteFrameName(frame);
        item->setName(frame);
        item->setTag(tag);
        item->setScale(scale);
        item->setAnchorPoint(anchor);
        item->setOpacity(0);
        eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
        const eng::Size size = item->getContentSize();
        picture->setPosition(0.5f * size.width, 0.5f * size.height);
        item->addChild(picture, 3);
        return std::make_pair(item, picture);
    };
    auto addShadow = [](eng::Sprite* item, const char* file, eng::Vec2 anchor, float scaleX, float scaleY,
                        eng::Vec2 at) {
        eng::Sprite* shadow = eng::Sprite::create(file);
        shadow->setAnchorPoint(anchor);
        shadow->setScale(scaleX, scaleY);
        // x is a fraction of the item's width, but y is a fraction of the shadow's own height.
        shadow->setPosition(at.x * item->getContentSize().width, at.y * shadow->getContentSize().height);
        item->addChild(shadow, 2);
    };

    if (catalogue) {
        float running = 0.08f * B;  // accessories
        for (size_t k = 0; k < catalogue->size(); ++k) {
            const eng::ValueMap& entry = car::entryAt(*catalogue, k);
            const bool locked = car::isLocked(entry);
            const int price = car::entryInt(entry, "price");
            if (currentTab == 0) {
                const int body = car::entryInt(entry, "spriteNum");
                const eng::Color3B colour = getCarColor(body);
                // Layers run from 3 down to 1, so layer 3 stands leftmost of its body's three
                // pieces.
                for (int layer = 3; layer >= 1; --layer) {
                    const std::string frame = car::bodyFrameName(body, layer);
                    if (!hasFrame(frame)) {
                        missing(frame);
                        continue;
                    }
                    // The slot number counts from 1 across all bodies: for k = 1, layer 3 gets 3 +
                    // 0 + 1 = 4 and layer 1 gets 3 + 2 + 1 = 6.
                    const int n = static_cast<int>(3 * k) + (3 - layer) + 1;
                    // The tag holds body and layer, so body 7, layer 2 is 72. startDrag keeps the
                    // last digit as the slot on the car.
                    auto [item, picture] = makeItem(frame, body * 10 + layer, 0.4f, {0.5f, 0.0f});
                    const float w = item->getContentSize().width;
                    float x = n * 0.11f * B;
                    // The two outer pieces move towards the middle one, which draws the three
                    // together as one body.
                    if (layer == 3) x += 0.08f * w;
                    if (layer == 1) x -= 0.08f * w;
                    item->setPosition(x, 0.36f * L);
                    item->setColor(colour);
                    // startDrag finds the picture by this tag, and then the shade by the same
                    // number one level further down.
                    picture->setTag(2);
                    picture->setColor(colour);
                    const std::string shadeFrame = car::shadeFrameName(body, layer);
                    if (hasFrame(shadeFrame)) {
                        eng::Sprite* shade = eng::Sprite::createWithSpriteFrameName(shadeFrame);
                        shade->setName(shadeFrame);
                        shade->setTag(2);
                        shade->setPosition(0.5f * picture->getContentSize().width,
                                           0.5f * picture->getContentSize().height);
                        picture->addChild(shade);
                    }
                    const eng::Vec2 shadowAnchor = layer == 3   ? eng::Vec2(0.95f, 0)
                                                   : layer == 2 ? eng::Vec2(0.5f, 0)
                                                                : eng::Vec2(0.05f, 0);
                    const float shadowX = layer == 3 ? 1.0f : layer == 2 ? 0.5f : 0.0f;
                    addShadow(item, "garage/shad-kuzov.png", shadowAnchor, 1.0f, 1.5f, {shadowX, 0.6f});
                    // A body is bought as a whole, so only its middle piece carries the price.
                    if (layer == 2 && locked)
                        item->addChild(priceTag(price, {0.5f, 1.0f}, {0.5f * w, 0}, 0.4f, false), 4);
                    beltScroll->addChild(item);
                    rightEdge = x + 1.2f * w;
                    any = true;
                }
                continue;
            }
            const std::string frame = car::entryString(entry, "sprite");
            if (!hasFrame(frame)) {
                missing(frame);
                continue;
            }
            if (currentTab == 1) {
                auto [item, picture] =
                    makeItem(frame, (static_cast<int>(k) + 1) * 10 + 5, 0.8f, {0.5f, 0.0f});
                const float w = item->getContentSize().width;
                item->setPosition((k + 1) * 1.3f * w, 0.42f * L);
                picture->setName("subItem");
                addShadow(item, "garage/shad-tyres.png", {0.5f, 0.5f}, 1.1f, 1.1f, {0.5f, 0.14f});
                if (locked) item->addChild(priceTag(price, {0.5f, 1.1f}, {0.5f * w, 0}, 0.8f, false), 4);
                beltScroll->addChild(item);
                rightEdge = item->getPositionX() + 1.6f * w;
            } else if (currentTab == 2) {
                // Motor tags start at 61, and landPart subtracts 60 to get the motor number. The
                // catalogue's order therefore has to follow the motor numbers: entry 0 is motor 1.
                auto [item, picture] = makeItem(frame, 61 + static_cast<int>(k), 0.7f, {0.5f, 0.0f});
                const float w = item->getContentSize().width;
                item->setPosition((k + 1) * 1.1f * w, 0.42f * L);
                addShadow(item, "garage/shad-motor.png", {0.5f, 0.5f}, 1.42f, 1.42f, {0.5f, 0.22f});
                if (locked) item->addChild(priceTag(price, {0.5f, 1.1f}, {0.5f * w, 0}, 0.7f, true), 4);
                beltScroll->addChild(item);
                rightEdge = item->getPositionX() + 1.3f * w;
            } else {
                const ItemLook look =
                    accessoryLook(car::entryString(entry, "type"), car::entryString(entry, "id"));
                // Accessory tags are plain indices from 0, which is why "nothing touched" is -1
                // and not 0.
                auto [item, picture] = makeItem(frame, static_cast<int>(k), look.scale, look.anchor);
                const float w = item->getContentSize().width;
                // This sprite is made just to measure the price plate and is not added to the
                // belt.
                const float P = eng::Sprite::create("garage/garage-price-bg.png")->getContentSize().width;
                const float x = running + P;
                item->setPosition(x, look.yOfRow * L);
                // Spacing follows the plate's width P, not the item's, so neighbours stand 1.5 P
                // apart. With B = 1000 and P = 100 the first x is 180 and running becomes 230, so
                // the next x is 330.
                running = x + 0.5f * P;
                addShadow(item, look.shadowFile, look.shadowAnchor, look.shadowScale, look.shadowScale,
                          look.shadowAt);
                if (locked)
                    item->addChild(priceTag(price, look.priceAnchor, {look.priceX * w, 0}, look.scale, false),
                                   4);
                beltScroll->addChild(item);
                rightEdge = running;
            }
            any = true;
        }
    }
    if (any) contentWidth = rightEdge + 0.08f * B;
    // The inner container is at least as wide as the view. With no item on the belt, contentWidth
    // stays at 0.08 B and the view's width is normally the larger.
    beltScroll->setInnerContainerSize(eng::Size(std::max(contentWidth, beltSize.width), beltSize.height));
}
