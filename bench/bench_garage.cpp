// The garage on an Android 1280x720 device with the generated Resources (the
// build's, or TQ_RESOURCES), drawn on llvmpipe under SDL's offscreen driver:
//
//   BM_GarageBuild        GarageScene::createScene up to its first drawn frame.
//   BM_GarageFrame        one steady frame drawn (real time); draw_calls and
//                         allocs (heap allocations) per frame.
//   BM_GarageDrive        one frame of a drive between stations (the arrows'
//                         drive, belt refills included), drawn.
//   BM_GarageStroke1000   one finger movement that paints 1,000 dabs into each
//                         of the three canvases.
//   BM_GarageSave         saveCar: three canvas read-backs, three PNG writes, the file.
//   BM_GarageLoadSaved    createScene with a saved car (parts, accessories, paint)
//                         up to its first drawn frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/AppManager.h"
#include "core/Coins.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "garage/GarageScene.h"

#include "AllocationCounter.h"

using namespace eng;

namespace {

// Created once by useDevice and kept for all benchmarks of the process. frame() uses it unchecked,
// so it may be called only after useDevice has returned true.
std::unique_ptr<GLView> g_view;

// Sets up the device on the first call and answers from the stored result afterwards. `done` is
// set before the work starts, so a failed set-up is not tried again: each later benchmark gets
// false at once and skips.
bool useDevice() {
    static bool done = false, ok = false;
    if (done) return ok;
    done = true;
    // The last argument, 0, leaves a value already in the environment alone, so another driver can
    // be chosen from outside.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* given = std::getenv("TQ_RESOURCES");
    const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
    FileUtils::getInstance().setResourceRootPath(std::string(given ? given : TQ_RESOURCES_DIR) + "/");
    setup.apply();
    const std::string dir = std::filesystem::temp_directory_path().string() + "/bench_garage/";
    // Emptied at the start, so that cars and settings saved by an earlier run do not reach this
    // one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FileUtils::getInstance().setWritablePath(dir);
    UserDefault::getInstance().reopen(dir);
    AppManager::bgSoundVolume = 0.0f;
    GLViewConfig config;
    config.width = 1280;
    config.height = 720;
    config.hidden = true;
    // With vsync on, swapBuffers could wait for the display, and that wait would count as frame
    // time.
    config.vsync = false;
    g_view = GLView::create(config);
    if (!g_view) return false;
    Renderer& renderer = Renderer::getInstance();
    renderer.setDesignResolution(Size(1280, 720));
    renderer.setViewport(0, 0, 1280, 720);
    // The Director takes the design size that DeviceSetup chose, while the renderer above works in
    // the 1280x720 of the surface.
    Director::getInstance()->setDesignResolutionSize(Size(setup.designWidth, setup.designHeight));
    Director::getInstance()->setRenderer(&renderer);
    ok = true;
    return ok;
}

// Advances the game by one fixed step, however long the drawing really takes, so the animations
// run through the same steps on a fast and on a slow machine.
void frame() {
    Director::getInstance()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    g_view->swapBuffers();
}

// Builds hero 1's garage, makes it the running scene and draws one frame. The first call has no
// scene to replace and starts the Director instead. The result is the scene's first child, or null
// when there is none or it is not a GarageScene; the scene owns it, so the pointer must not be
// used after the next showGarage.
GarageScene* showGarage() {
    Scene* scene = GarageScene::createScene(1);
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    frame();
    return scene->getChildren().empty() ? nullptr : dynamic_cast<GarageScene*>(scene->getChildren()[0]);
}

// The benchmarks share one writable folder, and a car saved by one would be loaded by the garage
// of the next. Call this before showGarage to get an unsaved car; files with other extensions
// stay.
void removeSavedCar() {
    for (const auto& e : std::filesystem::directory_iterator(FileUtils::getInstance().getWritablePath()))
        if (e.path().extension() == ".png" || e.path().extension() == ".plist")
            std::filesystem::remove(e.path());
}

void BM_GarageBuild(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    showGarage();  // pictures and sheets decoded once, as in the game
    // Each pass replaces the garage of the pass before, so the switch of scenes is part of the
    // measured time.
    for (auto _ : state) showGarage();
    state.SetLabel("createScene to its first drawn frame");
}

void BM_GarageFrame(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    if (!showGarage()) return state.SkipWithError("the garage did not build: build the assets target");
    // Lets the garage run for 120 uncounted frames first, so that work done only after opening
    // stays out of the averages.
    for (int i = 0; i < 120; ++i) frame();
    long allocations = 0, frames = 0;
    unsigned drawCalls = 0;
    for (auto _ : state) {
        // Read right before and right after the frame, which keeps allocations made elsewhere in
        // the loop out of the count.
        const long before = benchHeapAllocations();
        frame();
        allocations += benchHeapAllocations() - before;
        drawCalls += Renderer::getInstance().getDrawCalls();
        ++frames;
    }
    // The 1 guards the division when no frame was counted.
    state.counters["draw_calls"] = double(drawCalls) / double(frames ? frames : 1);
    state.counters["allocs"] = double(allocations) / double(frames ? frames : 1);
    state.SetLabel("per frame");
}

void BM_GarageDrive(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    GarageScene* garage = showGarage();
    if (!garage) return state.SkipWithError("the garage did not build");
    unsigned drawCalls = 0, frames = 0;
    int direction = 1;
    for (auto _ : state) {
        // Asks for the next station only when no action with tag 9 is left on the background;
        // otherwise the frame just continues the drive under way. The direction turns at both
        // ends, so the stations go 0, 1, 2, 3, 4, 3 and so on, and neither -1 nor 5 is asked for.
        if (!garage->background->getActionByTag(9)) {
            if (garage->currentTab == 4) direction = -1;
            if (garage->currentTab == 0) direction = 1;
            garage->menuClickArrow(garage->currentTab + direction);
        }
        frame();
        drawCalls += Renderer::getInstance().getDrawCalls();
        ++frames;
    }
    state.counters["draw_calls"] = double(drawCalls) / double(frames ? frames : 1);
    state.SetLabel("per frame");
}

void BM_GarageStroke1000(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    GarageScene* garage = showGarage();
    if (!garage) return state.SkipWithError("the garage did not build");
    // Set directly, without a drive, so that the touches below paint.
    garage->currentTab = 3;
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    const float spacing = 16.0f * AppManager::getInstance()->assetScale;
    const Vec2 start = garage->car->getPosition();
    // 1,000 dabs have 999 gaps between them. At an assetScale of 1 the stroke is 999 * 16 = 15984
    // long, far past the edge of the screen, and is sent as a single move.
    const Vec2 end = start + Vec2(999.0f * spacing, 0);
    for (auto _ : state) {
        // Only the move and its drawing are timed. The began and ended touches run with the clock
        // stopped, yet each pass needs both, so that touch 1 starts a fresh stroke every time.
        state.PauseTiming();
        touches->dispatchTouches(TouchPhase::Began, {{1, start.x, start.y}});
        state.ResumeTiming();
        touches->dispatchTouches(TouchPhase::Moved, {{1, end.x, end.y}});  // 1,000 dabs a canvas
        glFinish();                                                        // the dabs drawn, not only queued
        state.PauseTiming();
        touches->dispatchTouches(TouchPhase::Ended, {{1, end.x, end.y}});
        state.ResumeTiming();
    }
    state.SetLabel("1,000 dabs into each of three canvases");
}

void BM_GarageSave(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    GarageScene* garage = showGarage();
    if (!garage) return state.SkipWithError("the garage did not build");
    // Nothing is painted first, so this times saving the car as the garage opens it.
    for (auto _ : state) garage->saveCar();
    state.SetLabel("three read-backs, three PNGs, the file");
}

void BM_GarageLoadSaved(benchmark::State& state) {
    if (!useDevice()) return state.SkipWithError("no offscreen GL");
    removeSavedCar();
    GarageScene* garage = showGarage();
    if (!garage) return state.SkipWithError("the garage did not build");
    // Paint on the car and an accessory, saved.
    garage->currentTab = 3;
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    // A stroke 400 wide and 40 high, centred on the car from left to right.
    const Vec2 p = garage->car->getPosition();
    touches->dispatchTouches(TouchPhase::Began, {{1, p.x - 200, p.y}});
    touches->dispatchTouches(TouchPhase::Moved, {{1, p.x + 200, p.y + 40}});
    touches->dispatchTouches(TouchPhase::Ended, {{1, p.x + 200, p.y + 40}});
    // Saved once, before the timed loop. The loop removes no files, so every showGarage in it
    // finds the same saved car.
    garage->saveCar();
    for (auto _ : state) showGarage();
    state.SetLabel("createScene with a saved car to its first drawn frame");
}

}  // namespace

// Builds, saves and loads run a fixed ten times, in place of a count the library works out from
// the timings.
BENCHMARK(BM_GarageBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
// Judged by wall time: llvmpipe draws on threads of its own, and the default CPU time covers only
// the main thread.
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GarageDrive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GarageStroke1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GarageSave)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GarageLoadSaved)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
