// 20 skeletons of 20 bones each, updated and drawn every frame.
//
// Each skeleton is a chain of 20 bones with one region attachment per bone on
// a shared atlas page, looping an animation that rotates, moves and scales
// every bone. BM_SkeletonFrame/0 plays it steadily; /1 keeps every skeleton
// in a cross-fade between two animations (the costlier case of a hero
// reaction). Drawing goes to a headless GL context under SDL's offscreen
// driver when one opens, else to a renderer without GL (quads are built, not
// sent). The time per iteration is the CPU time of one frame, GL submission
// and swap included; BM_SkeletonUpdateAndQuads is the skeletons' part alone.
// BM_SkeletonCreate makes one node from the files: /0 as a second node from
// the same files does (the data is shared), /1 with the data cache emptied
// first, so the files are read and parsed every time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace eng;

namespace {

constexpr int kSkeletons = 20;
constexpr int kBones = 20;

std::string animationJson(const char* name, float turn) {
    std::string s = "\"" + std::string(name) + "\": {\"bones\": {";
    for (int i = 0; i < kBones; ++i) {
        const std::string b = "b" + std::to_string(i);
        if (i) s += ",";
        s += "\"" + b + "\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": " +
             std::to_string(turn) + ", \"curve\": [0.25, 0, 0.75, 1]}, {\"time\": 1, \"angle\": 0}]," +
             "\"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 1, \"x\": 4, \"y\": 2}]," +
             "\"scale\": [{\"time\": 0, \"x\": 1, \"y\": 1}, {\"time\": 1, \"x\": 1.2, \"y\": 0.9}]}";
    }
    return s + "}, \"slots\": {\"s0\": {\"color\": [{\"time\": 0, \"color\": \"ffffffff\"}, "
               "{\"time\": 1, \"color\": \"ff8080ff\"}]}}}";
}

// Writes the skeleton, its atlas and its page into a temporary folder; returns the folder.
std::string writeSkeleton() {
    std::string dir = "/tmp/bench_skeleton_XXXXXX";
    if (!mkdtemp(dir.data())) return "";
    std::string json = "{\"bones\": [";
    for (int i = 0; i < kBones; ++i) {
        if (i) json += ",";
        json += "{\"name\": \"b" + std::to_string(i) + "\"" +
                (i ? ", \"parent\": \"b" + std::to_string(i - 1) + "\", \"x\": 12, \"rotation\": 5" : "") + "}";
    }
    json += "], \"slots\": [";
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? "," : "") + "{\"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
                std::to_string(i) + "\", \"attachment\": \"r\"}";
    json += "], \"skins\": {\"default\": {";
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? "," : "") + "\"s" + std::to_string(i) +
                "\": {\"r\": {\"path\": \"part\", \"x\": 6, \"width\": 14, \"height\": 8}}";
    json += "}}, \"animations\": {" + animationJson("wiggle", 20) + "," + animationJson("wave", -30) + "}}";

    FileUtils& files = FileUtils::getInstance();
    const std::string atlas = "page.png\nsize: 16,16\nfilter: Linear,Linear\npart\n  xy: 0, 0\n  size: 14, 8\n";
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    Image page;
    page.initWithRGBA(16, 16, pixels.data());
    if (!files.writeStringToFile(json, dir + "/s.json") || !files.writeStringToFile(atlas, dir + "/s.atlas") ||
        !page.saveToFile(dir + "/page.png"))
        return "";
    return dir;
}

struct Stage {
    std::unique_ptr<GLView> view;
    RefPtr<Node> root;
    std::vector<SkeletonAnimation*> skeletons;
    bool ready = false;

    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GLViewConfig config;
        config.hidden = true;
        config.vsync = false;
        view = GLView::create(config);  // may fail: drawing then stops at the renderer
        Renderer& r = Renderer::getInstance();
        r.setDesignResolution(Size(1280, 720));
        if (view) r.setViewport(0, 0, 1280, 720);
        const std::string dir = writeSkeleton();
        if (dir.empty()) return;
        root = Node::create();
        for (int i = 0; i < kSkeletons; ++i) {
            SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(dir + "/s.json", dir + "/s.atlas", 1.5f);
            if (s->isEmpty()) return;
            s->setPosition(float(60 + (i % 5) * 240), float(100 + (i / 5) * 160));
            s->setMix("wiggle", "wave", 0.5f);
            s->setMix("wave", "wiggle", 0.5f);
            s->setAnimation(0, "wiggle", true);
            s->update(0.05f * float(i));  // not all in step
            root->addChild(s);
            skeletons.push_back(s);
        }
        AutoreleasePool::getInstance().clear();
        ready = true;
    }
    ~Stage() {
        root.reset();
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
        TextureCache::getInstance().removeAllTextures();
    }

    void frame(float dt) {
        Renderer& r = Renderer::getInstance();
        for (SkeletonAnimation* s : skeletons) s->update(dt);
        r.beginFrame(Color4F::BLACK);
        root->visit(r, AffineTransform::IDENTITY);
        r.endFrame();
        if (view) view->swapBuffers();
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_SkeletonFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("the benchmark skeleton could not be written or read");
        return;
    }
    const bool mixing = state.range(0) != 0;
    const float dt = 1.0f / 60.0f;
    int frame = 0;
    s.frame(dt);  // first frame uploads the page
    for (auto _ : state) {
        // Restarting the other animation every 0.4 s keeps every fade of 0.5 s under way.
        if (mixing && frame++ % 24 == 0) {
            for (SkeletonAnimation* sk : s.skeletons)
                sk->setAnimation(0, sk->getCurrentAnimationName() == "wave" ? "wiggle" : "wave", true);
            AutoreleasePool::getInstance().clear();
        }
        s.frame(dt);
    }
    state.counters["gl"] = s.view ? 1 : 0;
    state.counters["draw_calls"] = Renderer::getInstance().getDrawCalls();
    state.counters["quads"] = Renderer::getInstance().getQuadCount();
}

// The skeletons' own share of a frame: advance, pose and build the quads,
// without the renderer.
void BM_SkeletonUpdateAndQuads(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("the benchmark skeleton could not be written or read");
        return;
    }
    std::vector<Quad> quads;
    std::vector<Texture*> textures;
    quads.reserve(kSkeletons * kBones);
    textures.reserve(kSkeletons * kBones);
    for (auto _ : state) {
        quads.clear();
        textures.clear();
        for (SkeletonAnimation* sk : s.skeletons) {
            sk->update(1.0f / 60.0f);
            sk->appendQuads(sk->getNodeToParentTransform(), quads, textures);
        }
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = double(quads.size());
}

void BM_SkeletonCreate(benchmark::State& state) {
    static const std::string dir = writeSkeleton();
    if (dir.empty()) {
        state.SkipWithError("the benchmark skeleton could not be written");
        return;
    }
    const bool reread = state.range(0) != 0;
    const std::string json = dir + "/s.json", atlas = dir + "/s.atlas";
    for (auto _ : state) {
        if (reread) SkeletonAnimation::purgeSkeletonDataCache();
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(json, atlas, 1.5f);
        benchmark::DoNotOptimize(s);
        AutoreleasePool::getInstance().clear();
    }
}

}  // namespace

BENCHMARK(BM_SkeletonCreate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonUpdateAndQuads)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
