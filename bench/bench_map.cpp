// The track map on an Android 1280x720 device with the generated Resources
// (the build's, or TQ_RESOURCES), drawn on llvmpipe under SDL's offscreen
// driver (real time):
//
//   BM_MapFrameDrawn   one steady frame of the map (decorations animating):
//                      draw_calls and allocs per frame.
//   BM_ThreeRaces      three races in a row pushed from the map, each driven
//                      for a while and popped back to the map, whose entry gives
//                      back what the race loaded: the peak resident memory of
//                      each race (race1_mb ... race3_mb) and the textures cached
//                      on the map after each return (tex_after1 ... 3).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Memory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "race/RoadScene.h"
#include "race/RoadSelect.h"

#include "AllocationCounter.h"

using namespace eng;

namespace {

std::unique_ptr<GLView> g_view;

bool setUp() {
    static bool ready = false;
    if (ready) return true;
    Memory::configureAllocator();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GLViewConfig config;
    config.width = 1280;
    config.height = 720;
    config.hidden = true;
    config.vsync = false;
    g_view = GLView::create(config);
    if (!g_view) return false;
    Renderer& renderer = Renderer::getInstance();
    renderer.setDesignResolution(Size(1280, 720));
    renderer.setViewport(0, 0, 1280, 720);
    Director::getInstance()->setRenderer(&renderer);
    const char* given = std::getenv("TQ_RESOURCES");
    const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRootPath(std::string(given ? given : TQ_RESOURCES_DIR) + "/");
    setup.apply();
    Director::getInstance()->setDesignResolutionSize(Size(setup.designWidth, setup.designHeight));
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tq-bench-map-" + std::to_string(getpid()))).string() +
        "/";
    std::filesystem::create_directories(dir);
    files.setWritablePath(dir);
    UserDefault::getInstance().reopen(dir);
    Settings::set("backend", "http://127.0.0.1:9");
    // As the game does: music left behind goes at the map's purge.
    Director::getInstance()->addCachePurger([] { AudioEngine::releaseIdleSounds(1024 * 1024); });
    ready = true;
    return true;
}

void drawFrame() {
    Director::getInstance()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    g_view->swapBuffers();
}

// Resident memory in MB, from /proc.
double residentMb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The garage's car node: the tree that seats the hero.
Node* garageCar(Node* node) {
    if (node->getChildByTag(car::kHeroHolderTag) && node->getChildByTag(car::kRearWheelTag)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = garageCar(child)) return found;
    return nullptr;
}

// A garage with hero 1 whose car is handed over as its Go does, and the map over it.
void showMap() {
    Director* director = Director::getInstance();
    Scene* garage = GarageScene::createScene(1);
    if (director->getRunningScene())
        director->replaceScene(garage);
    else
        director->runWithScene(garage);
    drawFrame();
    CarObject* record = CarObject::getInstance();
    Node* carNode = garageCar(garage);
    if (carNode) carNode->retain();
    if (record->carNode) record->carNode->release();
    record->carNode = carNode;
    record->isUsed = false;
    record->persNum = 1;
    director->pushScene(RoadSelect::createScene());
    drawFrame();
}

void BM_MapFrameDrawn(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    showMap();
    for (int i = 0; i < 30; ++i) drawFrame();
    Renderer& renderer = Renderer::getInstance();
    unsigned drawCalls = 0;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = benchHeapAllocations();
        drawFrame();
        allocations += benchHeapAllocations() - before;
        drawCalls += renderer.getDrawCalls();
        ++frames;
    }
    state.counters["draw_calls"] = benchmark::Counter(double(drawCalls) / double(frames ? frames : 1));
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(frames ? frames : 1));
    state.SetLabel("per frame");
}

void BM_ThreeRaces(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    Director* director = Director::getInstance();
    for (auto _ : state) {
        showMap();
        for (int race = 1; race <= 3; ++race) {
            director->pushScene(RoadScene::createScene(race, race));
            double peak = 0;
            for (int i = 0; i < 600; ++i) {
                drawFrame();
                peak = std::max(peak, residentMb());
            }
            director->popScene();
            drawFrame();
            drawFrame();
            state.counters["race" + std::to_string(race) + "_mb"] = peak;
            state.counters["tex_after" + std::to_string(race)] =
                double(TextureCache::getInstance().getTextureCount());
        }
    }
    state.SetLabel("three races of 600 frames from one map");
}

}  // namespace

BENCHMARK(BM_MapFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreeRaces)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
