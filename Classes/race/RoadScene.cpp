#include "race/RoadScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// First form: the race's set-up, lights, controls and music come with the race
// scene's own work; this builds an empty race layer that the back key leaves.

int trackNum = 1;
int levelNum = 1;
int gasSoundId = -1;
int beepSoundId = -1;
float trackLength = 0.0f;
eng::Vec2 finishPos;
eng::Vec2 maxReached;
int tileNum = 1;

eng::Scene* RoadScene::createScene(int track, int level) {
    trackNum = track;
    levelNum = level;
    eng::Scene* scene = eng::Scene::create();
    if (RoadScene* layer = eng::createAutoreleased<RoadScene>()) scene->addChild(layer);
    return scene;
}

RoadScene::~RoadScene() = default;

bool RoadScene::init() {
    if (!eng::Layer::init()) return false;
    tileNum = 1;
    setKeyboardEnabled(true);
    return true;
}

void RoadScene::onEnter() {
    eng::Layer::onEnter();
}

void RoadScene::update(float) {}

void RoadScene::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}
void RoadScene::onTouchesMoved(const std::vector<eng::Touch*>&, eng::Event*) {}
void RoadScene::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

void RoadScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::BackTab) onBack(nullptr);
}

void RoadScene::onCoinsChange(bool, float) {}

void RoadScene::onBack(eng::Ref*) {
    eng::Director::getInstance()->popScene();
}

void RoadScene::playBackgroundSound() {}
