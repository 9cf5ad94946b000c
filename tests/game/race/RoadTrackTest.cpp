// The drawn track: the tile tree and its frames, overlays and fuel cans at
// the listed tiles, coins at whole track units, the props per running index,
// and masks whose upper edge is the physical ground within a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "RaceFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "race/TrackData.h"

using namespace race_test;

namespace {

// Surfaces come in four sheets under the track's own number, masks in nine. Track 5 borrows the
// masks of track 3, so its mask frames are named line-3-m-N.
void loadSheets(int track) {
    auto& cache = eng::SpriteFrameCache::getInstance();
    const int masks = track == 5 ? 3 : track;
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(cache.addSpriteFramesWithFile("lineTex-" + std::to_string(track) + "-" +
                                                  std::to_string(k) + ".plist"));
    for (int k = 1; k <= 9; ++k)
        ASSERT_TRUE(cache.addSpriteFramesWithFile("lineTex-" + std::to_string(masks) + "-m-" +
                                                  std::to_string(k) + ".plist"));
}

// The sheets go into the shared frame cache before a test builds tiles or looks up frames by name.
eng::RefPtr<RoadScene> trackRace(int track, int level = 1) {
    auto race = makeRace(track, level, false);
    loadSheets(track);
    return race;
}

// The world layer also holds overlays and the fuel and coin containers, so tiles are picked by
// name. The pointers are borrowed from the race and must not outlive it.
std::vector<eng::Node*> tiles(RoadScene& race) {
    std::vector<eng::Node*> out;
    for (eng::Node* child : race.worldLayer->getChildren())
        if (child->getName() == "road") out.push_back(child);
    return out;
}

eng::SpriteFrame* frame(const std::string& name) {
    return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

}  // namespace

TEST(RoadTrack, TileIsAClippedGroundPictureUnderItsSurface) {
    useDevice(kAndroid);
    auto race = trackRace(1);
    for (int i = 0; i < 4; ++i) race->addSpriteTrack();
    // The counter names the next tile to build: four calls starting from 1 leave it at 5.
    EXPECT_EQ(tileNum, 5);
    const std::vector<eng::Node*> built = tiles(*race);
    ASSERT_EQ(built.size(), 4u);
    const float s = AppManager::getInstance()->assetScale;
    for (int n = 1; n <= 4; ++n) {
        eng::Node* tile = built[n - 1];
        const eng::Size mask = frame("line-1-m-" + std::to_string(n) + ".png")->getOriginalSize();
        EXPECT_FLOAT_EQ(mask.width, 1000 * s);
        EXPECT_EQ(tile->getLocalZOrder(), 8);
        EXPECT_FLOAT_EQ(tile->getScaleX(), 2.0f);
        // The tile is drawn at twice its mask's width, so its neighbour starts two mask widths on.
        // With a 500 wide mask at scale 0.5, tile 3 sits at x = 2 * 2 * 500 = 2000 and y = -400.
        EXPECT_EQ(tile->getPosition(), eng::Vec2(std::trunc(2.0f * (n - 1) * mask.width), -800 * s));
        // Guards the two lookups by index below: the clipped ground is child 0, the surface child
        // 1.
        ASSERT_EQ(tile->getChildrenCount(), 2u);
        auto* clip = dynamic_cast<eng::ClippingNode*>(tile->getChildren()[0]);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->getPosition(), eng::Vec2(mask.width / 2, mask.height / 2));
        auto* surface = dynamic_cast<eng::Sprite*>(tile->getChildren()[1]);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->getSpriteFrame(), frame("line-1-" + std::to_string(n) + ".png"));
        EXPECT_EQ(surface->getAnchorPoint(), eng::Vec2(0, 0));
    }
}

TEST(RoadTrack, TileEightyOneReusesFrameEightyAndNothingComesAfter) {
    useDevice(kAndroid);
    auto race = trackRace(1);
    // Writing the counter jumps straight to the last tile without building the 80 before it.
    tileNum = 81;
    race->addSpriteTrack();
    auto* surface = dynamic_cast<eng::Sprite*>(tiles(*race).back()->getChildren()[1]);
    EXPECT_EQ(surface->getSpriteFrame(), frame("line-1-80.png"));
    EXPECT_EQ(tileNum, 82);
    // At 82 the call must add no tile and leave the counter where it is.
    race->addSpriteTrack();
    EXPECT_EQ(tileNum, 82);
    EXPECT_EQ(tiles(*race).size(), 1u);
}

TEST(RoadTrack, TrackFiveDrawsTrackThreesMasksWithItsOwnSurfacesOverlaysAndCans) {
    useDevice(kIPad);
    auto race = trackRace(5, 5);
    // Tile 10 carries a fuel can and tile 36 an overlay, so these two builds cover both.
    for (int n : {10, 36}) {
        tileNum = n;
        race->addSpriteTrack();
    }
    const std::vector<eng::Node*> built = tiles(*race);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(built[0]->getChildren()[1])->getSpriteFrame(),
              frame("line-5-10.png"));
    const float h = frame("line-3-m-10.png")->getOriginalSize().height;
    // A can's tag is 500 plus its tile number.
    eng::Node* can = race->fuelsNode->getChildByTag(510);
    ASSERT_NE(can, nullptr);
    // The height factor here is 1.1, multiplied in double and then narrowed to float. A mask 500
    // high would put the can at 2 * 550 - 800 = 300.
    EXPECT_FLOAT_EQ(can->getPosition().y, 2.0f * float(double(h) * 1.1) - 800);
    bool overlay = false;
    // Overlays are children of the world layer, not of their tile, so the search goes by sprite
    // frame.
    for (eng::Node* child : race->worldLayer->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child);
            sprite && sprite->getSpriteFrame() == frame("line-5-36-1.png")) {
            overlay = true;
            EXPECT_EQ(sprite->getLocalZOrder(), 25);
        }
    EXPECT_TRUE(overlay);
}

TEST(RoadTrack, FuelCansAndOverlaysAtTheListedTiles) {
    struct Case {
        int track;
        std::vector<int> cans;
        int overlays;
    };
    const Case cases[] = {{1, {504, 510, 520, 530, 548, 566}, 5},
                          {2, {504, 510, 520, 530, 548, 564, 573}, 8},
                          {3, {504, 510, 520, 530, 548, 566}, 4},
                          {4, {504, 510, 520, 530, 548, 566}, 0}};
    useDevice(kAndroid);
    for (const Case& c : cases) {
        auto race = trackRace(c.track);
        // 81 calls build the whole track. This relies on each new race starting the counter at 1
        // again.
        for (int n = 1; n <= 81; ++n) race->addSpriteTrack();
        std::vector<int> tags;
        for (eng::Node* can : race->fuelsNode->getChildren()) tags.push_back(can->getTag());
        // The whole list is compared, so a missing, doubled or reordered can fails as well.
        EXPECT_EQ(tags, c.cans) << "track " << c.track;
        int overlays = 0;
        // Whatever is neither a tile nor one of the two containers counts as an overlay.
        for (eng::Node* child : race->worldLayer->getChildren())
            if (child->getName() != "road" && child != race->fuelsNode && child != race->coinsNode)
                ++overlays;
        EXPECT_EQ(overlays, c.overlays) << "track " << c.track;
    }
    // Track 1's can on tile 30 has f 1.0: exactly twice the mask's height, less the tile's depth.
    auto race = trackRace(1);
    tileNum = 30;
    race->addSpriteTrack();
    const float h = frame("line-1-m-30.png")->getOriginalSize().height;
    const float w = frame("line-1-m-30.png")->getOriginalSize().width;
    // With a 500 wide mask, x is 2 * 29 * 500 = 29000, the left edge of tile 30.
    EXPECT_EQ(race->fuelsNode->getChildByTag(530)->getPosition(), eng::Vec2(2 * 29 * w, 2 * h - 800 * 0.5f));
}

TEST(RoadTrack, CoinsSitAtWholeTrackUnitsFortyBelowTheirListedHeight) {
    useDevice(kAndroid);
    struct Case {
        int track;
        size_t coins;
    };
    // Track 5 has as many coins as track 3, and the unlisted track 7 must give an empty node.
    for (const Case& c : {Case{1, 75}, Case{2, 73}, Case{3, 74}, Case{4, 73}, Case{5, 74}, Case{7, 0}}) {
        auto race = makeRace(c.track, 1, false);
        race->addCoins();
        EXPECT_EQ(race->coinsNode->getChildrenCount(), c.coins) << "track " << c.track;
        for (eng::Node* coin : race->coinsNode->getChildren()) {
            EXPECT_EQ(coin->getTag(), eng::Node::INVALID_TAG);
            EXPECT_EQ(coin->getLocalZOrder(), 25);
        }
    }
    auto race = makeRace(1, 1, false);
    race->addCoins();
    // (3323.1335, 275.5584) is drawn at (6646 s, 470 s).
    EXPECT_EQ(race->coinsNode->getChildren()[1]->getPosition(), eng::Vec2(6646 * 0.5f, 470 * 0.5f));
}

TEST(RoadTrack, PropsFollowTheRunningIndexOnTheNearestLayerOnly) {
    useDevice(kAndroid);
    // Counts only direct children that are skeletons, and checks the z-order of each on the way.
    // Plain sprites such as the station are left out.
    auto skeletons = [](eng::Node* sprite) {
        int n = 0;
        for (eng::Node* child : sprite->getChildren())
            if (dynamic_cast<eng::SkeletonAnimation*>(child)) {
                ++n;
                EXPECT_EQ(child->getLocalZOrder(), 1);
            }
        return n;
    };
    // Dresses a bare sprite of fixed size, so no sheets are needed. The tag decides whether props
    // are added: 41 gets them, 31 does not.
    auto dressed = [](RoadScene& race, int index, int tag = 41) {
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setContentSize(eng::Size(1000, 500));
        sprite->setTag(tag);
        race.addAnimationItems(sprite, index);
        return sprite;
    };
    // Track 2, level 2: the rocket on even indices, the space car on multiples of three.
    auto space = makeRace(2, 2, false);
    // Index 0 and 6 are both even and multiples of three, so they get two props; 2 and 4 get the
    // rocket alone, 3 the space car alone, and 1 and 5 nothing.
    const int rockets[] = {2, 0, 1, 1, 1, 0, 2};
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(skeletons(dressed(*space, i)), rockets[i]) << "index " << i;
    // Index 0 would get two props under tag 41, so the empty result comes from the tag.
    EXPECT_EQ(dressed(*space, 0, 31)->getChildrenCount(), 0u);
    // Track 2 on level 3 has no props.
    auto safari2 = makeRace(2, 3, false);
    EXPECT_EQ(dressed(*safari2, 0)->getChildrenCount(), 0u);
    // Track 1: the station (with its spinning rotor) and a cactus, the giraffe,
    // two cacti and the hippo; index 6 repeats index 0.
    auto safari = makeRace(1, 1, false);
    eng::Sprite* first = dressed(*safari, 0);
    // The station and cactus are not skeletons, so index 0 counts none although it has children.
    EXPECT_EQ(skeletons(first), 0);
    EXPECT_EQ(skeletons(dressed(*safari, 1)), 1);
    EXPECT_EQ(skeletons(dressed(*safari, 2)), 1);
    EXPECT_EQ(dressed(*safari, 6)->getChildrenCount(), first->getChildrenCount());
    if (first->getChildrenCount() == 2) {
        eng::Node* station = first->getChildren()[0];
        EXPECT_EQ(station->getPosition(), eng::Vec2(600, 350));
        ASSERT_EQ(station->getChildrenCount(), 1u);
        EXPECT_EQ(station->getChildren()[0]->getNumberOfRunningActions(), 1u);
    }
}

// Every 50 track units on every track, the first opaque mask pixel from the
// top of the column lies where the ground list puts the ground, within a pixel.
TEST(RoadTrack, MaskEdgesAreTheGroundWithinAPixel) {
    for (const Device& device : {kAndroid, kIPad}) {
        useDevice(device);
        // Mask pixels per track unit: a tile of 1000 units is 1000 pixels wide on the 2048 wide
        // device and 500 on the other.
        const double ppu = device.width == 2048 ? 1.0 : 0.5;
        // Track 5 is left out because it draws track 3's masks over the same ground.
        for (int track = 1; track <= 4; ++track) {
            SCOPED_TRACE(testing::Message() << device.name << " track " << track);
            loadSheets(track);
            // Absolute ground points.
            std::vector<eng::Vec2> g;
            float block = 0;
            for (const eng::Vec2& p : TrackData::load(track).ground) {
                // Listed x values restart in each block, and x = 2000 closes one. After the first
                // closing point, a listed 880 becomes 2000 + 880 = 2880.
                g.emplace_back(p.x == 2000 ? block + 2000 : block + p.x, p.y);
                if (p.x == 2000) block += 2000;
            }
            // Many tiles share a sheet, so each texture's image is decoded once, on first use.
            std::map<eng::Texture*, eng::Image> decoded;
            int checked = 0;
            // Starting at 25 keeps the samples off the tile borders and gives 20 per tile.
            for (int x = 25; x < 80000; x += 50) {
                const int n = x / 1000 + 1;
                eng::SpriteFrame* f =
                    frame("line-" + std::to_string(track) + "-m-" + std::to_string(n) + ".png");
                ASSERT_NE(f, nullptr) << n;
                eng::Image& sheet = decoded[f->getTexture()];
                if (!sheet.isValid()) {
                    ASSERT_TRUE(sheet.initWithFile(f->getTexture()->getPath()));
                }
                const eng::Rect r = f->getRectInPixels();
                const double localX = x - (n - 1) * 1000.0;
                const int col = int(localX * ppu);
                // The column was cut to a whole pixel, so the ground must be taken at that pixel's
                // centre, not at x. For x = 25, ppu 0.5 gives column 12 and centre 25, while ppu 1
                // gives column 25 and centre 25.5.
                const double centreX = (n - 1) * 1000.0 + (col + 0.5) / ppu;
                // The highest ground crossing at the pixel's centre.
                double top = -1e9;
                for (size_t i = 1; i < g.size(); ++i) {
                    const double x0 = g[i - 1].x, x1 = g[i].x;
                    // Vertical segments would divide by zero. The range is half open, so a point
                    // shared by two segments running the same way is not taken twice.
                    if (x0 == x1 || centreX < std::min(x0, x1) || centreX >= std::max(x0, x1)) continue;
                    // Under an overhang several segments cross the same x, and the mask scan from
                    // above meets the highest one first.
                    top = std::max(top, g[i - 1].y + (g[i].y - g[i - 1].y) * (centreX - x0) / (x1 - x0));
                }
                int row = 0;
                // Any alpha above zero ends the scan, so a half-transparent edge pixel counts as
                // ground. In an empty column the row stops at the mask's height and the edge comes
                // out at -400.
                while (row < int(r.size.height) &&
                       sheet.getPixel(int(r.origin.x) + col, int(r.origin.y) + row).a == 0)
                    ++row;
                // The tile's bottom lies at -400 track units. At ppu 0.5 a mask 600 pixels high
                // has its top at -400 + 1200 = 800, and row 325 then puts the edge at 800 - 650 =
                // 150.
                const double tileTop = -400.0 + r.size.height / ppu;
                const double edge = tileTop - row / ppu;  // upper edge of the first opaque pixel
                // One pixel is 2 track units at ppu 0.5 and 1 unit at ppu 1.
                EXPECT_NEAR(edge, top, 1.0 / ppu) << "x " << x;
                ++checked;
            }
            // 80000 / 50 = 1600 samples, which proves the loop covered the full track.
            EXPECT_EQ(checked, 1600);
        }
    }
}
