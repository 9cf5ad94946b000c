/*
 * Covers the helpers that describe a car by numbers and by picture names, and those that hang
 * skeleton animations on its sprites. The plain tests go both ways between numbers and names,
 * including malformed names and numbers out of range. The skeleton tests first build a resource
 * root on disk with one sample skeleton copied under several part names, because the helpers find
 * their files from the part's number or name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AppManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

TEST(CarParts, BodyColours) {
    // Black does not by itself mean an invalid body: 15 is a real black one, while 0, 18 and -3
    // lie outside 1 to 17 and fall back to black.
    const std::pair<int, eng::Color3B> cases[] = {
        {1, {32, 91, 125}}, {2, {211, 15, 0}}, {8, {222, 222, 222}}, {15, {0, 0, 0}},
        {16, {211, 15, 0}}, {17, {255, 196, 3}}, {0, {0, 0, 0}},     {18, {0, 0, 0}}, {-3, {0, 0, 0}},
    };
    for (auto [body, colour] : cases) EXPECT_EQ(GarageScene::getCarColor(body), colour) << body;
}

TEST(CarParts, DefaultCarOfEveryHero) {
    // Both tables are indexed by hero - 1, so hero 4 gets body 7 and wheel 11.
    const int bodies[] = {2, 3, 5, 7, 10, 6, 9, 13, 16, 17};
    const int wheels[] = {1, 3, 12, 11, 9, 7, 8, 9, 16, 5};
    for (int hero = 1; hero <= 10; ++hero) {
        EXPECT_EQ(car::defaultCarForHero(hero).body, bodies[hero - 1]) << hero;
        EXPECT_EQ(car::defaultCarForHero(hero).wheel, wheels[hero - 1]) << hero;
    }
    for (int outside : {0, 11, -1}) {
        EXPECT_EQ(car::defaultCarForHero(outside).body, 1);
        EXPECT_EQ(car::defaultCarForHero(outside).wheel, 1);
    }
}

TEST(CarParts, SplitReadsPiecesLikeALineReader) {
    using V = std::vector<std::string>;
    EXPECT_EQ(car::split("car-07-02-m.png", '-'), (V{"car", "07", "02", "m.png"}));
    EXPECT_EQ(car::split("a--b", '-'), (V{"a", "", "b"}));
    // A trailing separator adds no empty piece, but a leading or doubled one does, just as
    // repeated std::getline calls would behave.
    EXPECT_EQ(car::split("a-", '-'), (V{"a"}));
    EXPECT_EQ(car::split("-a", '-'), (V{"", "a"}));
    EXPECT_EQ(car::split("", '-'), V{});
    EXPECT_EQ(car::split("plain", '-'), V{"plain"});
}

TEST(CarParts, NumbersReadBackFromNames) {
    EXPECT_EQ(car::bodyNumberFromName("car-05-01-m.png"), 5);
    EXPECT_EQ(car::bodyNumberFromName("car-17-03-m.png"), 17);
    // The second piece here is "12.png"; the number ends at the dot and gives 12.
    EXPECT_EQ(car::partNumberFromName("wheel-12.png"), 12);
    EXPECT_EQ(car::partNumberFromName("motor-3.png"), 3);
    // Names without the second piece (or with junk there) read as 0: no part.
    for (const char* bad : {"", "car", "wheel.png", "wheel-.png", "motor-x.png"}) {
        EXPECT_EQ(car::partNumberFromName(bad), 0) << bad;
        EXPECT_EQ(car::bodyNumberFromName(bad), 0) << bad;
    }
    // Body and layer are padded to two digits, and the last letter separates the main picture (m)
    // from its shade (s).
    EXPECT_EQ(car::bodyFrameName(5, 1), "car-05-01-m.png");
    EXPECT_EQ(car::shadeFrameName(5, 1), "car-05-01-s.png");
    EXPECT_EQ(car::accessoryBaseName("siren-2.png"), "siren-2");
    EXPECT_EQ(car::accessoryBaseName("pipe-3.png"), "pipe-3");
}

TEST(CarParts, SettingABodyLayerRenamesTintsAndShades) {
    eng::Sprite* layer = eng::Sprite::create();
    eng::Sprite* shade = eng::Sprite::create();
    layer->addChild(shade, 2, car::kShadeTag);
    // The layer comes before the body here, the reverse of bodyFrameName: layer 2 of body 7 is
    // "car-07-02".
    car::setBodyLayer(layer, 2, 7);
    EXPECT_EQ(layer->getName(), "car-07-02-m.png");
    EXPECT_EQ(shade->getName(), "car-07-02-s.png");
    EXPECT_EQ(layer->getColor(), GarageScene::getCarColor(7));
    EXPECT_EQ(car::bodyNumberFromName(layer->getName()), 7);
}

namespace {
// A resource root holding one skeleton under the spine paths of a motor and two accessories.
class SkeletonHanging : public ::testing::Test {
protected:
    void SetUp() override {
        root = tq::test::makeTempDir("spine") + "/";
        // Each part gets its own folder, for example spine/siren-2/0.5/siren-2.json beside
        // siren-2.atlas. The page pictures keep their names because the atlas text refers to them
        // by name.
        for (const char* base : {"motor-3", "siren-2", "pipe-3"}) {
            fs::path dir = fs::path(root) / "spine" / base / "0.5";
            fs::create_directories(dir);
            fs::copy_file(tq::test::dataPath("skeleton/hero.json"), dir / (std::string(base) + ".json"));
            fs::copy_file(tq::test::dataPath("skeleton/hero.atlas"), dir / (std::string(base) + ".atlas"));
            for (const char* page : {"hero-1.png", "hero-2.png"}) fs::copy_file(tq::test::dataPath(std::string("skeleton/") + page), dir / page);
        }
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRootPath(root);
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
        // Must match the "0.5" folder created above, or the skeleton files are not found. These
        // are fields of a singleton and keep their values after the test.
        AppManager::getInstance()->spineFolder = "0.5";
        AppManager::getInstance()->assetScale = 0.5f;
    }
    std::string root;
};
}  // namespace

TEST_F(SkeletonHanging, MotorSkeletonIsTheHoldersOnlyChildTaggedWithItsNumber) {
    eng::Sprite* holder = eng::Sprite::create();
    holder->setContentSize(eng::Size(80, 40));
    // A leftover child that hanging the motor must clear away; the count of 1 below depends on it.
    holder->addChild(eng::Node::create());
    ASSERT_NE(car::hangMotor(holder, 3), nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* motor = holder->getChildren()[0];
    EXPECT_EQ(motor->getTag(), 3);
    // Half of the holder's width of 80, on its bottom edge.
    EXPECT_EQ(motor->getPosition(), eng::Vec2(40, 0));
    // The holder's own picture is made transparent once the skeleton is in place.
    EXPECT_EQ(holder->getOpacity(), 0);
}

TEST_F(SkeletonHanging, AccessoriesGetASkeletonOnlyWhenTheirAtlasExists) {
    auto make = [](const char* name) {
        eng::Sprite* s = eng::Sprite::create();
        s->setName(name);
        s->setContentSize(eng::Size(100, 50));
        return s;
    };
    eng::Sprite* siren = make("siren-2.png");
    ASSERT_NE(car::hangAccessory(siren), nullptr);
    // On a sprite 100 wide the siren's skeleton sits at 40, ten left of the middle, whereas the
    // pipe's below sits at 50.
    EXPECT_EQ(siren->getChildByTag(car::kAccessorySkeletonTag)->getPosition(), eng::Vec2(40, 0));
    EXPECT_EQ(siren->getOpacity(), 0);

    eng::Sprite* pipe = make("pipe-3.png");
    ASSERT_NE(car::hangAccessory(pipe), nullptr);
    EXPECT_EQ(pipe->getChildByTag(car::kAccessorySkeletonTag)->getPosition(), eng::Vec2(50, 0));

    // SetUp makes no folder for flag-1, so the call returns null and the sprite must stay fully
    // opaque.
    eng::Sprite* flag = make("flag-1.png");
    EXPECT_EQ(car::hangAccessory(flag), nullptr);
    EXPECT_EQ(flag->getOpacity(), 255);
}
