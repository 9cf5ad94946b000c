// The vehicle on the race's world: node tree, bodies, fixtures and joints;
// drive, brake, fuel and jump; the opponents' layouts, heroes and motors; and
// the computer driver's states, timing and odds.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RaceFixture.h"
#include "core/CarObject.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "garage/CarParts.h"

using namespace race_test;

namespace {

// The garage's Go, as the race sees it: DefaultCar.ccbi with hero and motor.
void handOverDefaultCar(int hero, int motor) {
    CarObject* record = CarObject::getInstance();
    // The record keeps a raw pointer, backed by the retain below, so the car of an earlier call
    // gives up that reference before the pointer is overwritten.
    if (record->carNode) record->carNode->release();
    eng::LayoutReader reader;
    eng::Node* carNode = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    ASSERT_NE(carNode, nullptr);
    car::hangHero(carNode->getChildByTag(car::kHeroHolderTag), hero);
    car::setMotor(carNode->getChildByTag(car::kMotorHolderTag), motor);
    carNode->retain();
    record->carNode = carNode;
    record->isUsed = false;
    record->persNum = hero;
    record->motorNum = motor;
}

class CarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        // The device comes before the car because it sets the resource root from which
        // DefaultCar.ccbi is read.
        useDevice(kAndroid);
        handOverDefaultCar(3, 2);
        race = makeRace(1, 1);
    }
    void TearDown() override { eng::Director::destroyInstance(); }

    // Replaces the race's player car with a new one and returns a reference the race owns. The
    // garage record must be filled first, since init takes the car node from it. Fuel, burn rate
    // and motor are set by hand here; the fuel test relies on the 0.035.
    Car& player() {
        race->playerCar = std::make_unique<Car>();
        const float s = AppManager::getInstance()->assetScale;
        race->playerCar->init(race->world.get(), race->worldLayer, eng::Vec2(1200 * s, 600 * s), false, 0, 0,
                              0);
        race->playerCar->fuel = 100;
        race->playerCar->fuelRate = 0.035f;
        race->playerCar->motorNum = CarObject::getInstance()->motorNum;
        race->playerCar->createNewSpine();
        return *race->playerCar;
    }
    // The three opponents, each excluding the layouts before it.
    void opponents() {
        const float s = AppManager::getInstance()->assetScale;
        int taken[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            race->compCars[i] = std::make_unique<Car>();
            // Slot 1 is given 0 and 0 to exclude, slot 2 taken[0] and 0, and slot 3 both earlier
            // layouts.
            race->compCars[i]->init(race->world.get(), race->worldLayer,
                                    eng::Vec2((300 + 300 * i) * s, 600 * s), true, i + 1,
                                    i > 0 ? taken[0] : 0, i > 1 ? taken[1] : 0);
            // Read only after init, which settles the layout, so that the next turns can pass it
            // on.
            taken[i] = race->compCars[i]->compCarNum;
            race->compCars[i]->fuel = 100;
            race->compCars[i]->createNewSpine();
        }
    }
    // Advances the actions alone, by a sixtieth of a second a turn. Neither the physics world nor
    // Car::update runs, so 150 frames are 2.5 s of a driver's timers.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->getActionManager()->update(1.0f / 60.0f);
    }

    eng::RefPtr<RoadScene> race;
};

}  // namespace

TEST_F(CarTest, PlayerTakesTheGaragesCarOntoBodiesAndWheelJoints) {
    // Kept before the car is built, so the comparison below shows that the very same node is taken
    // over and not a copy.
    eng::Node* garageCar = CarObject::getInstance()->carNode;
    Car& car = player();
    const float s = AppManager::getInstance()->assetScale;
    EXPECT_EQ(car.node, garageCar);
    EXPECT_TRUE(CarObject::getInstance()->isUsed);
    EXPECT_EQ(car.node->getParent(), race->worldLayer);
    EXPECT_EQ(car.node->getLocalZOrder(), 15);
    EXPECT_EQ(car.frontWheelSprite->getLocalZOrder(), 16);
    EXPECT_FLOAT_EQ(car.node->getScaleX(), 0.49f);
    EXPECT_EQ(car.node->getAnchorPoint(), eng::Vec2(0.5f, 1.21f));
    for (int tag : {4, 5, 14, 15}) EXPECT_FALSE(car.node->getChildByTag(tag)->isVisible()) << tag;
    // Tag 5 is the layout's own front wheel. It is hidden, and a separate sprite with the same
    // frame, which can follow the wheel's body, is shown instead.
    auto* frontWheel = dynamic_cast<eng::Sprite*>(car.node->getChildByTag(5));
    EXPECT_EQ(car.frontWheelSprite->getSpriteFrame(), frontWheel->getSpriteFrame());
    EXPECT_EQ(car.frontWheelSprite->getChildrenCount(), 1u);  // the bolt
    EXPECT_EQ(car.persNum, 3);
    EXPECT_EQ(car.motorNum, 2);
    EXPECT_NE(car.node->getChildByTag(car::kHeroHolderTag)->getChildByTag(10), nullptr);
    EXPECT_NE(car.node->getChildByTag(car::kMotorHolderTag)->getChildByTag(2), nullptr);
    EXPECT_NE(car.node->getChildByTag(car::kSmokeTag), nullptr);

    // Chassis: a 760 s x 120 s box at the given centre.
    EXPECT_EQ(car.carBody->GetPosition(), b2Vec2(1200 * s / 32, 600 * s / 32));
    EXPECT_EQ(reinterpret_cast<eng::Node*>(car.carBody->GetUserData().pointer), car.node);
    const b2Fixture* chassis = car.carBody->GetFixtureList();
    // Box2D's SetAsBox puts the corner (+half width, +half height) at index 2, so this vertex
    // gives both half extents: 380 s and 60 s for a box of 760 s by 120 s.
    const auto* box = static_cast<const b2PolygonShape*>(chassis->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 380 * s / 32);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 60 * s / 32);
    EXPECT_FLOAT_EQ(box->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(chassis->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(chassis->GetRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(chassis->GetDensity(), 0.8f);
    // Wheels: circles of 64 s, 216 s either side and 140 s below.
    struct {
        b2Body* body;
        float dx;
        eng::Sprite* sprite;
    } wheels[] = {{car.rearWheelBody, -216, car.rearWheelSprite},
                  {car.frontWheelBody, 216, car.frontWheelSprite}};
    for (const auto& w : wheels) {
        // With s = 0.5 the rear wheel is at (1200 - 216) * 0.5 / 32 = 15.375 m and the front one
        // at 22.125 m.
        EXPECT_NEAR(w.body->GetPosition().x, (1200 + w.dx) * s / 32, 1e-5);
        EXPECT_NEAR(w.body->GetPosition().y, (600 - 140) * s / 32, 1e-5);
        EXPECT_EQ(reinterpret_cast<eng::Node*>(w.body->GetUserData().pointer), w.sprite);
        const b2Fixture* f = w.body->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 64 * s / 32);
        EXPECT_FLOAT_EQ(f->GetFriction(), 5.0f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
    }
    for (b2Body* body : {car.carBody, car.rearWheelBody, car.frontWheelBody}) {
        EXPECT_TRUE(body->IsBullet());
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        const b2Filter& filter = body->GetFixtureList()->GetFilterData();
        // Box2D lets two fixtures touch when each one's mask holds the other's category. Category
        // 2 against mask 1 gives 0, so cars pass through one another and meet only what is in
        // category 1. Group 0 leaves the decision to these bits.
        EXPECT_EQ(filter.categoryBits, 0x0002);
        EXPECT_EQ(filter.maskBits, 0x0001);
        EXPECT_EQ(filter.groupIndex, 0);
    }
    // Joints: chassis to rear, then to front; a 6 Hz spring with ratio 0.6.
    std::vector<b2WheelJoint*> joints;
    // Box2D lists the newest joint first; inserting at the front turns the list back into creation
    // order, rear before front.
    for (b2Joint* j = race->world->GetJointList(); j; j = j->GetNext())
        joints.insert(joints.begin(), static_cast<b2WheelJoint*>(j));
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0]->GetBodyB(), car.rearWheelBody);
    EXPECT_EQ(joints[1]->GetBodyB(), car.frontWheelBody);
    for (b2WheelJoint* j : joints) {
        EXPECT_EQ(j->GetType(), e_wheelJoint);
        EXPECT_EQ(j->GetBodyA(), car.carBody);
        EXPECT_EQ(j->GetLocalAxisA(), b2Vec2(0, 1));
        EXPECT_FALSE(j->GetCollideConnected());
        EXPECT_FALSE(j->IsMotorEnabled());
        float stiffness = 0, damping = 0;
        // Turns frequency and damping ratio into the joint's stiffness and damping using the
        // masses of the two bodies, so the expected values follow the fixtures' densities and
        // sizes.
        b2LinearStiffness(stiffness, damping, 6.0f, 0.6f, car.carBody, j->GetBodyB());
        EXPECT_FLOAT_EQ(j->GetStiffness(), stiffness);
        EXPECT_FLOAT_EQ(j->GetDamping(), damping);
        // With a stiffness of 0 the comparisons above could hold without there being a spring at
        // all.
        EXPECT_GT(stiffness, 0.0f);
    }
}

// update sets the wheels' spin directly: motor 1 gives -38 rad/s, motor 5 gives -42 and motor 9
// gives -46. Negative is clockwise, which rolls the car to the right. The world is not stepped
// here, so the values can be compared exactly.
TEST_F(CarTest, DrivesItsWheelsByMotorAndBrakesThemLocked) {
    Car& car = player();
    for (int motor : {1, 5, 9}) {
        car.motorNum = motor;
        car.accelerate(true);
        car.update(1.0f / 60);
        EXPECT_FLOAT_EQ(car.frontWheelBody->GetAngularVelocity(), -(37.0f + motor));
        EXPECT_FLOAT_EQ(car.rearWheelBody->GetAngularVelocity(), -(37.0f + motor));
        EXPECT_EQ(car.rearWheelBody->GetAngularDamping(), 0.0f);
    }
    car.accelerate(false);
    car.update(1.0f / 60);
    // Braking stops the spin at once and adds angular damping, which the driving branch puts back
    // to 0.
    EXPECT_EQ(car.frontWheelBody->GetAngularVelocity(), 0.0f);
    EXPECT_EQ(car.frontWheelBody->GetAngularDamping(), 5.0f);
    // A finished car brakes whatever sets its throttle.
    car.finished = true;
    car.accelerate(true);
    car.update(1.0f / 60);
    EXPECT_FALSE(car.accelerating);
    EXPECT_EQ(car.rearWheelBody->GetAngularVelocity(), 0.0f);
}

TEST_F(CarTest, FuelBurnsPerCallToExactlyZeroAndOnlyForThePlayer) {
    Car& car = player();
    // Less than one call burns: 0.01 - 0.035 would be below zero, so the exact 0 expected below
    // shows the clamp. The same call also releases the throttle and brakes.
    car.fuel = 0.01f;
    car.accelerate(true);
    car.update(0.5f);
    EXPECT_EQ(car.fuel, 0.0f);
    EXPECT_FALSE(car.accelerating);
    EXPECT_EQ(car.frontWheelBody->GetAngularDamping(), 5.0f);
    // The throttle is still off from the empty tank, yet the next call burns 0.035 all the same,
    // leaving 49.965.
    car.fuel = 50;
    car.update(3.0f);  // the frame time is not used
    EXPECT_FLOAT_EQ(car.fuel, 50 - 0.035f);

    opponents();
    Car& comp = *race->compCars[0];
    // At this rate 100 burning calls would empty the tank of 100 completely, so an unchanged tank
    // shows that opponents burn nothing.
    comp.fuelRate = 1;
    for (int i = 0; i < 100; ++i) comp.update(1.0f / 60);
    EXPECT_EQ(comp.fuel, 100.0f);
}

// No world step runs between the two jumps, so gravity takes nothing off and the car cannot land
// in between: the speed rises by 36 and then 72 times jumpScale.
TEST_F(CarTest, JumpAddsUpwardSpeedEvenInTheAir) {
    Car& car = player();
    const float jumpScale = AppManager::getInstance()->jumpScale;
    const float before = car.carBody->GetLinearVelocity().y;
    car.jump();
    EXPECT_NEAR(car.carBody->GetLinearVelocity().y, before + 36 * jumpScale, 1e-3);
    car.jump();
    EXPECT_NEAR(car.carBody->GetLinearVelocity().y, before + 72 * jumpScale, 1e-3);
}

TEST_F(CarTest, OpponentsTakeDistinctLayoutsOtherHeroesAndMotorsByThePlayersMotor) {
    struct Case {
        int playerMotor, lo, hi;
    };
    // Each row gives the player's motor and the lowest and highest motor an opponent may get: with
    // motor 3 the opponents drive 2 to 5, with 0 they drive 1 to 9.
    const Case cases[] = {{1, 1, 3}, {2, 1, 4}, {3, 2, 5}, {4, 3, 6}, {5, 4, 7}, {7, 4, 9}, {0, 1, 9}};
    for (const Case& c : cases) {
        std::set<int> motors;
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            eng::Random::seed(seed);
            race = makeRace(1, 1);
            // Must come before opponents(): player() is not called in this test, so hero 4, which
            // they have to avoid, and the motor they are matched to come from this record.
            handOverDefaultCar(4, c.playerMotor);
            opponents();
            std::set<int> layouts;
            for (auto& comp : race->compCars) {
                layouts.insert(comp->compCarNum);
                EXPECT_NE(comp->persNum, 4);
                EXPECT_GE(comp->persNum, 1);
                EXPECT_LE(comp->persNum, 10);
                EXPECT_GE(comp->motorNum, c.lo) << "player motor " << c.playerMotor;
                EXPECT_LE(comp->motorNum, c.hi) << "player motor " << c.playerMotor;
                EXPECT_NE(comp->node->getChildByTag(car::kMotorHolderTag)->getChildByTag(comp->motorNum),
                          nullptr);
                motors.insert(comp->motorNum);
            }
            EXPECT_EQ(layouts.size(), 3u) << "seed " << seed;
            EXPECT_EQ(race->compCars[1]->node->getLocalZOrder(), 11);
            EXPECT_EQ(race->compCars[2]->node->getLocalZOrder(), 13);
        }
        // The set is sorted, so its ends are the smallest and largest motor seen. Over 25 seeds
        // and three cars, 75 draws, both limits have to turn up, not just be respected.
        EXPECT_EQ(*motors.begin(), c.lo);
        EXPECT_EQ(*motors.rbegin(), c.hi);
    }
}

TEST_F(CarTest, DriverAlternatesDrivingCoastingAndJumpingUntilFinished) {
    opponents();
    Car& comp = *race->compCars[0];
    race->worldLayer->onEnter();  // its nodes' actions run
    EXPECT_EQ(comp.node->getNumberOfRunningActions(), 0u);

    // Follow one driver for a minute: every throttle-on stretch lasts at
    // least 2.5 s, every throttle-off one 0.5 to 1.2 s.
    comp.startProgram();
    // The shortest starts huge and the longest at 0, so the first finished stretch of each kind
    // replaces them.
    int onFrames = 0, offFrames = 0, shortestOn = 1 << 30, longestOff = 0, switches = 0;
    bool was = comp.accelerating;
    for (int f = 0; f < 3600; ++f) {
        frames(1);
        // A state's timer takes the place of the one before it; two at once would mean two
        // programs driving the same car.
        EXPECT_LE(comp.node->getNumberOfRunningActions(), 1u);
        // The old value tells which kind of stretch has just ended; its length goes into the
        // minimum or maximum and its counter restarts. The stretch still open after the last frame
        // is not judged.
        if (comp.accelerating != was) {
            if (was)
                shortestOn = std::min(shortestOn, onFrames), onFrames = 0;
            else
                longestOff = std::max(longestOff, offFrames), offFrames = 0;
            was = comp.accelerating;
            ++switches;
        }
        (comp.accelerating ? onFrames : offFrames)++;
    }
    // Two switches mean that one stretch of each kind has ended. Without them the starting values
    // would pass the two checks below.
    EXPECT_GE(switches, 2);
    // 2.5 s are 150 frames and 1.2 s are 72, each with one frame of slack.
    EXPECT_GE(shortestOn, 150 - 1);
    EXPECT_LE(longestOff, 72 + 1);

    comp.finished = true;
    // Ten seconds let the state that is still pending run out; a finished car must not start
    // another.
    frames(600);
    comp.update(1.0f / 60);
    EXPECT_EQ(comp.node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(comp.accelerating);
}

TEST_F(CarTest, DriverOddsOverManySeeds) {
    opponents();
    Car& comp = *race->compCars[0];
    // From Begin: Coast 3 in 11 (throttle off), Drive 8 in 11.
    int coasts = 0;
    const int runs = 2200;
    for (int i = 0; i < runs; ++i) {
        // A seed of its own for each run makes the counts the same every time. The leftover timer
        // is stopped and the throttle set on, so that a throttle found off can only come from this
        // start.
        eng::Random::seed(1000 + i);
        comp.node->stopAllActions();
        comp.accelerating = true;
        comp.startProgram();
        if (!comp.accelerating) ++coasts;
    }
    // 3 in 11 of 2200 runs is 600. The tolerance of 0.03 is 66 runs, about three standard
    // deviations.
    EXPECT_NEAR(coasts / double(runs), 3.0 / 11, 0.03);
    // From Choose while driving: Coast 3 in 11, Jump 3 in 11 (upward speed), Drive 5 in 11.
    int coast = 0, jump = 0;
    for (int i = 0; i < runs; ++i) {
        eng::Random::seed(5000 + i);
        comp.node->stopAllActions();
        comp.accelerating = true;
        // Cleared so that an upward speed above 1 afterwards is this run's jump and not one left
        // from an earlier run.
        comp.carBody->SetLinearVelocity(b2Vec2(0, 0));
        comp.programState(Car::Choose);
        if (!comp.accelerating) ++coast;
        if (comp.carBody->GetLinearVelocity().y > 1) ++jump;
    }
    // Runs that neither coast nor jump are the Drive ones, so its 5 in 11 is covered as the
    // remainder.
    EXPECT_NEAR(coast / double(runs), 3.0 / 11, 0.03);
    EXPECT_NEAR(jump / double(runs), 3.0 / 11, 0.03);
    // A state above Choose does nothing.
    comp.node->stopAllActions();
    comp.programState(static_cast<Car::EIstate>(5));
    EXPECT_EQ(comp.node->getNumberOfRunningActions(), 0u);
}
