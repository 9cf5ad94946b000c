// Scene-graph frame costs over 2,000 moving nodes.
//
// Run: bench_scene. The "node" counter is the time per node per frame
// (inverse rate): the target is under 150 ns for the action step plus the
// transform update together.
#include <benchmark/benchmark.h>

#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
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

// Every node runs an endless action: half turn, half drift.
Scene* buildAnimatedScene() {
    Scene* scene = buildScene();
    int i = 0;
    for (Node* parent : scene->getChildren())
        for (Node* n : parent->getChildren()) {
            if (i++ % 2)
                n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
            else
                n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(5, 3))));
        }
    return scene;
}

// The action step alone.
void BM_ActionStep(benchmark::State& state) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    director->runWithScene(buildAnimatedScene());
    director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);  // enters the scene: actions start
    ActionManager* actions = director->getActionManager();
    for (auto _ : state) actions->update(Director::VIRTUAL_FRAME_SECONDS);
    reportPerNode(state);
    Director::destroyInstance();
}
BENCHMARK(BM_ActionStep);

// A whole Director frame: scheduler, action step, visit of the tree (with a
// renderer that draws nothing), end-of-frame work.
void BM_FrameWithActions(benchmark::State& state) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    NullRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(buildAnimatedScene());
    director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    for (auto _ : state) director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    reportPerNode(state);
    Director::destroyInstance();
}
BENCHMARK(BM_FrameWithActions);

}  // namespace

BENCHMARK_MAIN();
