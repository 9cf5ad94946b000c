// Building one car node the way the selection scene does: "DefaultCar.ccbi"
// read with the layout reader, a hero's default body and wheels set, the hero
// skeleton seated and the motor 1 skeleton hung in; then the car is dropped.
//
// Reads the generated Resources (the build's, or TQ_RESOURCES) as an Android
// 1280x720 device sees them. The sheets are loaded once before timing, as
// they stay in the frame cache in the game; each iteration is one whole car
// and cycles through the ten heroes. BM_CarLayoutOnly is the layout part
// alone (no skeletons), so the difference is what the two skeletons cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "garage/CarParts.h"

namespace {

void useResources() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* given = std::getenv("TQ_RESOURCES");
    const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
    eng::FileUtils::getInstance().setResourceRootPath(std::string(given ? given : TQ_RESOURCES_DIR) + "/");
    setup.apply();
}

eng::Node* buildCar(int hero, bool skeletons) {
    eng::LayoutReader reader;
    eng::Node* car = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    if (!car) return nullptr;
    const car::DefaultCar d = car::defaultCarForHero(hero);
    for (int layer : car::kBodyLayerTags) car::setBodyLayer(car->getChildByTag(layer), layer, d.body);
    car::setWheel(car->getChildByTag(car::kRearWheelTag), d.wheel);
    car::setWheel(car->getChildByTag(car::kFrontWheelTag), d.wheel);
    if (skeletons) {
        car::hangHero(car->getChildByTag(car::kHeroHolderTag), hero, car::kHeroSkeletonTagInSelection);
        car::setMotor(car->getChildByTag(car::kMotorHolderTag), 1);
    }
    return car;
}

void run(benchmark::State& state, bool skeletons) {
    useResources();
    eng::Node* first = buildCar(1, skeletons);  // loads the sheets, as an earlier scene would have
    if (!first ||
        (skeletons &&
         !first->getChildByTag(car::kHeroHolderTag)->getChildByTag(car::kHeroSkeletonTagInSelection))) {
        state.SkipWithError("DefaultCar.ccbi or the hero skeleton is missing: build the assets target");
        return;
    }
    eng::AutoreleasePool::getInstance().clear();
    int hero = 0;
    for (auto _ : state) {
        eng::Node* car = buildCar(hero % 10 + 1, skeletons);
        benchmark::DoNotOptimize(car);
        eng::AutoreleasePool::getInstance().clear();  // the car goes, as a dropped node does
        ++hero;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("per car");
}

void BM_CarWithHeroAndMotor(benchmark::State& state) {
    run(state, true);
}
void BM_CarLayoutOnly(benchmark::State& state) {
    run(state, false);
}

}  // namespace

BENCHMARK(BM_CarWithHeroAndMotor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarLayoutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
