#include "race/RoadSelect.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

eng::Scene* RoadSelect::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (RoadSelect* layer = eng::createAutoreleased<RoadSelect>()) scene->addChild(layer);
    return scene;
}

bool RoadSelect::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    addChild(eng::LayerColor::create(eng::Color4B(140, 214, 110, 255), size.width, size.height));
    setKeyboardEnabled(true);
    return true;
}

void RoadSelect::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::BackTab) eng::Director::getInstance()->popScene();
}
