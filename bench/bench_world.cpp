// The race's world on the generated Resources (the build's):
//
//   BM_WorldBuild        initPhysics, the first four tiles, the coins and the
//                        four cars, as the race's set-up makes them (sheets
//                        already loaded).
//   BM_WorldStep         one frame of the world with four cars driving: the
//                        cars' own update and Box2D's step (10 and 10
//                        iterations). BM_CarUpdates is the cars' part alone.
//   BM_TrackSheets/T/P   decoding a track's thirteen tile sheets: on worker
//                        threads (P 1) or one after another (P 0), at the 1x
//                        (Android 1280x720) and 2x (iPad 2048x1536) art; the
//                        texture_MB counter is what the sheets keep.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "garage/CarParts.h"
#include "race/RoadScene.h"

namespace {

// Empties the frame and texture caches before switching device, so the sheets loaded next are
// decoded afresh and not found again from the previous benchmark. The file cache is purged last,
// so entries gathered before the switch are not reused after it.
void useDevice(DevicePlatform platform, int w, int h) {
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().setResourceRootPath(std::string(TQ_RESOURCES_DIR) + "/");
    DeviceSetup::choose(platform, w, h).apply();
    eng::FileUtils::getInstance().purgeCachedEntries();
}

// Names the track's thirteen sheets: for track 1, lineTex-1-1.plist to lineTex-1-4.plist, then
// lineTex-1-m-1.plist to lineTex-1-m-9.plist.
std::vector<std::string> sheetsOf(int track) {
    std::vector<std::string> names;
    for (int k = 1; k <= 4; ++k)
        names.push_back("lineTex-" + std::to_string(track) + "-" + std::to_string(k) + ".plist");
    for (int k = 1; k <= 9; ++k)
        names.push_back("lineTex-" + std::to_string(track) + "-m-" + std::to_string(k) + ".plist");
    return names;
}

// Puts a freshly read car into the shared CarObject record. The retain keeps it alive when the
// autorelease pool is cleared between builds, and the record's previous car is released first, so
// repeated builds do not pile up references.
void handOverCar() {
    CarObject* record = CarObject::getInstance();
    if (record->carNode) record->carNode->release();
    eng::LayoutReader reader;
    eng::Node* car = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    // The hero 1 and motor 3 hung here must agree with persNum and motorNum in the record below.
    car::hangHero(car->getChildByTag(car::kHeroHolderTag), 1);
    car::setMotor(car->getChildByTag(car::kMotorHolderTag), 3);
    car->retain();
    record->carNode = car;
    record->persNum = 1;
    record->motorNum = 3;
}

// A race layer holding the world, four tiles, the coins and four cars.
eng::RefPtr<RoadScene> buildWorld(int track) {
    // These are globals, set before the scene is created so that nothing made below sees values
    // left by an earlier build.
    trackNum = track;
    levelNum = 1;
    tileNum = 1;
    handOverCar();
    // The autorelease pool holds a reference of its own, which is why callers reset their pointer
    // and then also clear the pool to free the race.
    eng::RefPtr<RoadScene> race(eng::createAutoreleased<RoadScene>());
    race->worldLayer = eng::Layer::create();
    race->addChild(race->worldLayer);
    race->initPhysics();
    race->fuelsNode = eng::Node::create();
    race->worldLayer->addChild(race->fuelsNode);
    race->coinsNode = eng::Node::create();
    race->worldLayer->addChild(race->coinsNode, 25);
    for (int i = 0; i < 4; ++i) race->addSpriteTrack();
    race->addCoins();
    const float s = AppManager::getInstance()->assetScale;
    race->playerCar = std::make_unique<Car>();
    race->playerCar->init(race->world.get(), race->worldLayer, eng::Vec2(1200 * s, 600 * s), false, 0, 0, 0);
    race->playerCar->fuel = 100;
    race->playerCar->fuelRate = 0.035f;
    race->playerCar->motorNum = 3;
    race->playerCar->createNewSpine();
    // Each computer car is told the numbers of those made before it, with 0 where there is none:
    // the first gets 0 and 0, the second taken[0] and 0, the third both. A number is known only
    // after init, so the cars have to be made in this order.
    int taken[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto& comp = race->compCars[i];
        comp = std::make_unique<Car>();
        comp->init(race->world.get(), race->worldLayer, eng::Vec2((300 + 300 * i) * s, 600 * s), true, i + 1,
                   i > 0 ? taken[0] : 0, i > 1 ? taken[1] : 0);
        taken[i] = comp->compCarNum;
        comp->fuel = 100;
        comp->createNewSpine();
    }
    return race;
}

// Loads the sheets before the loop, so decoding is not timed, and tears each race down with the
// clock paused, so only construction is measured.
void BM_WorldBuild(benchmark::State& state) {
    useDevice(DevicePlatform::Android, 1280, 720);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sheetsOf(1));
    for (auto _ : state) {
        auto race = buildWorld(1);
        benchmark::DoNotOptimize(race.get());
        state.PauseTiming();
        race.reset();
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldBuild)->Unit(benchmark::kMillisecond);

// Shared body of the two frame benchmarks; withStep decides whether the physics step falls inside
// the timing.
void stepWorld(benchmark::State& state, bool withStep) {
    useDevice(DevicePlatform::Android, 1280, 720);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sheetsOf(1));
    auto race = buildWorld(1);
    // Replaces the 0.035 that buildWorld sets. The rebuild below has to repeat this, since each
    // build sets the rate again.
    race->playerCar->fuelRate = 0;
    Car* cars[] = {race->playerCar.get(), race->compCars[0].get(), race->compCars[1].get(),
                   race->compCars[2].get()};
    for (Car* car : cars) car->accelerate(true);
    int frames = 0;
    for (auto _ : state) {
        for (Car* car : cars) car->update(1.0f / 60);
        if (withStep) {
            race->world->Step(1.0f / 60, 10, 10);
        } else {
            // The step still runs when only the cars are timed, so that their updates see the same
            // moving world as in BM_WorldStep.
            state.PauseTiming();
            race->world->Step(1.0f / 60, 10, 10);
            state.ResumeTiming();
        }
        // Start again before the cars run out of ground (outside the timing).
        if (++frames == 60 * 50) {
            // 60 * 50 is 3000 frames, or 50 seconds of simulated driving.
            state.PauseTiming();
            // The race owns the cars, so the pointers in the array must not be used from here
            // until the loop below has refilled them.
            race.reset();
            eng::AutoreleasePool::getInstance().clear();
            race = buildWorld(1);
            race->playerCar->fuelRate = 0;
            Car* fresh[] = {race->playerCar.get(), race->compCars[0].get(), race->compCars[1].get(),
                            race->compCars[2].get()};
            for (int i = 0; i < 4; ++i) cars[i] = fresh[i], cars[i]->accelerate(true);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
void BM_WorldStep(benchmark::State& state) {
    stepWorld(state, true);
}
void BM_CarUpdates(benchmark::State& state) {
    stepWorld(state, false);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarUpdates)->Unit(benchmark::kMicrosecond);

// The first argument picks the art scale (2 for iPad, otherwise Android) and the second the
// loading path (1 for the batch call, 0 for one sheet at a time).
void BM_TrackSheets(benchmark::State& state) {
    const bool ipad = state.range(0) == 2;
    const bool parallel = state.range(1) == 1;
    if (ipad)
        useDevice(DevicePlatform::IPad, 2048, 1536);
    else
        useDevice(DevicePlatform::Android, 1280, 720);
    const std::vector<std::string> sheets = sheetsOf(3);
    double bytes = 0;
    for (auto _ : state) {
        auto& frames = eng::SpriteFrameCache::getInstance();
        if (parallel) {
            frames.addSpriteFramesWithFiles(sheets);
        } else {
            for (const std::string& sheet : sheets) frames.addSpriteFramesWithFile(sheet);
        }
        state.PauseTiming();
        // Reset in each iteration, so the counter shows one load of the track and not the sum of
        // them all.
        bytes = 0;
        // Samples nine frames, 1, 10, 19 and so on to 73, as many as there are "m" sheets. A hit
        // adds the size of its whole texture, so the total is right only while no two samples
        // share a sheet; a frame not found adds nothing.
        for (int k = 1; k <= 80; k += 9) {
            eng::SpriteFrame* f = frames.getSpriteFrameByName("line-3-m-" + std::to_string(k) + ".png");
            if (f) bytes += double(f->getTexture()->getMemoryBytes());
        }
        // Likewise four frames, 1, 21, 41 and 61, for the four plain sheets.
        for (int k = 1; k <= 80; k += 20) {
            eng::SpriteFrame* f = frames.getSpriteFrameByName("line-3-" + std::to_string(k) + ".png");
            if (f) bytes += double(f->getTexture()->getMemoryBytes());
        }
        // Both caches are emptied outside the timing, or the next iteration would find its sheets
        // already loaded.
        frames.removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        state.ResumeTiming();
    }
    state.counters["texture_MB"] = bytes / (1024.0 * 1024.0);
}
// Runs all four pairings of scale and loading path. Real time is used because the main thread's
// CPU time would leave out the work done on worker threads.
BENCHMARK(BM_TrackSheets)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
