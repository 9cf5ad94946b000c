// The hero selection on an Android 1280x720 device with the generated
// Resources (the build's, or TQ_RESOURCES) and ten saved cars on disk, each
// with its three canvas images (30 pictures), all drawn on llvmpipe under
// SDL's offscreen driver (real time):
//
//   BM_SelectionEnter        CarSelect::createScene up to its first drawn frame:
//                            ten cars from the layout, ten heroes, thirty canvases
//                            rebuilt from their pictures.
//   BM_SelectionFrameDrawn   one steady frame of the showroom (the fan turning,
//                            the heroes breathing): draw_calls and allocs per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "selection/CarSelect.h"

#include "AllocationCounter.h"

using namespace eng;

namespace {

std::unique_ptr<GLView> g_view;
std::string g_savedDir, g_emptyDir;

// The device, a GL surface, and ten saved cars with paint in a fresh writable directory.
bool setUp() {
    static bool ready = false;
    if (ready) return true;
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
        (std::filesystem::temp_directory_path() / ("tq-bench-select-" + std::to_string(getpid()))).string() +
        "/";
    std::filesystem::create_directories(dir + "empty");
    g_savedDir = dir;
    g_emptyDir = dir + "empty/";
    std::atexit([] { std::filesystem::remove_all(g_savedDir); });
    files.setWritablePath(dir);
    UserDefault::getInstance().reopen(dir);
    Settings::set("backend", "http://127.0.0.1:9");

    // A body canvas at 1x is the 640 x 400 layer frame; paint stripes of colour on it.
    const int wide = 640, high = 400;
    std::vector<uint8_t> pixels(static_cast<size_t>(wide) * high * 4, 0);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * wide + x) * 4];
            if ((x / 40 + y / 40) % 3 == 0) p[0] = 255, p[1] = 200, p[3] = 255;
        }
    Image paint;
    if (!paint.initWithRGBA(wide, high, pixels.data())) return false;
    for (int hero = 1; hero <= 10; ++hero) {
        ValueMap car;
        car["body1"] = Value(hero + 1);
        car["body2"] = Value(hero + 1);
        car["body3"] = Value(hero + 1);
        car["wheel_left"] = Value(hero);
        car["wheel_right"] = Value(hero);
        car["engine"] = Value(1 + hero % 9);
        ValueMap siren;
        siren["itemName"] = Value("siren-1.png");
        siren["itemTag"] = Value(7);
        siren["posX"] = Value(300.0f);
        siren["posY"] = Value(10.0f);
        siren["ancX"] = Value(0.4f);
        siren["ancY"] = Value(0.05f);
        car["navarot1"] = Value(ValueVector{});
        car["navarot2"] = Value(ValueVector{});
        car["navarot3"] = Value(ValueVector{Value(siren)});
        car["rand"] = Value(1000 + hero);
        files.writeToFile(car, dir + "level-1.0-" + std::to_string(hero) + ".plist");
        for (int layer = 1; layer <= 3; ++layer)
            paint.saveToFile(dir + std::to_string(hero) + "-canvas" + std::to_string(layer) + "-" +
                             std::to_string(1000 + hero) + ".png");
    }
    ready = true;
    return true;
}

void drawFrame() {
    Director::getInstance()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    g_view->swapBuffers();
}

void showSelection() {
    Director* director = Director::getInstance();
    Scene* scene = CarSelect::createScene();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    drawFrame();
}

// Argument 1: ten saved cars with paint; 0: none.
void BM_SelectionEnter(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    FileUtils::getInstance().setWritablePath(state.range(0) ? g_savedDir : g_emptyDir);
    showSelection();  // sheets, skeletons and pictures decoded once, as after the title
    for (auto _ : state) showSelection();
    state.SetLabel(state.range(0) ? "createScene to its first drawn frame, 10 saved cars"
                                  : "createScene to its first drawn frame, default cars");
    FileUtils::getInstance().setWritablePath(g_savedDir);
}

// Argument 1: ten saved cars with paint; 0: none (every car its default, no canvases).
void BM_SelectionFrameDrawn(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    FileUtils::getInstance().setWritablePath(state.range(0) ? g_savedDir : g_emptyDir);
    showSelection();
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
    state.SetLabel(state.range(0) ? "per frame, 10 saved cars" : "per frame, default cars");
    FileUtils::getInstance().setWritablePath(g_savedDir);
}

}  // namespace

BENCHMARK(BM_SelectionEnter)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SelectionFrameDrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
