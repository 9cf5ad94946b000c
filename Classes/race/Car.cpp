// The vehicle: node tree, bodies, joints, exhaust, drive, fuel, jump and the
// hero's animations. The computer driver is in CarDriver.cpp.
#include "race/Car.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "core/LocalizationManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/CarParts.h"
#include "selection/CarSelect.h"

namespace {

constexpr float kPixelsPerMetre = 32.0f;
// Shared by the car node and the wheel sprites. The wheels are not children of the node, so they
// don't inherit its scale and need the same factor themselves.
constexpr float kCarScale = 0.49f;

// A pipe's smoke sits at a fraction of the pipe picture.
struct PipeSmoke {
    const char* name;
    // Fractions of the pipe's width and height; a slightly negative fx puts the smoke just outside
    // the left edge.
    float fx, fy;
};
constexpr PipeSmoke kPipes[] = {
    {"pipe-1", 0.204f, 0.787f},  {"pipe-2", 0.457f, 0.805f}, {"pipe-3", 0.69f, 0.856f},
    {"pipe-4", -0.027f, 0.805f}, {"pipe-5", 0.69f, 0.897f},  {"pipe-6", -0.027f, 0.897f},
    {"pipe-7", 0.305f, 0.736f},
};

// Wheel sprites and car node z-orders by slot: the player above every opponent.
void zOrdersFor(bool isComp, int slot, int& wheels, int& car) {
    // Each car gets its own pair of layers, wheels one above the body: 9 and 10, 11 and 12, 13 and
    // 14, 15 and 16. Pairs don't interleave, so overlapping cars never show one's wheels between
    // the other's parts.
    if (!isComp) {
        wheels = 16, car = 15;
    } else if (slot == 2) {
        wheels = 12, car = 11;
    } else if (slot == 3) {
        wheels = 14, car = 13;
    } else {
        wheels = 10, car = 9;
    }
}

// The opponent's motor range by the player's motor; M <= 0 keeps the first draw.
void motorRange(int playerMotor, int& lo, int& hi) {
    // Entry 0 belongs to motor 1: a player motor of 3 gives the range 2 to 5, and 6 or more gives
    // 4 to 9. The index is playerMotor - 1, so the caller must keep zero and negative values out.
    static constexpr int kLo[] = {1, 1, 2, 3, 4}, kHi[] = {3, 4, 5, 6, 7};
    if (playerMotor >= 6) {
        lo = 4, hi = 9;
    } else {
        lo = kLo[playerMotor - 1], hi = kHi[playerMotor - 1];
    }
}

std::string spinePath(const std::string& base, const char* extension) {
    // The base name serves as both folder and file name, with the spineFolder setting between
    // them.
    return "spine/" + base + "/" + AppManager::getInstance()->spineFolder + "/" + base + extension;
}

eng::Sprite* wheelSpriteFrom(eng::Node* wheel) {
    // The cast gives null for a missing node as well as for one that is not a sprite; both end in
    // an empty sprite, so the caller always has something to add to the layer and tie to a wheel
    // body.
    auto* source = dynamic_cast<eng::Sprite*>(wheel);
    eng::Sprite* sprite = source && source->getSpriteFrame()
                              ? eng::Sprite::createWithSpriteFrame(source->getSpriteFrame())
                              : eng::Sprite::create();
    eng::Sprite* bolt = eng::Sprite::createWithSpriteFrameName("garage-bolt.png");
    if (bolt) {
        const eng::Size size = sprite->getContentSize();
        bolt->setPosition(size.width * 0.5f, size.height * 0.5f);
        sprite->addChild(bolt);
    }
    sprite->setScale(kCarScale);
    return sprite;
}

b2Body* makeBody(b2World* world, b2Vec2 position, eng::Node* userData) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    // Bullet bodies get continuous collision against moving bodies too, which keeps fast parts
    // from passing through them within one step.
    def.bullet = true;
    // A bare pointer without ownership: the node has to outlive any use of the body's user data.
    def.userData.pointer = reinterpret_cast<uintptr_t>(userData);
    return world->CreateBody(&def);
}

void addFixture(b2Body* body, const b2Shape& shape, float friction, float restitution, float density) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.density = density;
    // Car parts are in category 2 and collide only with category 1, so chassis and wheels pass
    // through each other and through other cars. Group 0 leaves the decision to these masks.
    fixture.filter.categoryBits = 0x0002;
    fixture.filter.maskBits = 0x0001;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
}

}  // namespace

Car::~Car() {
    // A pending driver step holds this vehicle; it must not outlive it.
    if (isComp && node) node->stopAllActions();
}

void Car::init(b2World* world, eng::Node* layer, eng::Vec2 position, bool comp, int slot, int excluded1,
               int excluded2) {
    CarObject* handOver = CarObject::getInstance();
    const float s = AppManager::getInstance()->assetScale;
    // Opponents take the player's hero number too: createNewSpine draws theirs until it differs
    // from this one.
    persNum = handOver->persNum;
    isComp = comp;

    if (!isComp) {
        // The garage's own tree: detached without cleanup, so its skeletons and
        // actions go on, and kept alive by our reference while we exist.
        node = handOver->carNode;
        // The reference is taken before the node leaves its parent, so the detach cannot drop the
        // last one.
        nodeRef_ = node;
        if (node) node->removeFromParentAndCleanup(false);
        handOver->isUsed = true;
    } else {
        accelerating = false;
        int n = 0;
        // At most two of the ten layouts are excluded, so the loop ends; an exclusion of 0 never
        // matches a draw from 1 to 10.
        do {
            n = eng::Random::randomInt(1, 10);
        } while (n == excluded1 || n == excluded2);
        compCarNum = n;
        char file[48];
        std::snprintf(file, sizeof file, "CompCars/CompCar-%i.ccbi", n);
        eng::LayoutReader reader;
        node = reader.readNodeGraphFromFile(file);
        nodeRef_ = node;
    }
    // An empty node stands in when there was no garage tree or the layout did not load, so the
    // calls below have a valid target; its child lookups find nothing.
    if (!node) {
        node = eng::Node::create();
        nodeRef_ = node;
    }
    node->setScale(kCarScale);
    // An anchor y above 1 puts the point that follows the position over the top edge of the node,
    // so the picture hangs below it.
    node->setAnchorPoint(eng::Vec2(0.5f, 1.21f));

    for (int tag : {car::kFrontWheelTag, car::kRearWheelTag, car::kFrontCapTag, car::kRearCapTag})
        if (eng::Node* child = node->getChildByTag(tag)) child->setVisible(false);
    // The layout's own wheels were just hidden, but they still supply the frames for the separate
    // sprites that go with the wheel bodies.
    frontWheelSprite = wheelSpriteFrom(node->getChildByTag(car::kFrontWheelTag));
    rearWheelSprite = wheelSpriteFrom(node->getChildByTag(car::kRearWheelTag));

    int wheelZ = 0, carZ = 0;
    zOrdersFor(isComp, slot, wheelZ, carZ);
    layer->addChild(frontWheelSprite, wheelZ);
    layer->addChild(rearWheelSprite, wheelZ);
    layer->addChild(node, carZ);

    // Bodies: chassis box 760 s x 120 s pixels; wheels of radius 64 s pixels,
    // 216 s either side of the centre and 140 s below it.
    const b2Vec2 centre(position.x / kPixelsPerMetre, position.y / kPixelsPerMetre);
    carBody = makeBody(world, centre, node);
    b2PolygonShape box;
    // SetAsBox takes half the width and half the height. At s = 1 that is 11.875 by 1.875 metres,
    // a box of 760 by 120 pixels.
    box.SetAsBox(380.0f * s / kPixelsPerMetre, 60.0f * s / kPixelsPerMetre);
    box.m_radius = 0.01f;
    addFixture(carBody, box, 1.0f, 0.2f, 0.8f);

    b2CircleShape wheel;
    wheel.m_radius = 64.0f * s / kPixelsPerMetre;
    rearWheelBody = makeBody(
        world,
        b2Vec2((position.x - 216.0f * s) / kPixelsPerMetre, (position.y - 140.0f * s) / kPixelsPerMetre),
        rearWheelSprite);
    // Box2D mixes friction as the square root of the product, so on ground of friction 1 a wheel
    // gets about 2.24 where the chassis gets 1.
    addFixture(rearWheelBody, wheel, 5.0f, 0.1f, 1.0f);
    frontWheelBody = makeBody(
        world,
        b2Vec2((position.x + 216.0f * s) / kPixelsPerMetre, (position.y - 140.0f * s) / kPixelsPerMetre),
        frontWheelSprite);
    addFixture(frontWheelBody, wheel, 5.0f, 0.1f, 1.0f);

    // Suspension: a 6 Hz spring with damping ratio 0.6. Box2D 2.4 takes the
    // spring as stiffness and damping; b2LinearStiffness derives them from the
    // two bodies' masses.
    for (b2Body* wheelBody : {rearWheelBody, frontWheelBody}) {
        b2WheelJointDef joint;
        // The anchor is the wheel's centre and the axis is vertical, so the wheel slides up and
        // down on the spring and turns freely. The joint's motor stays off because update sets the
        // wheel speeds directly.
        joint.Initialize(carBody, wheelBody, wheelBody->GetWorldCenter(), b2Vec2(0.0f, 1.0f));
        joint.collideConnected = false;
        joint.enableMotor = false;
        // The masses come from the fixtures, so these must be attached to both bodies before this
        // call.
        b2LinearStiffness(joint.stiffness, joint.damping, 6.0f, 0.6f, carBody, wheelBody);
        world->CreateJoint(&joint);
    }

    // Exhaust behind the car; free particles stay where they were emitted.
    node->removeChildByTag(car::kSmokeTag);
    if (eng::ParticleSystem* smoke = eng::ParticleSystem::create("motorSmoke2.plist")) {
        const eng::Size size = node->getContentSize();
        smoke->setPosition(0.06f * size.width, 0.05f * size.height);
        smoke->setPositionType(eng::PositionType::Free);
        smoke->setEndColor(eng::Color4F(1.0f, 1.0f, 1.0f, 0.1f));
        node->addChild(smoke, 0, car::kSmokeTag);
    }
    createSmoke();
}

void Car::createSmoke() {
    for (int container : car::kAccessoryContainerTags) {
        eng::Node* holder = node->getChildByTag(container);
        if (!holder) continue;
        const auto& children = holder->getChildren();
        // Counts down without wrapping the unsigned index: three children are visited as 2, 1, 0,
        // and an empty holder skips the loop.
        for (size_t i = children.size(); i-- > 0;) {
            eng::Node* pipe = children[i];
            const std::string base = car::accessoryBaseName(pipe->getName());
            for (const PipeSmoke& p : kPipes) {
                if (base != p.name) continue;
                // Any earlier emitter goes first, so calling this again leaves one smoke per pipe.
                pipe->removeChildByTag(car::kSmokeTag);
                char file[32];
                std::snprintf(file, sizeof file, "sm-%s.plist", p.name);
                if (eng::ParticleSystem* smoke = eng::ParticleSystem::create(file)) {
                    const eng::Size size = pipe->getContentSize();
                    smoke->setPosition(p.fx * size.width, p.fy * size.height);
                    smoke->setPositionType(eng::PositionType::Free);
                    pipe->addChild(smoke, 0, car::kSmokeTag);
                }
            }
        }
    }
}

void Car::createNewSpine() {
    // Needs init to have run, since node is used unchecked. Missing holders are tolerated: the
    // part that would hang there is skipped.
    eng::Node* heroHolder = node->getChildByTag(car::kHeroHolderTag);
    eng::Node* motorHolder = node->getChildByTag(car::kMotorHolderTag);

    int hero = persNum;
    if (isComp) {
        // persNum still holds the player's hero from init, so an opponent never gets that one; two
        // opponents may draw the same.
        do {
            hero = eng::Random::randomInt(1, 10);
        } while (hero == persNum);
    } else if (heroHolder) {
        // The garage's tree may still carry its hero skeleton under this tag; it is removed so
        // that the car shows one hero.
        heroHolder->removeChildByTag(car::kHeroSkeletonTag);
    }
    persNum = hero;
    persName = getPersName(hero);
    if (heroHolder) {
        car::hangHero(heroHolder, hero, car::kHeroSkeletonTag);
        heroHolder->setOpacity(0);
        idle();
    }

    int motor = 0;
    if (isComp) {
        motor = eng::Random::randomInt(1, 9);
        // The first draw covers the full range 1 to 9 and stands only if the player's motor is
        // unknown; otherwise a second draw keeps the opponent near the player's strength.
        const int playerMotor = CarObject::getInstance()->motorNum;
        if (playerMotor > 0) {
            int lo = 0, hi = 0;
            motorRange(playerMotor, lo, hi);
            motor = eng::Random::randomInt(lo, hi);
        }
        motorNum = motor;
    } else if (motorHolder && !motorHolder->getChildren().empty()) {
        // The tag of the first child serves as the motor number, and it is read before hangMotor
        // works on the holder. An empty holder leaves 0.
        motor = motorHolder->getChildren().front()->getTag();
    }
    if (motorHolder) {
        car::hangMotor(motorHolder, motor);
        motorHolder->setOpacity(0);
    }

    const eng::FileUtils& files = eng::FileUtils::getInstance();
    for (int container : car::kAccessoryContainerTags) {
        eng::Node* holder = node->getChildByTag(container);
        if (!holder) continue;
        const auto& children = holder->getChildren();
        for (size_t i = children.size(); i-- > 0;) {
            auto* accessory = dynamic_cast<eng::Sprite*>(children[i]);
            if (!accessory) continue;
            const std::string base = car::accessoryBaseName(accessory->getName());
            // Accessories without an atlas in the current folder stay plain pictures.
            if (!files.isFileExist(spinePath(base, ".atlas"))) continue;
            car::hangAccessory(accessory);
        }
    }
}

std::string Car::getPersName(int n) {
    const std::string key = "hero_" + std::to_string(n);
    // Two lookups: hero 7 reads "hero_7" from the map, and the value found there is the key to the
    // localized text.
    return LocalizationManager::getLocalizedText(CarSelect::carsMap[key]);
}

void Car::brake() {
    // Runs on every update without drive, so the wheels are held at zero again after each physics
    // step; the damping of 5 slows any spin they pick up in between.
    for (b2Body* wheel : {frontWheelBody, rearWheelBody}) {
        if (!wheel) continue;
        wheel->SetAngularDamping(5.0f);
        // Without waking: a sleeping car stays asleep with locked wheels.
        if (wheel->GetType() != b2_staticBody) wheel->SetAngularVelocity(0.0f);
    }
}

void Car::update(float) {
    // With fuel 10 and a rate of 0.5 the tank is empty after 20 calls. Opponents burn nothing, but
    // the empty test below applies to them as well, so they need a positive fuel to move at all.
    if (!isComp) fuel -= fuelRate;
    if (fuel <= 0.0f) {
        accelerating = false;
        fuel = 0.0f;
        brake();
    } else if (finished) {
        accelerating = false;
        brake();
    } else if (accelerating) {
        // Negative is clockwise in Box2D, which rolls the car to the right. Motor 3 gives -40
        // radians per second; each motor step adds one.
        const float spin = -(37.0f + static_cast<float>(motorNum));
        for (b2Body* wheel : {frontWheelBody, rearWheelBody}) {
            if (wheel->GetType() == b2_staticBody) continue;
            wheel->SetAwake(true);
            wheel->SetAngularVelocity(spin);
        }
        // Clears the damping that brake left behind, which would otherwise keep eating into the
        // speed set above.
        frontWheelBody->SetAngularDamping(0.0f);
        rearWheelBody->SetAngularDamping(0.0f);
    } else {
        brake();
    }
}

void Car::jump() {
    if (carBody && carBody->GetType() == b2_dynamicBody) {
        carBody->SetAwake(true);
        // Multiplying by the mass makes the speed gain independent of it: 2 kg at jumpScale 1
        // gives an impulse of 72 and a gain of 36 m/s. Only the chassis is pushed; the wheels
        // follow through their joints.
        const float up = carBody->GetMass() * 36.0f * AppManager::getInstance()->jumpScale;
        carBody->ApplyLinearImpulse(b2Vec2(0.0f, up), carBody->GetWorldCenter(), true);
    }
    playJumpAnim();
}

namespace {
eng::SkeletonAnimation* heroOf(eng::Node* node) {
    // Null comes back if the node, the holder or the skeleton is missing, and the callers then
    // skip the animation but still play their sound.
    eng::Node* holder = node ? node->getChildByTag(car::kHeroHolderTag) : nullptr;
    return holder ? dynamic_cast<eng::SkeletonAnimation*>(holder->getChildByTag(car::kHeroSkeletonTag))
                  : nullptr;
}
}  // namespace

void Car::idle() {
    if (eng::SkeletonAnimation* hero = heroOf(node)) hero->setAnimation(0, "Stop", true);
}

void Car::playAnim(const std::string& name) {
    if (eng::SkeletonAnimation* hero = heroOf(node)) {
        // The 0.2-second blends are set before the animations start, because a blend time is
        // picked up when one follows another. The looping "Stop" is queued behind the single run,
        // so the hero returns to rest unaided.
        hero->setMix("Stop", name, 0.2f);
        hero->setMix(name, "Stop", 0.2f);
        hero->setAnimation(0, name, false);
        hero->addAnimation(0, "Stop", true);
    }
    // The hero number is part of the file name: "Random-3" for hero 7 plays "Random-3-7.mp3".
    // Opponents are quieter at 0.4.
    eng::AudioEngine::play2d(name + "-" + std::to_string(persNum) + ".mp3", false, isComp ? 0.4f : 1.0f);
}

void Car::gaz() {
    if (eng::SkeletonAnimation* hero = heroOf(node)) {
        hero->setMix("Stop", "Start", 0.2f);
        hero->setMix("Start", "Gaz", 0.2f);
        hero->setAnimation(0, "Start", false);
        // The delay counts from the beginning of "Start", so "Gaz" takes over after one second. It
        // loops until another call replaces track 0, and playAnim then falls back to "Stop", not
        // to "Gaz".
        hero->addAnimation(0, "Gaz", true, 1.0f);
    }
    eng::AudioEngine::play2d("Start-" + std::to_string(persNum) + ".mp3", false, isComp ? 0.4f : 1.0f);
}

void Car::playAnim(int n) {
    playAnim("Random-" + std::to_string(n));
}

void Car::playRandomAnim() {
    playAnim(eng::Random::randomInt(1, 5));
}

void Car::playJumpAnim() {
    // Draws 1 to 5 play "Random-2" and 6 to 10 play "Motor2", an even chance for each.
    const int r = eng::Random::randomInt(1, 10);
    if (r < 6)
        playAnim(2);
    else
        playAnim("Motor2");
}
