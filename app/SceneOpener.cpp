#include "SceneOpener.h"

#include <vector>

#include "core/CarObject.h"
#include "core/EnterScene.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "race/RoadScene.h"
#include "race/RoadSelect.h"
#include "selection/CarSelect.h"

namespace host {

namespace {
constexpr const char* kTag = "host";

// The scenes in the order a player meets them, bottom of the stack first.
using Stack = std::vector<eng::RefPtr<eng::Scene>>;

// Puts a scene on the stack. The one it covers lets its pictures go first, as
// it would once covered in play: five scenes built at once would otherwise
// hold every picture of all five before the first frame.
template <class Make>
void stand(Stack& stack, Make make) {
    if (!stack.empty()) eng::Director::getInstance()->releaseTexturesOf(stack.back().get());
    stack.emplace_back(make());
}

// One function per entry, each standing on the one beneath it. A scene that a
// build does not have yet answers "not available" here and nowhere else:
//     error = "not available in this build"; return false;
bool title(Stack& stack, std::string&) {
    stand(stack, [&] { return EnterScene::createScene(); });
    return true;
}

bool selection(Stack& stack, std::string& error) {
    if (!title(stack, error)) return false;
    stand(stack, [&] { return CarSelect::createScene(); });
    return true;
}

bool garage(Stack& stack, int hero, std::string& error) {
    if (!selection(stack, error)) return false;
    stand(stack, [&] { return GarageScene::createScene(hero); });
    return true;
}

// The car of a garage scene: the node tree that seats the hero.
eng::Node* garageCar(eng::Node* node) {
    if (node->getChildByTag(car::kHeroHolderTag) && node->getChildByTag(car::kRearWheelTag)) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = garageCar(child)) return found;
    return nullptr;
}

// What the garage's Go does before it opens the map: the record takes the
// garage's own car node (one more reference), not yet used, with the hero.
void handOverCar(eng::Scene* garageScene, int hero) {
    CarObject* record = CarObject::getInstance();
    eng::Node* car = garageCar(garageScene);
    if (!car) ENG_LOGW(kTag, "the garage of hero %d shows no car to hand over", hero);
    if (car) car->retain();
    if (record->carNode) record->carNode->release();
    record->carNode = car;
    record->isUsed = false;
    record->persNum = hero;
}

bool map(Stack& stack, int hero, std::string& error) {
    if (!garage(stack, hero, error)) return false;
    handOverCar(stack.back().get(), hero);
    stand(stack, [&] { return RoadSelect::createScene(); });
    return true;
}

bool race(Stack& stack, int hero, int track, int level, std::string& error) {
    if (!map(stack, hero, error)) return false;
    stand(stack, [&] { return RoadScene::createScene(track, level); });
    return true;
}
}  // namespace

bool SceneOpener::open(const OpenTarget& target, std::string& error) {
    Stack stack;
    bool built = false;
    switch (target.kind) {
        case OpenTarget::Kind::None: error = "no scene to open"; break;
        case OpenTarget::Kind::Selection: built = selection(stack, error); break;
        case OpenTarget::Kind::Garage: built = garage(stack, target.hero, error); break;
        case OpenTarget::Kind::Map: built = map(stack, target.hero, error); break;
        case OpenTarget::Kind::Race: built = race(stack, target.hero, target.track, target.level, error); break;
    }
    if (!built) {
        error = "--open " + target.describe() + ": " + error;
        return false;
    }
    auto* director = eng::Director::getInstance();
    for (const auto& scene : stack) director->pushScene(scene.get());
    ENG_LOGI(kTag, "opened %s over %zu scene(s)", target.describe().c_str(), stack.size() - 1);
    return true;
}

}  // namespace host
