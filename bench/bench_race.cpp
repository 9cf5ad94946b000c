// The race, the game's heaviest scene, on an Android 1280x720 device with the
// generated Resources (the build's, or TQ_RESOURCES):
//
//   BM_RaceFrameLogic   one frame of the race with go held, no drawing: the
//                       frame step (physics included), actions and scheduler.
//                       allocs is heap allocations per frame on average, and
//                       alloc_free the share of frames that made none: only
//                       frames that build something (a tile, a parallax
//                       sprite, a pickup's particles, a popup) allocate.
//   BM_RaceSceneBuild   RoadScene::createScene up to its first frame.
//   BM_RaceFrameDrawn   one whole frame drawn on llvmpipe under SDL's offscreen
//                       driver (real time); draw_calls per frame.
//
// Every race starts past the green light with go held and is rebuilt (outside
// the timing) when the player finishes or the tank runs dry.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "core/Coins.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "garage/CarParts.h"
#include "race/RoadScene.h"

// --- heap allocations, counted ---------------------------------------------------
// GCC sees malloc/free pairs across these replacements and warns of a mismatch.
#include "AllocationCounter.h"

using namespace eng;

namespace {

constexpr int kTrack = 1, kLevel = 1;

void useDevice() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* given = std::getenv("TQ_RESOURCES");
    const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
    FileUtils::getInstance().setResourceRootPath(std::string(given ? given : TQ_RESOURCES_DIR) + "/");
    setup.apply();
    Director::getInstance()->setDesignResolutionSize(Size(setup.designWidth, setup.designHeight));
    UserDefault::getInstance().reopen(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"));
    AppManager::bgSoundVolume = 0.0f;
}

// The garage's hand-over of hero 1's default car with motor 1.
void handOverCar() {
    static RefPtr<Node> held;
    LayoutReader reader;
    Node* car = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    if (!car) return;
    const car::DefaultCar d = car::defaultCarForHero(1);
    for (int layer : car::kBodyLayerTags) car::setBodyLayer(car->getChildByTag(layer), layer, d.body);
    car::setWheel(car->getChildByTag(car::kRearWheelTag), d.wheel);
    car::setWheel(car->getChildByTag(car::kFrontWheelTag), d.wheel);
    car::hangHero(car->getChildByTag(car::kHeroHolderTag), 1);
    car::setMotor(car->getChildByTag(car::kMotorHolderTag), 1);
    held = car;
    CarObject::getInstance()->carNode = car;
    CarObject::getInstance()->isUsed = false;
    CarObject::getInstance()->persNum = 1;
    CarObject::getInstance()->motorNum = 1;
}

void frame() {
    Director::getInstance()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
}

// A race on screen past its green light with go held.
RoadScene* freshRace() {
    useDevice();
    handOverCar();
    Scene* scene = RoadScene::createScene(kTrack, kLevel);
    if (scene->getChildren().empty()) return nullptr;
    auto* race = dynamic_cast<RoadScene*>(scene->getChildren()[0]);
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    frame();
    while (!race->raceStarted) frame();
    race->goPressed = true;
    for (int i = 0; i < 30; ++i) frame();  // driving, the first pickups' particles made
    return race;
}

bool over(const RoadScene* race) {
    return race->getChildByTag(RoadScene::kPopupTag) != nullptr;
}

void BM_RaceFrameLogic(benchmark::State& state) {
    RoadScene* race = freshRace();
    if (!race) {
        state.SkipWithError("the race did not build: build the assets target");
        return;
    }
    long allocations = 0, frames = 0, quietFrames = 0;
    for (auto _ : state) {
        if (over(race)) {
            state.PauseTiming();
            race = freshRace();
            state.ResumeTiming();
        }
        const long before = benchHeapAllocations();
        frame();
        const long made = benchHeapAllocations() - before;
        allocations += made;
        quietFrames += made == 0;
        ++frames;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(frames ? frames : 1));
    // Frames that build nothing (no tile, parallax sprite, pickup or popup) allocate nothing.
    state.counters["alloc_free"] = benchmark::Counter(double(quietFrames) / double(frames ? frames : 1));
    state.SetLabel("per frame");
}

void BM_RaceSceneBuild(benchmark::State& state) {
    useDevice();
    freshRace();  // the sheets and pictures the race uses are decoded once, as in the game
    for (auto _ : state) {
        handOverCar();
        Scene* scene = RoadScene::createScene(kTrack, kLevel);
        Director::getInstance()->replaceScene(scene);
        frame();
    }
    state.SetLabel("createScene to its first frame");
}

void BM_RaceFrameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GLViewConfig config;
    config.width = 1280;
    config.height = 720;
    config.hidden = true;
    config.vsync = false;
    std::unique_ptr<GLView> view = GLView::create(config);
    if (!view) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    Renderer& renderer = Renderer::getInstance();
    renderer.setDesignResolution(Size(1280, 720));
    renderer.setViewport(0, 0, 1280, 720);
    Director::getInstance()->setRenderer(&renderer);
    RoadScene* race = freshRace();
    if (!race) {
        state.SkipWithError("the race did not build: build the assets target");
        return;
    }
    unsigned drawCalls = 0, frames = 0;
    for (auto _ : state) {
        if (over(race)) {
            state.PauseTiming();
            race = freshRace();
            state.ResumeTiming();
        }
        frame();
        view->swapBuffers();
        drawCalls += renderer.getDrawCalls();
        ++frames;
    }
    state.counters["draw_calls"] = benchmark::Counter(double(drawCalls) / double(frames ? frames : 1));
    Director::getInstance()->setRenderer(nullptr);
    state.SetLabel("per frame");
}

}  // namespace

BENCHMARK(BM_RaceFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RaceFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
