// The race's frame step: bodies to nodes, the no-rolling-back rule, camera
// and bar, pickups, the empty tank, the finishing order, streaming of tiles
// and parallax, controls, vehicles and the physics step. A steady frame
// allocates nothing: the pickups' particles and the popups come only with
// the events that make them.
#include <cmath>

#include "core/AppManager.h"
#include "core/Coins.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "race/FinishPopup.h"
#include "race/RoadPopup.h"
#include "race/RoadScene.h"

using namespace eng;

namespace {

constexpr float kPixelsPerMetre = 32.0f;
constexpr float kRadiansToDegrees = 57.29578f;

// The trail distance: the camera keeps the furthest point this far (world
// pixels) from the screen's left edge, and the car may fall back this far
// before it is pushed forward again.
int trailPixels() {
    return static_cast<int>(700.0f * AppManager::getInstance()->assetScale);
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A particle burst at a pickup, left to remove itself.
void burst(Node* layer, const char* file, Vec2 at, int z) {
    ParticleSystem* particles = ParticleSystem::create(file);
    if (!particles) return;
    particles->setPosition(at);
    particles->setPositionType(PositionType::Relative);
    particles->setAutoRemoveOnFinish(true);
    layer->addChild(particles, z);
}

}  // namespace

void RoadScene::update(float dt) {
    if (!world || !playerCar || !playerCar->carBody) return;
    const int d = trailPixels();

    // 1. Nodes follow bodies.
    followBodies();

    // 2. Furthest point.
    const b2Vec2 c = playerCar->carBody->GetWorldCenter();
    if (maxReached.x < c.x) maxReached = Vec2(c.x, c.y);

    // 3. No rolling back: more than d behind the furthest point (whole metres),
    // the chassis is driven forward.
    if (maxReached.x - static_cast<float>(d / 32) > c.x) {
        playerCar->carBody->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
        playerCar->carBody->SetAwake(true);
    }

    // e: the progress, the furthest point less the trail, in world pixels.
    const float e = kPixelsPerMetre * maxReached.x - static_cast<float>(d);

    // 4. Camera, bar and fuel gauge.
    const float playerY = playerCar->node->getPositionY();
    moveCamera(e);

    // 5 and 6. One fuel can and one coin a frame.
    pickUpFuel();
    pickUpCoin();

    // 7. Empty tank.
    if (playerCar->fuel == 0.0f && !popupShown()) {
        stopSound(gasSoundId);
        stopSound(beepSoundId);
        if (RoadPopup* popup = RoadPopup::createPopup(false)) addChild(popup, kPopupZ, kPopupTag);
        ENG_LOGI("race", "out of fuel");
    }

    // 8 and 9. The finishing order and the finish.
    classify(e);

    // 10. One track tile a frame.
    recycleTile();

    // 11. Parallax.
    scrollParallax(e, playerY);

    // 12. Controls.
    applyControls();

    // 13. Vehicles: the player's drives only once the race has started; the
    // opponents brake every frame until their driver starts.
    if (raceStarted) playerCar->update(dt);
    for (auto& car : compCars) car->update(dt);

    // 14. Physics.
    world->Step(dt, 10, 10);
}

void RoadScene::followBodies() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        auto* node = reinterpret_cast<Node*>(body->GetUserData().pointer);
        if (!node) continue;
        const b2Vec2 p = body->GetPosition();
        node->setPosition(kPixelsPerMetre * p.x, kPixelsPerMetre * p.y);
        node->setRotation(-(body->GetAngle() * kRadiansToDegrees));
    }
}

void RoadScene::moveCamera(float e) {
    AppManager* app = AppManager::getInstance();
    const float s = app->assetScale, z = app->raceZoom;
    const float H = Director::getInstance()->getVisibleSize().height;

    worldLayer->setScale(z);

    const float barWidth = progressBar_->getContentSize().width;
    if (Node* marker = progressBar_->getChildByTag(1)) marker->setPositionX(e / trackLength * barWidth);
    if (Node* on = progressBar_->getChildByTag(2)) on->setScaleX(e / trackLength);
    for (int i = 1; i <= 3; ++i) {
        Node* marker = progressBar_->getChildByTag(10 + i);
        if (!marker) continue;
        const float x = compCars[i - 1]->node->getPositionX() / trackLength;
        marker->setPositionX(std::min(1.0f, x) * barWidth);
    }

    // The camera stops scrolling near the end; the car drives on across the screen.
    if (e < trackLength - 3600.0f * s) worldLayer->setPositionX(-e * worldLayer->getScale());
    worldLayer->setPositionY(0.4f * H - playerCar->node->getPositionY() * z);

    if (Node* full = fuelGauge_->getChildByTag(kFuelGaugeTag)) full->setScaleY(0.01f * playerCar->fuel);
}

void RoadScene::pickUpFuel() {
    const Vec2 at = playerCar->node->getPosition();
    for (Node* can : fuelsNode->getChildren()) {
        if (distance(can->getPosition(), at) >= can->getContentSize().height) continue;
        playerCar->fuel = 100.0f;
        AudioEngine::play2d(AppManager::getInstance()->isIOS ? "road-oil.mp3" : "road-oil.ogg", false, 1.0f);
        burst(worldLayer, "fuelPart.plist", can->getPosition(), 25);
        playerCar->playRandomAnim();
        progressBar_->removeChildByTag(can->getTag());
        can->removeFromParent();
        return;
    }
}

void RoadScene::pickUpCoin() {
    const Vec2 at = playerCar->node->getPosition();
    for (Node* coin : coinsNode->getChildren()) {
        if (distance(coin->getPosition(), at) >= 3.0f * coin->getContentSize().height) continue;
        AudioEngine::play2d(AppManager::getInstance()->isIOS ? "road-coin3.mp3" : "road-coin3.ogg", false,
                            1.0f);
        burst(worldLayer, "coinPart.plist", coin->getPosition(), 26);
        coin->removeFromParent();
        Coins::getInstance()->addCoins(1);
        coinsCollected += 1;
        return;
    }
}

Value RoadScene::resultOf(const Car& car) const {
    ENG_LOGI("race", "place %zu: %s, hero %d", results.size() + 1, car.isComp ? "opponent" : "player", car.persNum);
    ValueMap record;
    record["isComp"] = Value(car.isComp);
    record["persNum"] = Value(car.persNum);
    record["name"] = Value(car.persName);
    record["coins"] = Value(car.isComp ? Random::randomInt(20, 30) : coinsCollected);
    return Value(std::move(record));
}

void RoadScene::classify(float e) {
    // Opponents are classified as they pass the drawn finish line.
    for (auto& car : compCars) {
        if (car->node->getPositionX() > finishPos.x && !car->finished) {
            car->finished = true;
            results.push_back(resultOf(*car));
        }
    }

    const float s = AppManager::getInstance()->assetScale;
    if (e <= trackLength - 1400.0f * s || popupShown() || playerCar->finished) return;
    stopSound(gasSoundId);
    stopSound(beepSoundId);
    playerCar->finished = true;
    playerCar->fuel = 100.0f;
    results.push_back(resultOf(*playerCar));
    // Whoever is still racing comes behind the player, in slot order.
    for (auto& car : compCars) {
        if (car->finished) continue;
        car->finished = true;
        results.push_back(resultOf(*car));
    }
    const Vec2 icon = coinIcon_->getPosition();
    const Vec2 target(icon.x - 0.85f * coinIcon_->getContentSize().width, icon.y);
    if (FinishPopup* popup = FinishPopup::createPopup(results, target)) addChild(popup, kPopupZ, kPopupTag);
}

void RoadScene::recycleTile() {
    AppManager* app = AppManager::getInstance();
    const float limit = -4000.0f * app->assetScale * app->raceZoom;
    for (Node* child : worldLayer->getChildren()) {
        if (child->getName() != "road") continue;
        if (worldLayer->convertToWorldSpace(child->getPosition()).x >= limit) continue;
        child->removeFromParent();
        addSpriteTrack();
        return;
    }
}

void RoadScene::scrollParallax(float e, float playerY) {
    bgLayer->setPositionY(-0.3f * playerY);
    for (int k = 0; k < 4; ++k) {
        Node* depth = bgLayer->getChildByTag(k);
        if (!depth) continue;
        depth->setPosition(-e * (0.08f + 0.05f * k), 0.0f);
        if (depth->getChildrenCount() == 0) continue;
        Node* first = depth->getChildren().front();
        const float width = first->getContentSize().width * 1.2f * first->getScaleX();
        if (depth->convertToWorldSpace(first->getPosition()).x < -width) {
            first->removeFromParent();
            appendParallaxSprite(k);
        }
    }
}

void RoadScene::applyControls() {
    if (raceStarted) playerCar->accelerate(goPressed);
    const float spin = AppManager::getInstance()->isIOS ? 2.0f : 1.8f;
    b2Body* chassis = playerCar->carBody;
    if (rightPressed) {
        chassis->SetAngularVelocity(-spin);
        chassis->SetAwake(true);
    } else if (leftPressed) {
        chassis->SetAngularVelocity(spin);
        chassis->SetAwake(true);
    }
}
