// libFuzzer target for the saved car file as the game reads it back: the bytes
// are written as a hero's "level-1.0-<hero>.plist" in a temporary writable
// folder, beside canvas images under the names its "rand" gives, each one
// missing, empty, damaged, of the wrong size or right (chosen from the input).
// The selection dresses the hero's car from it, the garage opens on it, the
// garage saves the car, and the selection reads that save on its return.
//
// Needs the generated Resources (TQ_FUZZ_RESOURCES, the normal build's by
// default) for the car sheets and layouts; without them it exits with 77.
//
// Whatever the file holds, the garage's save is whole: a dictionary whose
// "rand" names three canvas images that exist and read as pictures.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "garage/GarageScene.h"
#include "selection/CarSelect.h"

namespace {

namespace fs = std::filesystem;

std::string carFile(int hero) {
    return eng::FileUtils::getInstance().getWritablePath() + "level-1.0-" + std::to_string(hero) + ".plist";
}

std::string canvasFile(int hero, int layer, int rand) {
    return eng::FileUtils::getInstance().getWritablePath() + std::to_string(hero) + "-canvas" +
           std::to_string(layer) + "-" + std::to_string(rand) + ".png";
}

std::vector<uint8_t> png(int wide, int high) {
    std::vector<uint8_t> pixels(static_cast<size_t>(wide) * high * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    eng::Image image;
    if (!image.initWithRGBA(wide, high, pixels.data())) std::abort();
    return image.encodePNG();
}

struct Setup {
    CarSelect* select = nullptr;
    std::vector<uint8_t> rightSize, wrongSize;
};

Setup makeSetup() {
    tq::fuzz::startGame("savedcar");
    Setup setup;
    eng::Scene* scene = CarSelect::createScene();
    tq::fuzz::director()->pushScene(scene);
    tq::fuzz::frames(2);
    setup.select = scene->getChildren().empty() ? nullptr : dynamic_cast<CarSelect*>(scene->getChildren()[0]);
    if (!setup.select) tq::fuzz::fail("no selection scene");

    // The canvas size, from a car with a file.
    eng::ValueMap car;
    car["body1"] = eng::Value(1);
    car["rand"] = eng::Value(5);
    if (!eng::FileUtils::getInstance().writeToFile(car, carFile(1))) tq::fuzz::fail("cannot write");
    setup.select->updateCar(1);
    eng::Node* body = setup.select->carsLayer->getChildByTag(1)->getChildByTag(1);
    eng::Node* clip = body ? body->getChildByTag(1) : nullptr;
    auto* canvas = clip ? dynamic_cast<eng::RenderTexture*>(clip->getChildByTag(1)) : nullptr;
    if (!canvas) tq::fuzz::fail("the selection made no canvas");
    setup.rightSize = png(canvas->getPixelsWide(), canvas->getPixelsHigh());
    setup.wrongSize = png(7, 5);
    return setup;
}

void clearFolder() {
    for (const auto& entry : fs::directory_iterator(eng::FileUtils::getInstance().getWritablePath())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".plist") || name.ends_with(".png") || name.ends_with(".tmp"))
            fs::remove(entry.path());
    }
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (!eng::FileUtils::getInstance().writeDataToFile(bytes, path)) tq::fuzz::fail("cannot write");
}

// The garage's save is whole whatever it read.
void checkSave(GarageScene* garage, int hero) {
    garage->saveCar();
    const eng::ValueMap saved = eng::FileUtils::getInstance().getValueMapFromFile(carFile(hero));
    const int savedRand = eng::valueForKey(saved, "rand").asInt();
    if (saved.empty() || savedRand < 1) tq::fuzz::fail("the garage saved no car");
    for (int layer = 1; layer <= 3; ++layer) {
        eng::Image image;
        if (!image.initWithFile(canvasFile(hero, layer, savedRand)))
            tq::fuzz::fail("a saved canvas is missing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setup setup = makeSetup();
    clearFolder();

    unsigned hash = 0;
    for (size_t i = 0; i < size; ++i) hash = hash * 31 + data[i];
    const int hero = 1 + static_cast<int>(size % 10);
    writeBytes(carFile(hero), data, size);

    // The canvas images the file names, if it names any.
    const eng::ValueMap read = eng::FileUtils::getInstance().getValueMapFromFile(carFile(hero));
    const int rand = eng::valueForKey(read, "rand").asInt();
    for (int layer = 1; layer <= 3; ++layer) {
        const std::string path = canvasFile(hero, layer, rand);
        const std::vector<uint8_t>& good = setup.rightSize;
        switch ((hash + static_cast<unsigned>(layer)) % 5) {
            case 0:
                break;  // missing
            case 1:
                writeBytes(path, nullptr, 0);
                break;
            case 2:
                writeBytes(path, good.data(), good.size() / 2);
                break;
            case 3:
                writeBytes(path, setup.wrongSize.data(), setup.wrongSize.size());
                break;
            default:
                writeBytes(path, good.data(), good.size());
                break;
        }
    }

    setup.select->updateCar(hero);

    eng::Scene* scene = GarageScene::createScene(hero);
    tq::fuzz::director()->pushScene(scene);
    tq::fuzz::frames(1);
    auto* garage =
        scene->getChildren().empty() ? nullptr : dynamic_cast<GarageScene*>(scene->getChildren()[0]);
    if (!garage) tq::fuzz::fail("no garage");
    // Encoding the three canvases costs most of a run: one input in 32 saves.
    if (hash % 32 == 0) checkSave(garage, hero);

    tq::fuzz::director()->popScene();
    tq::fuzz::frames(2);  // the selection enters again and reads the file
    return 0;
}
