// Scene-graph frame costs over 2,000 moving nodes.
//
// Run: bench_scene. The "node" counter is the time per node per frame
// (inverse rate): the target is under 150 ns for the action step plus the
// transform update together.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

constexpr int kNodes = 2000;

// Draws nothing, so only the scene graph's own work is measured.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Color4F&) override {}
    void endFrame() override {}
};

// Scene with kNodes sprites-to-be spread over a few parents, as a race screen is.
Scene* buildScene() {
    Scene* scene = Scene::create();
    for (int group = 0; group < 20; ++group) {
        Node* parent = Node::create();
        parent->setPosition(float(group * 50), 100);
        scene->addChild(parent, group % 3);
        for (int i = 0; i < kNodes / 20; ++i) {
            Node* n = Node::create();
            n->setContentSize(Size(40, 30));
            n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            n->setPosition(float(i * 3), float(i * 2));
            parent->addChild(n, i % 4 - 2);
        }
    }
    return scene;
}

void reportPerNode(benchmark::State& state) {
    state.counters["node"] = benchmark::Counter(double(state.iterations()) * kNodes,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Transform update alone: every node changes rotation and position (what an
// action step writes) and the tree is visited, composing every world transform.
void BM_TransformUpdate(benchmark::State& state) {
    Director::destroyInstance();
    RefPtr<Scene> scene(buildScene());
    NullRenderer renderer;
    float angle = 0;
    for (auto _ : state) {
        angle += 1.0f;
        for (Node* parent : scene->getChildren())
            for (Node* n : parent->getChildren()) {
                n->setRotation(angle);
                n->setPositionX(n->getPositionX() + 0.01f);
            }
        scene->visit(renderer, AffineTransform::IDENTITY);
    }
    reportPerNode(state);
    scene.reset();
    Director::destroyInstance();
}
BENCHMARK(BM_TransformUpdate);

}  // namespace

BENCHMARK_MAIN();
