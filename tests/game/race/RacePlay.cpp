/*
 * Plays real races frame by frame without a screen and lets tests steer them by touch. startRace
 * builds everything from the device up to the pushed race, frames then drives the Director's main
 * loop at a fixed step, and TearDown undoes the global state that was set. The audio call log is
 * collected in a list of lines, which plays and stopped search.
 */
#include "RacePlay.h"

#include "core/CarObject.h"
#include "core/Coins.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "garage/CarParts.h"
#include "support/TestEnv.h"

using namespace eng;

namespace race_play {

namespace {

// The garage's car for hero 1 with motor 1, held as CarObject holds it.
RefPtr<Node> g_car;

void handOverDefaultCar() {
    LayoutReader reader;
    Node* carNode = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    ASSERT_NE(carNode, nullptr);
    const car::DefaultCar d = car::defaultCarForHero(1);
    for (int layer : car::kBodyLayerTags) car::setBodyLayer(carNode->getChildByTag(layer), layer, d.body);
    car::setWheel(carNode->getChildByTag(car::kRearWheelTag), d.wheel);
    car::setWheel(carNode->getChildByTag(car::kFrontWheelTag), d.wheel);
    car::hangHero(carNode->getChildByTag(car::kHeroHolderTag), 1);
    car::setMotor(carNode->getChildByTag(car::kMotorHolderTag), 1);
    // This reference keeps the car alive, as CarObject is given only the raw pointer.
    g_car = carNode;
    CarObject* handOver = CarObject::getInstance();
    handOver->carNode = carNode;
    handOver->isUsed = false;
    handOver->persNum = 1;
    handOver->motorNum = 1;
}

}  // namespace

void RacePlay::startRace(int track, int level, const Device& device) {
    Director::destroyInstance();
    race_test::useDevice(device);
    const DeviceSetup setup = DeviceSetup::choose(device.platform, device.width, device.height);
    Director::getInstance()->setDesignResolutionSize(Size(setup.designWidth, setup.designHeight));
    s = AppManager::getInstance()->assetScale;
    z = AppManager::getInstance()->raceZoom;

    // A new directory gives the race empty stored settings, so nothing saved by another test
    // counts.
    UserDefault::getInstance().reopen(tq::test::makeTempDir("race"));
    Coins::getInstance()->currentCoins = 100;
    Coins::getInstance()->delegate = nullptr;
    AppManager::bgSoundVolume = 1.0f;
    AppManager::bgSoundID = 0;
    // A fixed seed makes the opponents and their driving the same on each run.
    Random::seed(7);

    audio.clear();
    AudioEngine::setCallLogEnabled(true);
    // Installed before the race is created so that its first sounds are recorded too. It holds
    // this fixture's pointer, so TearDown must take it out again.
    AudioEngine::setCallLogSink([this](const std::string& line) { audio.push_back(line); });

    handOverDefaultCar();
    map = Scene::create();
    Director::getInstance()->runWithScene(map);
    Scene* scene = RoadScene::createScene(track, level);
    ASSERT_FALSE(scene->getChildren().empty()) << "the race did not build";
    race = dynamic_cast<RoadScene*>(scene->getChildren()[0]);
    ASSERT_NE(race, nullptr);
    Director::getInstance()->pushScene(scene);
    // A pushed scene becomes the running one in the next main loop turn.
    frames(1);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), scene);
}

// Some tests call this by hand between races and the framework calls it once more, so each step
// must bear being repeated. The pointer in CarObject is cleared before the reference behind it is
// dropped.
void RacePlay::TearDown() {
    race = nullptr;
    Director::destroyInstance();
    AudioEngine::setCallLogSink({});
    AudioEngine::setCallLogEnabled(false);
    CarObject::getInstance()->carNode = nullptr;
    g_car.reset();
}

void RacePlay::frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
}

int RacePlay::runToGreenLight() {
    int n = 0;
    // 360 frames are 6 s; the limit keeps a race that never starts from hanging the test.
    while (!race->raceStarted && n < 360) {
        frames(1);
        ++n;
    }
    EXPECT_TRUE(race->raceStarted) << "no green light after 6 s";
    return n;
}

Vec2 RacePlay::centreOf(int buttonTag) const {
    Node* button = race->hudLayer->getChildByTag(buttonTag);
    if (!button) {
        ADD_FAILURE() << "no button " << buttonTag;
        return Vec2::ZERO;
    }
    // The box is in the HUD layer's coordinates, so that layer converts its centre to the world
    // point a touch carries.
    const Rect box = button->getBoundingBox();
    return race->hudLayer->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
}

void RacePlay::touch(TouchPhase phase, int id, Vec2 at) {
    Director::getInstance()->getEventDispatcher()->dispatchTouches(phase, {{id, at.x, at.y}});
}

void RacePlay::tap(int id, int buttonTag) {
    touch(TouchPhase::Began, id, centreOf(buttonTag));
    touch(TouchPhase::Ended, id, centreOf(buttonTag));
}

void RacePlay::placeCar(Car& car, float xMetres) {
    // The three bodies move by one common distance, which keeps the wheels in place under the
    // chassis and the joints unstrained: from 20 m to 200 m each shifts by 180.
    const float dx = xMetres - car.carBody->GetWorldCenter().x;
    for (b2Body* body : {car.carBody, car.frontWheelBody, car.rearWheelBody}) {
        body->SetTransform(body->GetPosition() + b2Vec2(dx, 0), body->GetAngle());
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0);
    }
}

int RacePlay::plays(const std::string& file) const {
    int n = 0;
    // The space after the name is part of the match, so a longer name that begins alike is not
    // counted.
    for (const auto& line : audio)
        if (line.find("audio play ") == 0 && line.find(" file=" + file + " ") != std::string::npos) ++n;
    return n;
}

bool RacePlay::stopped(int id) const {
    const std::string wanted = "audio stop id=" + std::to_string(id);
    // The id must end the line or be followed by a space, or else id 1 would also match id 12.
    for (const auto& line : audio)
        if (line == wanted || line.rfind(wanted + " ", 0) == 0) return true;
    return false;
}

}  // namespace race_play
