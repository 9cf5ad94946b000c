#include "selection/CarSelect.h"

#include "engine/event/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

std::map<std::string, std::string> CarSelect::carsMap;

eng::Scene* CarSelect::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (CarSelect* layer = eng::createAutoreleased<CarSelect>()) scene->addChild(layer);
    return scene;
}

bool CarSelect::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    addChild(eng::LayerColor::create(eng::Color4B(120, 196, 255, 255), size.width, size.height));
    setKeyboardEnabled(true);
    return true;
}

void CarSelect::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape) eng::Director::getInstance()->popScene();
}
