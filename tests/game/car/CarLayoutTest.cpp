// The car layout files ("DefaultCar.ccbi", "CompCars/CompCar-1.ccbi" ..
// "CompCar-10.ccbi") read from the generated Resources with the engine's
// layout reader, on the device classes the game sets up: every tag of the
// car tree, frames and names that agree, the parts where the car art puts
// them at every resolution, the heroes' default cars, the opponents all
// different, and skeletons that stay visible in their see-through holders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"

namespace {

struct Device {
    const char* name;
    DevicePlatform platform;
    int width, height;
};
const Device kAndroid{"android_1280x720", DevicePlatform::Android, 1280, 720};
const Device kIPad{"ipad_2048x1536", DevicePlatform::IPad, 2048, 1536};
const Device kAndroidFullHd{"android_1920x1080", DevicePlatform::Android, 1920, 1080};
// Lets GoogleTest name the device in failure messages instead of dumping the bytes of the struct.
void PrintTo(const Device& d, std::ostream* os) {
    *os << d.name;
}

// The start-up's settings for a device: search paths, resolution folder,
// content scale and the skeletons' folder and scale. Returns the points of
// the car art per 1x point (1 at 1x, 2 at 2x, over the content scale).
float useDevice(const Device& device) {
    const DeviceSetup setup = DeviceSetup::choose(device.platform, device.width, device.height);
    // The caches are singletons that outlive a test. Without clearing them, a frame or texture
    // loaded for the previous device could be found under the same name and hide what this
    // device's folder holds.
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    // The scale is a divisor below, so a value of zero or less counts as 1.
    const float csf = setup.contentScaleFactor > 0 ? setup.contentScaleFactor : 1.0f;
    eng::FileUtils::getInstance().setResourceRootPath(std::string(TQ_RESOURCES_DIR) + "/");
    setup.apply();
    // Done after the new paths are in force, so that file names resolved for the previous device
    // are looked up afresh.
    eng::FileUtils::getInstance().purgeCachedEntries();
    // For example, the 2x folder with a content scale of 2 gives 1, and with a content scale of 1
    // it gives 2. The geometry test multiplies the art's measures by this.
    return (setup.resolutionFolder == "resources-ipadhd" ? 2.0f : 1.0f) / csf;
}

// The default car and the ten opponents. The list supplies the parameters of CarLayout and is also
// walked in full by the geometry test for each device.
std::vector<std::string> layoutFiles() {
    std::vector<std::string> files = {"DefaultCar.ccbi"};
    for (int n = 1; n <= 10; ++n) files.push_back("CompCars/CompCar-" + std::to_string(n) + ".ccbi");
    return files;
}

// Reads a new tree on each call, so changes a test makes to one car do not show up in the next.
// The tests check the result for null before they use it.
eng::Node* readCar(const std::string& file) {
    eng::LayoutReader reader;
    return reader.readNodeGraphFromFile(file);
}

// Null both when no child has the tag and when the child is not a sprite. showsItsName reports
// either as "not a sprite", so callers can pass the result straight on.
eng::Sprite* spriteAt(eng::Node* car, int tag) {
    return dynamic_cast<eng::Sprite*>(car->getChildByTag(tag));
}

// The sprite shows the frame its name names.
::testing::AssertionResult showsItsName(const eng::Sprite* sprite) {
    if (!sprite) return ::testing::AssertionFailure() << "not a sprite";
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(sprite->getName());
    if (!frame)
        return ::testing::AssertionFailure() << "no frame named '" << sprite->getName() << "' in the sheets";
    // Frames are compared by address, not by content: the sprite has to hold the very object that
    // the cache returns for its name.
    if (sprite->getSpriteFrame() != frame)
        return ::testing::AssertionFailure() << "'" << sprite->getName() << "' shows another frame";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(eng::Vec2 got, float x, float y) {
    // Each axis may be off by less than 0.05 points, which absorbs rounding from scaling without
    // hiding a visibly shifted part.
    if (std::abs(got.x - x) < 0.05f && std::abs(got.y - y) < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") instead of (" << x << ", " << y << ")";
}

class CarLayout : public ::testing::TestWithParam<std::string> {
  protected:
    // Names, tags and catalogue entries are checked on one device only; positions at the other
    // resolutions are left to CarGeometry.
    void SetUp() override { useDevice(kAndroid); }
};

// Fatal assertions guard each pointer before it is used, while plain expectations let the
// remaining checks of the same car run on.
TEST_P(CarLayout, HoldsTheWholeTreeWithFramesNamedByTheirNames) {
    eng::Node* car = readCar(GetParam());
    ASSERT_NE(car, nullptr) << "no tree; is the assets target built?";

    for (int layer : car::kBodyLayerTags) {
        eng::Sprite* body = spriteAt(car, layer);
        ASSERT_TRUE(showsItsName(body)) << "body layer " << layer;
        // The number is read out of the name and the name is then rebuilt from number and layer.
        // The round trip catches a picture that exists in the sheets but belongs to another layer.
        const int number = car::bodyNumberFromName(body->getName());
        EXPECT_EQ(body->getName(), car::bodyFrameName(number, layer));
        EXPECT_TRUE(number >= 1 && number <= 17) << body->getName();
        // The shade is a child of its body layer and must carry the same body number, or it would
        // shade a different shape.
        auto* shade = dynamic_cast<eng::Sprite*>(body->getChildByTag(car::kShadeTag));
        ASSERT_TRUE(showsItsName(shade)) << "shade of layer " << layer;
        EXPECT_EQ(shade->getName(), car::shadeFrameName(number, layer));
        EXPECT_EQ(shade->getLocalZOrder(), 2);
        EXPECT_EQ(body->getChildByTag(car::kCanvasTag), nullptr) << "the canvas is added at run time";
    }
    for (int tag : {car::kRearWheelTag, car::kFrontWheelTag}) {
        eng::Sprite* wheel = spriteAt(car, tag);
        ASSERT_TRUE(showsItsName(wheel)) << "wheel " << tag;
        const int number = car::partNumberFromName(wheel->getName());
        // The same round trip for wheels: a number in range is not enough, as the full name has to
        // match what wheelFrameName gives for it.
        EXPECT_TRUE(number >= 1 && number <= 16 && wheel->getName() == car::wheelFrameName(number))
            << wheel->getName();
    }
    for (int tag : {car::kRearCapTag, car::kFrontCapTag})
        EXPECT_TRUE(showsItsName(spriteAt(car, tag))) << "cap " << tag;

    eng::Sprite* motor = spriteAt(car, car::kMotorHolderTag);
    ASSERT_TRUE(showsItsName(motor));
    const int motorNumber = car::partNumberFromName(motor->getName());
    EXPECT_TRUE(motorNumber >= 1 && motorNumber <= 9 && motor->getName() == car::motorFrameName(motorNumber));
    EXPECT_EQ(motor->getOpacity(), 255) << "the selection scene shows the holder's own picture";

    // Fetched as a plain node because the holder need not be a sprite; only its size and opacity
    // settings matter.
    eng::Node* hero = car->getChildByTag(car::kHeroHolderTag);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getOpacity(), 0);
    EXPECT_FALSE(hero->isCascadeOpacityEnabled()) << "the hero skeleton would vanish with its holder";
    // The skeleton is hung at half the holder's width, so a width of zero would put the hero on
    // the holder's left edge.
    EXPECT_GT(hero->getContentSize().width, 0);

    // Accessories: named after their frames, tagged with their place in the catalogue.
    const eng::ValueVector catalogue =
        eng::FileUtils::getInstance().getValueVectorFromFile("accessories.plist");
    // Stops here because with an empty catalogue no tag could be in range, and the failure would
    // then be blamed on the accessories.
    ASSERT_FALSE(catalogue.empty());
    for (int tag : car::kAccessoryContainerTags) {
        eng::Node* container = car->getChildByTag(tag);
        ASSERT_NE(container, nullptr) << "container " << tag;
        EXPECT_FALSE(container->isCascadeOpacityEnabled());
        for (eng::Node* item : container->getChildren()) {
            ASSERT_TRUE(showsItsName(dynamic_cast<eng::Sprite*>(item))) << "accessory in " << tag;
            // The tag is used as an index on the next check, so its range is asserted first. Tag 0
            // is valid and means the first entry.
            ASSERT_TRUE(item->getTag() >= 0 && item->getTag() < static_cast<int>(catalogue.size()))
                << item->getName();
            EXPECT_EQ(catalogue[item->getTag()].asValueMap().at("sprite").asString(), item->getName());
        }
    }
}

// Test names may not hold slashes, dots or dashes, so "CompCars/CompCar-1.ccbi" becomes CompCar_1.
// For "DefaultCar.ccbi" rfind finds no slash and returns npos; adding 1 wraps to 0, which keeps
// the whole name.
INSTANTIATE_TEST_SUITE_P(EveryFile, CarLayout, ::testing::ValuesIn(layoutFiles()), [](const auto& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The parts sit where the car art puts them (assets/art/car/README.md), in
// the art's own points, whatever the resolution and content scale.
class CarGeometry : public ::testing::TestWithParam<Device> {};

// Expected values are written in 1x art points and multiplied by u, so one set of numbers serves
// all devices. The trace adds the layout file to each failure.
TEST_P(CarGeometry, PartsSitWhereTheArtPutsThemAtEveryResolution) {
    const float u = useDevice(GetParam());
    for (const std::string& file : layoutFiles()) {
        SCOPED_TRACE(file);
        eng::Node* car = readCar(file);
        ASSERT_NE(car, nullptr);
        // 172 high: the race's anchor (0.5, 1.21) hangs the car 143 points above the wheel centres.
        EXPECT_NEAR(car->getContentSize().width, 640 * u, 0.05f);
        // The anchor lies at 1.21 * 172 = 208 points, and the wheel centres at 65, which leaves
        // the 143 between them. Changing this height would therefore move the car against its
        // wheels in the race.
        EXPECT_NEAR(car->getContentSize().height, 172 * u, 0.05f);
        for (int layer : car::kBodyLayerTags) {
            const eng::Rect box = car->getChildByTag(layer)->getBoundingBox();
            // All body layers fill the same 640 by 400 box from the car's origin, so they line up
            // without offsets of their own. The box is taller than the car node's content size,
            // which is correct here.
            EXPECT_TRUE(near(box.origin, 0, 0)) << "layer " << layer;
            EXPECT_NEAR(box.size.width, 640 * u, 0.05f);
            EXPECT_NEAR(box.size.height, 400 * u, 0.05f);
        }
        EXPECT_TRUE(near(car->getChildByTag(car::kRearWheelTag)->getPosition(), 100 * u, 65 * u));
        EXPECT_TRUE(near(car->getChildByTag(car::kFrontWheelTag)->getPosition(), 540 * u, 65 * u));
        // The caps share the wheels' centres; a cap placed elsewhere would sit off the hub.
        EXPECT_TRUE(near(car->getChildByTag(car::kRearCapTag)->getPosition(), 100 * u, 65 * u));
        EXPECT_TRUE(near(car->getChildByTag(car::kFrontCapTag)->getPosition(), 540 * u, 65 * u));
        const eng::Rect motor = car->getChildByTag(car::kMotorHolderTag)->getBoundingBox();
        // Motor and hero holders are measured at the bottom middle of their boxes, so the check
        // holds whatever anchor point the file gives them.
        EXPECT_TRUE(near(eng::Vec2(motor.getMidX(), motor.getMinY()), 545 * u, 150 * u)) << "motor";
        const eng::Rect seat = car->getChildByTag(car::kHeroHolderTag)->getBoundingBox();
        EXPECT_TRUE(near(eng::Vec2(seat.getMidX(), seat.getMinY()), 300 * u, 120 * u)) << "hero";
        // The accessory bands meet at the layers' joins and do not overlap.
        const float bands[3][2] = {{0, 170}, {170, 284}, {284, 400}};
        // Each container starts where the one below ends, with heights of 170, 114 and 116 adding
        // up to the layers' 400. The second, for instance, must start at 170 * u and be 114 * u
        // high.
        for (int i = 0; i < 3; ++i) {
            const eng::Rect box = car->getChildByTag(car::kAccessoryContainerTags[i])->getBoundingBox();
            EXPECT_TRUE(near(box.origin, 0, bands[i][0] * u)) << "container " << 31 + i;
            EXPECT_TRUE(
                near(eng::Vec2(box.size.width, box.size.height), 640 * u, (bands[i][1] - bands[i][0]) * u))
                << "container " << 31 + i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CarGeometry, ::testing::Values(kAndroid, kIPad, kAndroidFullHd),
                         [](const auto& info) { return std::string(info.param.name); });

// Dresses a fresh default car for each of the ten heroes through the car functions, then reads
// names, frames and colours back from the nodes.
TEST(DefaultCarLayout, EachHerosDefaultCarShowsItsFramesAndColours) {
    useDevice(kAndroid);
    for (int hero = 1; hero <= 10; ++hero) {
        SCOPED_TRACE(hero);
        eng::Node* car = readCar("DefaultCar.ccbi");
        ASSERT_NE(car, nullptr);
        const car::DefaultCar d = car::defaultCarForHero(hero);
        // Each layer is set on its own, so the checks below visit all of them again: one left with
        // the file's body would show up by its number.
        for (int layer : car::kBodyLayerTags) car::setBodyLayer(car->getChildByTag(layer), layer, d.body);
        for (int tag : {car::kRearWheelTag, car::kFrontWheelTag})
            car::setWheel(car->getChildByTag(tag), d.wheel);
        for (int layer : car::kBodyLayerTags) {
            eng::Sprite* body = spriteAt(car, layer);
            ASSERT_TRUE(showsItsName(body));
            EXPECT_EQ(car::bodyNumberFromName(body->getName()), d.body);
            // The expected tint comes from the garage's own colour lookup, so the two cannot drift
            // apart unnoticed.
            EXPECT_EQ(body->getColor(), GarageScene::getCarColor(d.body));
            auto* shade = dynamic_cast<eng::Sprite*>(body->getChildByTag(car::kShadeTag));
            ASSERT_TRUE(showsItsName(shade));
            EXPECT_EQ(shade->getName(), car::shadeFrameName(d.body, layer));
            EXPECT_EQ(shade->getColor(), eng::Color3B::WHITE) << "the shade is drawn untinted";
        }
        for (int tag : {car::kRearWheelTag, car::kFrontWheelTag}) {
            ASSERT_TRUE(showsItsName(spriteAt(car, tag)));
            EXPECT_EQ(car::partNumberFromName(car->getChildByTag(tag)->getName()), d.wheel);
        }
    }
}

// Describes each opponent as one string and requires the ten strings to differ.
TEST(CompCarLayouts, TenOpponentsThatAllLookDifferent) {
    useDevice(kAndroid);
    std::set<std::string> looks;
    for (int n = 1; n <= 10; ++n) {
        eng::Node* car = readCar("CompCars/CompCar-" + std::to_string(n) + ".ccbi");
        ASSERT_NE(car, nullptr) << n;
        // The race tints nothing: the file's own colours are what shows.
        std::string look;
        // Body names and colours go in first, with separators that keep the numbers apart: 1,23
        // and 12,3 would otherwise read the same.
        for (int layer : car::kBodyLayerTags) {
            const eng::Color3B c = car->getChildByTag(layer)->getColor();
            look += car->getChildByTag(layer)->getName() + std::to_string(c.r) + "," + std::to_string(c.g) +
                    "," + std::to_string(c.b) + ";";
        }
        // Only the rear wheel and the accessories are added. Cars that differ just in the front
        // wheel, motor or hero holder count as alike and fail.
        look += car->getChildByTag(car::kRearWheelTag)->getName();
        for (int tag : car::kAccessoryContainerTags)
            for (eng::Node* item : car->getChildByTag(tag)->getChildren()) look += item->getName();
        // insert reports false in second when the set already holds an equal string, so the
        // failure names the later car of a matching pair.
        EXPECT_TRUE(looks.insert(look).second) << "CompCar-" << n << " looks like an earlier one";
    }
}

// Skeletons hung the game's way stay visible although their holders are see-through.
TEST(CarLayoutSkeletons, HeroAndMotorShowThroughTheirHolders) {
    useDevice(kAndroid);
    eng::Node* car = readCar("DefaultCar.ccbi");
    ASSERT_NE(car, nullptr);
    eng::Node* holder = car->getChildByTag(car::kHeroHolderTag);
    eng::SkeletonAnimation* hero = car::hangHero(holder, 3);
    ASSERT_NE(hero, nullptr) << "no skeleton for hero 3 in the Resources";
    EXPECT_EQ(holder->getOpacity(), 0);
    // The displayed opacity includes what parents pass down. With the holder at 0, a value of 255
    // shows that the holder does not cascade its opacity to the skeleton.
    EXPECT_EQ(hero->getDisplayedOpacity(), 255);
    EXPECT_EQ(hero->getPosition(), eng::Vec2(holder->getContentSize().width * 0.5f, 0));

    eng::Node* motorHolder = car->getChildByTag(car::kMotorHolderTag);
    // Changing the motor also renames the holder and swaps its picture. Both are checked before
    // the skeleton, since they must hold even when no skeleton is there.
    car::setMotor(motorHolder, 4);
    EXPECT_EQ(motorHolder->getName(), "motor-4.png");
    EXPECT_TRUE(showsItsName(spriteAt(car, car::kMotorHolderTag)));
    // Motor skeletons are optional. Without the atlas the holder has to stay childless, and the
    // test is then reported as skipped, so the checks after this block do not run.
    if (!eng::FileUtils::getInstance().isFileExist("spine/motor-4/0.5/motor-4.atlas")) {
        EXPECT_EQ(motorHolder->getChildrenCount(), 0u);
        GTEST_SKIP() << "no motor skeletons in the Resources yet";
    }
    ASSERT_EQ(motorHolder->getChildrenCount(), 1u);
    // The skeleton is tagged with its motor number, here the 4 passed to setMotor.
    EXPECT_EQ(motorHolder->getChildren()[0]->getTag(), 4);
    EXPECT_EQ(motorHolder->getChildren()[0]->getDisplayedOpacity(), 255);
}

}  // namespace
