// 2,000 sprites from one sheet, drawn headless: draw calls and CPU time per frame.
//
// BM_SubmitFrame measures what the game thread pays: traversing the scene,
// building quads, batching and handing them to GL. BM_DrawnFrame also waits
// for the (software) GPU, so its real time is the whole frame under llvmpipe.
// Read the draw_calls counter against the target of at most 3.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include <GLES3/gl3.h>

#include "engine/base/Ref.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace eng;

namespace {

constexpr int kSprites = 2000;

// The three-frame sheet of the render tests, found from this file's place in the tree.
std::string sheetPath() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/../tests/data/render/sheet.plist";
}

struct Stage {
    std::unique_ptr<GLView> view;
    RefPtr<Node> root;

    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GLViewConfig config;
        config.width = 1280;
        config.height = 720;
        config.hidden = true;
        config.vsync = false;
        view = GLView::create(config);
        if (!view) return;
        Renderer& r = Renderer::getInstance();
        r.setDesignResolution(Size(1280, 720));
        r.setViewport(0, 0, 1280, 720);
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheetPath());
        root = Node::create();
        const char* frames[] = {"a.png", "b.png", "c.png"};
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, 1280), y(0, 720), angle(0, 360), scale(0.5f, 3.0f);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithSpriteFrameName(frames[i % 3]);
            s->setPosition(x(rng), y(rng));
            s->setRotation(angle(rng));
            s->setScale(scale(rng));
            s->setOpacity(static_cast<uint8_t>(128 + i % 128));
            root->addChild(s);
        }
        AutoreleasePool::getInstance().clear();
    }
    ~Stage() {
        root.reset();
        Director::destroyInstance();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }

    void frame(bool waitForGpu) {
        Renderer& r = Renderer::getInstance();
        r.beginFrame(Color4F::BLACK);
        root->visit(r, AffineTransform::IDENTITY);
        r.endFrame();
        if (waitForGpu) glFinish();
        view->swapBuffers();
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void run(benchmark::State& state, bool waitForGpu) {
    Stage& s = stage();
    if (!s.view) {
        state.SkipWithError("no GL view under the offscreen driver");
        return;
    }
    s.frame(true);  // first frame uploads the sheet
    for (auto _ : state) s.frame(waitForGpu);
    state.counters["draw_calls"] = Renderer::getInstance().getDrawCalls();
    state.counters["quads"] = Renderer::getInstance().getQuadCount();
}

void BM_SubmitFrame(benchmark::State& state) { run(state, false); }
void BM_DrawnFrame(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
