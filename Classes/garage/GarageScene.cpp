#include "garage/GarageScene.h"

#include "core/CarObject.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "garage/CarParts.h"

namespace {
int persNum = 1;
}

eng::Color3B GarageScene::getCarColor(int body) {
    return car::bodyColor(body);
}

eng::Scene* GarageScene::createScene(int heroNumber) {
    persNum = heroNumber;
    eng::Scene* scene = eng::Scene::create();
    if (GarageScene* layer = eng::createAutoreleased<GarageScene>()) scene->addChild(layer);
    return scene;
}

bool GarageScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    addChild(eng::LayerColor::create(eng::Color4B(255, 214, 120, 255), size.width, size.height));
    eng::LayoutReader reader;
    if (eng::Node* carNode = reader.readNodeGraphFromFile("DefaultCar.ccbi")) {
        const car::DefaultCar d = car::defaultCarForHero(persNum);
        for (int layer : car::kBodyLayerTags) car::setBodyLayer(carNode->getChildByTag(layer), layer, d.body);
        car::setWheel(carNode->getChildByTag(car::kRearWheelTag), d.wheel);
        car::setWheel(carNode->getChildByTag(car::kFrontWheelTag), d.wheel);
        car::hangHero(carNode->getChildByTag(car::kHeroHolderTag), persNum);
        car::setMotor(carNode->getChildByTag(car::kMotorHolderTag), 1);
        carNode->setPosition(size.width * 0.5f, size.height * 0.409f);
        addChild(carNode, 1);
    }
    CarObject::getInstance()->motorNum = 1;
    setKeyboardEnabled(true);
    return true;
}

void GarageScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::BackTab) eng::Director::getInstance()->popScene();
}
