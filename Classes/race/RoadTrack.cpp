// The drawn track: tiles streamed four at a time (a ground picture cut out by
// the tile's mask, its surface on top), overlays and fuel cans at listed
// tiles, every coin of the track, and the themed props on the nearest
// parallax layer.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/AppManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "race/RoadScene.h"
#include "race/TrackData.h"

namespace {

// Tile numbers run up to this one. The last tile has no picture of its own and is drawn with the
// frames of tile 80.
constexpr int kLastTile = 81;
// Tiles and overlays are both children of worldLayer, so 8 against 25 is what puts an overlay in
// front of its tile. The fuel and coin values order children inside fuelsNode and coinsNode only.
constexpr int kTileZ = 8;
constexpr int kOverlayZ = 25;
constexpr int kFuelZ = 25;
constexpr int kCoinZ = 25;
constexpr int kNearestLayerTag = 41;

// Fills at most two %i places; a pattern with one place ignores b. The result is cut at 63
// characters, so longer names need a bigger buffer.
std::string format(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Tests the real tile number. A tile listed here also needs a frame named after it: tile 37 of
// track 1 looks for "line-1-37-1.png", and without that frame no overlay is added.
bool hasOverlay(int track, int tile) {
    switch (track) {
        case 1:
            return tile == 37 || tile == 38 || (tile >= 62 && tile <= 64);
        case 2:
            return (tile >= 35 && tile <= 38) || (tile >= 59 && tile <= 62);
        case 3:
        case 5:
            return tile >= 35 && tile <= 38;
        default:
            return false;
    }
}

// The fuel can's height factor over its tile's mask; 0 where there is no can.
double fuelFactor(int track, int tile) {
    struct Can {
        int tile;
        double f;
    };
    static constexpr Can kTrack1[] = {{4, 1.1}, {10, 1.1}, {20, 1.2}, {30, 1.0}, {48, 1.0}, {66, 1.0}};
    static constexpr Can kTrack2[] = {{4, 1.1},  {10, 1.1}, {20, 1.1}, {30, 1.1},
                                      {48, 1.1}, {64, 1.1}, {73, 1.1}};
    static constexpr Can kTrack3[] = {{4, 1.1}, {10, 1.1}, {20, 1.1}, {30, 1.1}, {48, 1.1}, {66, 1.1}};
    static constexpr Can kTrack4[] = {{4, 1.1}, {10, 0.9}, {20, 1.1}, {30, 1.1}, {48, 1.1}, {66, 0.8}};
    // Generic because the tables differ in length: each array arrives with its own size, which the
    // range loop needs.
    auto find = [tile](const auto& cans) {
        for (const Can& c : cans)
            if (c.tile == tile) return c.f;
        return 0.0;
    };
    switch (track) {
        case 1:
            return find(kTrack1);
        case 2:
            return find(kTrack2);
        case 3:
        // Track 5 is cut out with the masks of track 3, so the same heights fit both.
        case 5:
            return find(kTrack3);
        case 4:
            return find(kTrack4);
        default:
            return 0.0;
    }
}

// A prop's picture placed at a fraction of its parent's (unscaled) size.
eng::Sprite* prop(eng::Node* parent, const char* file, float fx, float fy, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    const eng::Size size = parent->getContentSize();
    sprite->setPosition(fx * size.width, fy * size.height);
    parent->addChild(sprite, z);
    return sprite;
}

void spin(eng::Node* node, float degrees, float seconds) {
    if (node) node->runAction(eng::RepeatForever::create(eng::RotateBy::create(seconds, degrees)));
}

}  // namespace

// Builds one tile per call, the one tileNum points at, then advances tileNum. Once tile 81 is
// built, further calls do nothing.
void RoadScene::addSpriteTrack() {
    if (tileNum > kLastTile) return;
    const int n = tileNum;
    const int frame = n == kLastTile ? 80 : n;
    // Track 5 borrows the masks and ground picture of track 3 but keeps its own surface frames,
    // named with trackNum.
    const int masks = trackNum == 5 ? 3 : trackNum;
    const float s = AppManager::getInstance()->assetScale;

    eng::Sprite* mask = eng::Sprite::createWithSpriteFrameName(format("line-%i-m-%i.png", masks, frame));
    // A blank sprite stands in for a missing frame, because the size reads and the clipping node
    // below need an object.
    if (!mask) mask = eng::Sprite::create();
    const float w = mask->getContentSize().width;
    const float h = mask->getContentSize().height;

    eng::Node* tile = eng::Node::create();
    // Tiles are drawn at double size, so they stand 2 * w apart: with w = 500, tile 1 is at x = 0
    // and tile 3 at x = 2000.
    tile->setPosition(std::trunc(2.0f * static_cast<float>(n - 1) * w), -800.0f * s);
    tile->setName("road");
    worldLayer->addChild(tile, kTileZ);

    eng::ClippingNode* clip = eng::ClippingNode::create(mask);
    // Half the mask's size brings its cut-out into line with the surface, which is anchored at the
    // tile's lower left corner.
    clip->setPosition(w / 2, h / 2);
    clip->setAlphaThreshold(0.0f);
    if (eng::Sprite* ground = eng::Sprite::create(format("line-%i-m-bg.png", masks))) clip->addChild(ground);
    tile->addChild(clip);

    if (eng::Sprite* surface =
            eng::Sprite::createWithSpriteFrameName(format("line-%i-%i.png", trackNum, frame))) {
        surface->setAnchorPoint(eng::Vec2(0, 0));
        surface->setPosition(0, 0);
        tile->addChild(surface);
    }
    // Doubles the ground and surface together. The overlay and the can aren't children of the
    // tile, so they apply the factor of 2 themselves.
    tile->setScale(2.0f);

    if (hasOverlay(trackNum, n)) {
        if (eng::Sprite* overlay =
                eng::Sprite::createWithSpriteFrameName(format("line-%i-%i-1.png", trackNum, n))) {
            overlay->setAnchorPoint(eng::Vec2(0, 0));
            overlay->setScale(2.0f);
            overlay->setPosition(2.0f * static_cast<float>(n - 1) * w,
                                 -0.008f * overlay->getContentSize().height - 800.0f * s);
            worldLayer->addChild(overlay, kOverlayZ);
        }
    }

    if (const double f = fuelFactor(trackNum, n); f > 0) {
        if (eng::Sprite* can = eng::Sprite::create("road-fuel.png")) {
            // h x f in double, rounded to float, then doubled.
            const float lifted = static_cast<float>(static_cast<double>(h) * f);
            can->setPosition(2.0f * static_cast<float>(n - 1) * w, 2.0f * lifted - 800.0f * s);
            // The tag follows the tile number: the can of tile 4 gets 504.
            fuelsNode->addChild(can, kFuelZ, n + 500);
        }
    }
    ++tileNum;
}

// Places the whole track's coins in one go, unlike the cans, which arrive with their tiles. Track
// 5 reuses the list of track 3, and a number outside 1 to 5 adds none.
void RoadScene::addCoins() {
    const int list = trackNum == 5 ? 3 : (trackNum >= 1 && trackNum <= 4 ? trackNum : 0);
    if (list == 0) return;
    const float s = AppManager::getInstance()->assetScale;
    for (const eng::Vec2& c : TrackData::load(list).coins) {
        eng::Sprite* coin = eng::Sprite::create("road-coin.png");
        if (!coin) continue;
        // Whole track units: the fraction is dropped, and the coin sits 40 below its listed height.
        coin->setPosition(2.0f * std::trunc(c.x) * s, 2.0f * std::trunc(c.y - 40.0f) * s);
        coinsNode->addChild(coin, kCoinZ);
    }
}

// Decorates only a sprite already tagged as the nearest layer; others are left as they are. The
// index picks among prop sets, so neighbouring sprites can differ.
void RoadScene::addAnimationItems(eng::Sprite* sprite, int index) {
    if (!sprite || sprite->getTag() != kNearestLayerTag) return;
    const AppManager* app = AppManager::getInstance();
    // Skeletons are drawn at 0.7 x assetScale on a sprite drawn at bgScale.
    auto skeleton = [&](const char* folder, const char* name, float fx, float fy) {
        const std::string base = std::string("road/") + folder + "/" + app->spineFolder + "/" + name;
        auto* anim = eng::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas",
                                                                app->assetScale / bgScale * 0.7f);
        if (!anim) return;
        anim->setAnimation(0, "animation", true);
        const eng::Size size = sprite->getContentSize();
        anim->setPosition(fx * size.width, fy * size.height);
        sprite->addChild(anim, 1);
    };

    if (trackNum == 1) {
        // Six sets repeat in turn, so index 8 looks like index 2.
        switch (index % 6) {
            case 0:
                spin(prop(prop(sprite, "desert-vetn-station-1.png", 0.6f, 0.7f), "desert-vetn-station-2.png",
                          0.71f, 0.988f),
                     110, 1);
                prop(sprite, "desert-cactus-bg.png", 0.15f, 0.7f);
                break;
            case 1:
                skeleton("giraffe", "giraffe", 0.38f, 0.84f);
                break;
            case 2:
                prop(sprite, "desert-cactus-bg.png", 0.17f, 0.65f);
                prop(sprite, "desert-cactus-bg.png", 0.8f, 0.58f);
                skeleton("hippo", "hippo", 0.5f, 0.73f);
                break;
            case 3:
                spin(prop(prop(sprite, "desert-vetn-station-1.png", 0.64f, 0.65f),
                          "desert-vetn-station-2.png", 0.71f, 0.988f),
                     130, 1);
                break;
            case 4:
                prop(sprite, "desert-old-car.png", 0.4f, 0.65f);
                prop(sprite, "desert-cactus-bg.png", 0.78f, 0.59f);
                break;
            default:
                skeleton("giraffe", "giraffe", 0.24f, 0.8f);
                prop(sprite, "desert-palm-big.png", 0.5f, 0.79f);
                break;
        }
    } else if (trackNum == 2 && levelNum == 2) {
        // The two tests are independent: index 0 and 6 get both skeletons, 2 only the rocket, 3
        // only the car, 1 and 5 neither.
        if (index % 2 == 0) skeleton("rocket", "rocket", 0.6f, 0.69f);
        if (index % 3 == 0) skeleton("space-car", "space-car", 0.13f, 0.59f);
    } else if (trackNum == 3 || trackNum == 5) {
        const char* prefix = trackNum == 3 ? "vilage-" : "vilage-5-";
        // Returns a temporary string, so its c_str() is good only within the call it is passed to
        // and mustn't be kept.
        auto name = [prefix](const char* rest) { return std::string(prefix) + rest; };
        eng::Sprite* body = prop(sprite, name("vent-vetr-body.png").c_str(), 0.273f, 0.875f);
        if (body) spin(prop(body, name("vent-vetr.png").c_str(), 0.397f, 0.659f), 110, 1.6f);
        prop(sprite, name("tree.png").c_str(), 0.122f, 0.789f);
        prop(sprite, name("telega.png").c_str(), 0.642f, 0.582f);
        prop(sprite, name("sheep.png").c_str(), 0.492f, 0.607f);
        prop(sprite, name("sheep-1.png").c_str(), 0.887f, 0.552f);
    } else if (trackNum == 4) {
        if (index % 2 != 0) {
            skeleton("morje", "skeleton", 0.265f, 0.8f);
            if (eng::Sprite* wigwam = prop(sprite, "winter-wigwam-1.png", 0.766f, 0.82f)) {
                if (eng::Sprite* top = prop(wigwam, "winter-wigwam-2.png", 0.712f, 0.941f)) {
                    // Moves the pivot to the top edge, a quarter of the way across, so the piece
                    // swings from there and that point lands on the position prop() set.
                    top->setAnchorPoint(eng::Vec2(0.25f, 1.0f));
                    // Drawn once per wigwam: the timings vary between wigwams but stay the same on
                    // each repeat.
                    const float r1 = static_cast<float>(eng::Random::random01());
                    const float r2 = static_cast<float>(eng::Random::random01());
                    const float r3 = static_cast<float>(eng::Random::random01());
                    const float r4 = static_cast<float>(eng::Random::random01());
                    auto swing = [](float seconds, float angle) {
                        return eng::EaseInOut::create(eng::RotateTo::create(seconds, angle), 2.0f);
                    };
                    // RotateTo takes absolute angles, so each repeat swings from 10 back to -50.
                    // r2 times two swings; with r1 = 0.2, r2 = 0.5, r3 = 0.1 and r4 = 0.7 a round
                    // lasts 7 seconds.
                    top->runAction(eng::RepeatForever::create(
                        eng::Sequence::create(swing(1 + r1, -50), swing(1 + r2, 15), swing(1 + r3, -30),
                                              swing(1 + r4, -10), swing(1 + r2, 10))));
                }
            }
        } else {
            // Anchored at its bottom centre, so the lower edge sits at 46% of the layer's height
            // and the picture rises from there.
            if (eng::Sprite* water = prop(sprite, "winter-water.png", 0.5f, 0.46f))
                water->setAnchorPoint({0.5f, 0.0f});
            prop(sprite, "winter-wheel.png", 0.932f, 0.65f);
            if (eng::Sprite* p = prop(sprite, "winter-pingv-1.png", 0.295f, 0.734f)) p->setScale(0.6f);
            if (eng::Sprite* p = prop(sprite, "winter-pingv-2.png", 0.355f, 0.789f)) p->setScale(0.6f);
        }
    } else if (trackNum == 2 && levelNum == 6) {
        eng::Sprite* body = prop(sprite, "vilage-6-vent-vetr-body.png", 0.273f, 0.955f);
        if (body) spin(prop(body, "vilage-6-vent-vetr.png", 0.182f, 0.666f), 110, 1.6f);
        prop(sprite, "vilage-6-tree.png", 0.0f, 0.819f);
        prop(sprite, "vilage-6-telega.png", 0.642f, 0.682f);
    }
}
