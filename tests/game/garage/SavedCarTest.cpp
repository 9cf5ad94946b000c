// The saved car file: a round trip through saveCar and a new garage, one set
// of canvas images after any number of saves, files that are damaged or lack
// keys, and saves killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "GarageFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "garage/CarParts.h"

using tq::test::GarageFixture;

namespace {

// Gives bare file names in sorted order, since a directory is listed in no fixed order and the
// result is compared with an exact list.
std::vector<std::string> pictures(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SavedCarTest : public GarageFixture {
  protected:
    /// Leaves the garage and opens a new one for the same hero.
    GarageScene* reopen(int hero) {
        // Pops the garage directly instead of using Back, which would save the car; a file written
        // just before the call is thus what the new garage reads.
        director()->popScene();
        frame(2);
        return open(hero);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a garage opens.
    void writeFile(int hero, const std::string& text) { std::ofstream(savedFile(hero)) << text; }
    std::string captureLog(const std::function<void()>& run) {
        std::string log;
        eng::Log::setSink(
            [&log](eng::LogLevel, const std::string&, const std::string& line) { log += line + "\n"; });
        // An ASSERT that fails inside run returns from that lambda alone, so the sink is still
        // removed before log goes out of scope.
        run();
        eng::Log::setSink({});
        return log;
    }
};

// Changes one part of each kind and leaves its neighbours alone, so a loader that mixed up layers,
// wheels or accessory bands would be caught.
TEST_F(SavedCarTest, RoundTripKeepsLayersPartsAndAccessoriesExactly) {
    ASSERT_NE(open(4), nullptr);
    eng::Node* car = garage->car;
    car->getChildByTag(2)->setVisible(false);
    car::setBodyLayer(car->getChildByTag(3), 3, 11);
    // Only the rear wheel is changed; the front one must come back as the default, which shows
    // that the two are stored apart.
    car::setWheel(car->getChildByTag(car::kRearWheelTag), 6);
    car::setMotor(car->getChildByTag(car::kMotorHolderTag), 3);
    eng::Sprite* pipe = eng::Sprite::createWithSpriteFrameName("pipe-3.png");
    // The file identifies an accessory by its name, so the name must be that of the sprite frame
    // for the loader to build it again.
    pipe->setName("pipe-3.png");
    pipe->setTag(2);
    pipe->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    // 12.5 and 40.25 have exact binary forms, so the position can be compared for equality after
    // the trip through text.
    pipe->setPosition(12.5f, 40.25f);
    car->getChildByTag(31)->addChild(pipe);
    garage->saveCar();
    const int rand = garage->savedRand;
    // A real save gives at least 1, which keeps it apart from the -1 of a garage without a saved
    // car.
    EXPECT_GE(rand, 1);

    ASSERT_NE(reopen(4), nullptr);
    car = garage->car;
    EXPECT_EQ(garage->savedRand, rand);
    EXPECT_TRUE(car->getChildByTag(1)->isVisible());
    EXPECT_FALSE(car->getChildByTag(2)->isVisible());
    EXPECT_EQ(car->getChildByTag(3)->getName(), car::bodyFrameName(11, 3));
    // The layer's tint is not set here; it has to follow from body number 11.
    EXPECT_EQ(car->getChildByTag(3)->getColor(), GarageScene::getCarColor(11));
    EXPECT_EQ(car->getChildByTag(car::kRearWheelTag)->getName(), "wheel-6.png");
    EXPECT_EQ(car->getChildByTag(car::kFrontWheelTag)->getName(), "wheel-11.png");  // hero 4's default
    EXPECT_EQ(car->getChildByTag(car::kMotorHolderTag)->getName(), "motor-3.png");
    EXPECT_EQ(CarObject::getInstance()->motorNum, 3);
    eng::Node* band = car->getChildByTag(31);
    ASSERT_EQ(band->getChildrenCount(), 1u);
    eng::Node* back = band->getChildren().front();
    EXPECT_EQ(back->getName(), "pipe-3.png");
    EXPECT_EQ(back->getTag(), 2);
    EXPECT_EQ(back->getPosition(), eng::Vec2(12.5f, 40.25f));
    EXPECT_EQ(back->getAnchorPoint(), eng::Vec2(0.5f, 0.1f));
    EXPECT_EQ(car->getChildByTag(32)->getChildrenCount(), 0u);
    EXPECT_EQ(car->getChildByTag(33)->getChildrenCount(), 0u);

    // The file as the selection reads it.
    const eng::ValueMap dict = eng::FileUtils::getInstance().getValueMapFromFile(savedFile(4));
    // A hidden layer is stored as body 0, so one key tells both whether the layer shows and which
    // body it is.
    EXPECT_EQ(dict.at("body2").asInt(), 0);
    EXPECT_EQ(dict.at("body3").asInt(), 11);
    EXPECT_EQ(dict.at("engine").asInt(), 3);
    // A band without accessories is written as an empty array, not left out.
    EXPECT_EQ(dict.at("navarot2").asValueVector().size(), 0u);
    EXPECT_EQ(dict.at("rand").asInt(), rand);
}

TEST_F(SavedCarTest, SavesInOneVisitLeaveOnlyTheLastSetOfImages) {
    ASSERT_NE(open(2), nullptr);
    garage->saveCar();
    // A new garage has no earlier set to remove; from the second save on, the previous three
    // images go.
    EXPECT_EQ(pictures(writable).size(), 3u);  // the first save removes nothing
    garage->saveCar();
    garage->saveCar();
    // Read after the last save, since the number changes with each save and is part of the image
    // names.
    const int r = garage->savedRand;
    EXPECT_EQ(pictures(writable), (std::vector<std::string>{"2-canvas1-" + std::to_string(r) + ".png",
                                                            "2-canvas2-" + std::to_string(r) + ".png",
                                                            "2-canvas3-" + std::to_string(r) + ".png"}));
}

TEST_F(SavedCarTest, DamagedFilesAndMissingKeysLoadWhatTheyCan) {
    // Not a property list: the default car, one line naming the file.
    writeFile(1, "this is not a plist");
    std::string log = captureLog([this] { ASSERT_NE(open(1), nullptr); });
    EXPECT_NE(log.find("level-1.0-1.plist"), std::string::npos);
    EXPECT_TRUE(garage->car->getChildByTag(2)->isVisible());
    EXPECT_EQ(garage->car->getChildByTag(1)->getName(), car::bodyFrameName(2, 1));
    // With nothing usable loaded, savedRand stays at -1, as for a hero who has never been saved.
    EXPECT_EQ(garage->savedRand, -1);

    // Only body1: the other layers hidden, the wheels and motor as the default car has them.
    writeFile(1, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>body1</key><integer>4</integer>
<key>navarot1</key><array><dict><key>itemName</key><string>no-such.png</string></dict></array></dict></plist>)");
    log = captureLog([this] { ASSERT_NE(reopen(1), nullptr); });
    eng::Node* car = garage->car;
    EXPECT_EQ(car->getChildByTag(1)->getName(), car::bodyFrameName(4, 1));
    // A missing body key hides its layer, whereas a missing wheel or motor key keeps the default
    // part, so the car can still drive.
    EXPECT_FALSE(car->getChildByTag(2)->isVisible());
    EXPECT_FALSE(car->getChildByTag(3)->isVisible());
    EXPECT_EQ(car->getChildByTag(car::kRearWheelTag)->getName(), "wheel-1.png");
    EXPECT_EQ(car->getChildByTag(car::kMotorHolderTag)->getName(), "motor-1.png");
    // The accessory names a frame that does not exist; it is dropped with a log line and the rest
    // of the file still loads.
    EXPECT_EQ(car->getChildByTag(31)->getChildrenCount(), 0u);
    EXPECT_NE(log.find("lacks"), std::string::npos);
    EXPECT_NE(log.find("no-such.png"), std::string::npos);

    // A canvas image of the wrong size, or not a picture, leaves that canvas clear.
    writeFile(1, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>body1</key><integer>2</integer><key>body2</key><integer>2</integer>
<key>body3</key><integer>2</integer><key>wheel_left</key><integer>1</integer><key>wheel_right</key><integer>1</integer>
<key>engine</key><integer>1</integer><key>rand</key><integer>77</integer></dict></plist>)");
    // 4 x 4 pixels of 4 bytes: a valid picture, but far too small for a canvas.
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    eng::Image small;
    small.initWithRGBA(4, 4, rgba.data());
    // The name joins the hero, the layer and the file's rand, 77, so the loader finds this image
    // as canvas 1.
    small.saveToFile(writable + "1-canvas1-77.png");
    std::ofstream(writable + "1-canvas2-77.png") << "not a png";
    log = captureLog([this] { ASSERT_NE(reopen(1), nullptr); });
    // Unusable images do not make the loader discard the number read from the file.
    EXPECT_EQ(garage->savedRand, 77);
    EXPECT_NE(log.find("1-canvas1-77.png"), std::string::npos);
    EXPECT_NE(log.find("1-canvas2-77.png"), std::string::npos);
}

// The saved car survives a kill at any moment: after each SIGKILL the hero's
// file, if there is one, parses and names three complete images. TQ_KILLS
// sets the number of kills (100 by default).
TEST_F(SavedCarTest, KilledWhileSavingTheFileAlwaysNamesThreeCompleteImages) {
    ASSERT_NE(open(5), nullptr);
    const char* given = std::getenv("TQ_KILLS");
    // Text that is not a number becomes 0 in atoi and is then raised to 1, so at least one kill
    // takes place.
    const int kills = given ? std::max(1, std::atoi(given)) : 100;
    // The fixed seed repeats the chosen waits, though not the exact point a save has reached when
    // the kill lands.
    std::mt19937 pick(12345);
    garage->saveCar();  // a car on disk before the first kill
    const auto start = std::chrono::steady_clock::now();
    // The second save is the one timed, because it also removes the previous set, which the first
    // does not.
    garage->saveCar();
    const int saveMicros = static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count());
    int withFile = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child inherits a copy of the parent's generator; without a seed of its own each
            // child would draw the same numbers.
            eng::Random::seed(static_cast<uint32_t>(getpid()));
            // Never returns, so the child cannot run on into the parent's checks.
            for (;;) garage->saveCar();  // until killed
        }
        // Waits from 100 microseconds up to 1.2 times one save: for a save of 50000 the upper end
        // is 60000, so kills fall throughout the first save and into the start of the second.
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(100, saveMicros + saveMicros / 5)(pick)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing while the files are
        // read, and no zombie is left.
        waitpid(child, &status, 0);

        // Goes on to the next kill, but the missing file is still caught by the final count.
        if (!std::filesystem::exists(savedFile(5))) continue;
        ++withFile;
        const eng::ValueMap dict = eng::FileUtils::getInstance().getValueMapFromFile(savedFile(5));
        // Without rand the images could not be found; a file cut off halfway would fail here.
        ASSERT_TRUE(dict.count("rand")) << "kill " << k;
        const int rand = dict.at("rand").asInt();
        for (int layer = 1; layer <= 3; ++layer) {
            const std::string image =
                writable + "5-canvas" + std::to_string(layer) + "-" + std::to_string(rand) + ".png";
            eng::Image png;
            // Decodes the whole picture instead of testing that the file exists, so a half-written
            // image fails.
            ASSERT_TRUE(png.initWithFile(image)) << "kill " << k << ": " << image;
            EXPECT_GT(png.getWidth(), 1);
        }
    }
    // A file existed before the first kill, so no kill may ever leave the hero without one.
    EXPECT_EQ(withFile, kills);
}

}  // namespace
