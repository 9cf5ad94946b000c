// The player's car dropped on each track with the throttle held and nothing
// else: it never falls through the ground, never sticks, never turns over,
// passes close enough to take every fuel can and every coin, and drives off
// the end of the ground list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RaceFixture.h"
#include "core/CarObject.h"
#include "engine/layout/LayoutReader.h"
#include "garage/CarParts.h"
#include "race/TrackData.h"

using namespace race_test;

namespace {

// Heights where the ground crosses x (track units), lowest first.
std::vector<float> groundAt(const std::vector<eng::Vec2>& g, float x) {
    std::vector<float> ys;
    for (size_t i = 1; i < g.size(); ++i) {
        const float x0 = g[i - 1].x, x1 = g[i].x;
        if (x0 == x1 || x < std::min(x0, x1) || x >= std::max(x0, x1)) continue;
        ys.push_back(g[i - 1].y + (g[i].y - g[i - 1].y) * (x - x0) / (x1 - x0));
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

std::vector<eng::Vec2> absoluteGround(int track) {
    std::vector<eng::Vec2> g;
    float block = 0;
    for (const eng::Vec2& p : TrackData::load(TrackData::listForTrack(track)).ground) {
        g.emplace_back(p.x == 2000 ? block + 2000 : block + p.x, p.y);
        if (p.x == 2000) block += 2000;
    }
    return g;
}

}  // namespace

TEST(TrackDrive, ThrottleHeldReachesTheEndOfEveryTrackOnTheGround) {
    for (const Device& device : {kAndroid, kIPad}) {
        useDevice(device);
        for (int track = 1; track <= 5; ++track) {
            SCOPED_TRACE(testing::Message() << device.name << " track " << track);
            CarObject* record = CarObject::getInstance();
            if (record->carNode) record->carNode->release();
            eng::LayoutReader reader;
            eng::Node* carNode = reader.readNodeGraphFromFile("DefaultCar.ccbi");
            ASSERT_NE(carNode, nullptr);
            car::setMotor(carNode->getChildByTag(car::kMotorHolderTag), 1);
            carNode->retain();
            record->carNode = carNode;
            record->persNum = 1;
            record->motorNum = 1;

            auto race = makeRace(track, track == 2 ? 2 : 1);
            const float s = AppManager::getInstance()->assetScale;
            const float unitsPerMetre = 32.0f / (2.0f * s);
            race->playerCar = std::make_unique<Car>();
            Car& car = *race->playerCar;
            car.init(race->world.get(), race->worldLayer, eng::Vec2(1200 * s, 600 * s), false, 0, 0, 0);
            car.fuel = 100;
            car.fuelRate = 0;  // fuel is the race's business; this is about the ground
            car.motorNum = 1;
            car.accelerate(true);

            // Every tile's can and every coin, to see that the drive passes them.
            loadTrackSheets(track);
            for (int n = 1; n <= 81; ++n) race->addSpriteTrack();
            race->addCoins();
            std::vector<float> canMiss(race->fuelsNode->getChildrenCount(), 1e9f);
            std::vector<float> coinMiss(race->coinsNode->getChildrenCount(), 1e9f);
            ASSERT_FALSE(canMiss.empty());
            ASSERT_FALSE(coinMiss.empty());

            const std::vector<eng::Vec2> ground = absoluteGround(track);
            const float end = 80000 + 1500;
            float x = 0, lowestClearance = 1e9f, bestX = 0;
            int frame = 0, sinceProgress = 0, upsideDown = 0;
            for (; frame < 60 * 240 && x < end; ++frame) {
                car.update(1.0f / 60);
                race->world->Step(1.0f / 60, 10, 10);
                const b2Vec2 c = car.carBody->GetPosition();
                x = c.x * unitsPerMetre;
                for (b2Body* wheel : {car.frontWheelBody, car.rearWheelBody}) {
                    const b2Vec2 w = wheel->GetPosition();
                    const std::vector<float> below = groundAt(ground, w.x * unitsPerMetre);
                    if (below.empty()) continue;
                    // Above the lowest ground at the wheel: under an overhang a car
                    // is between two grounds, and never under the lowest.
                    const float clearance = w.y * unitsPerMetre - below.front();
                    lowestClearance = std::min(lowestClearance, clearance);
                    ASSERT_GT(clearance, 0.0f) << "a wheel fell through at x " << w.x * unitsPerMetre;
                }
                if (std::cos(car.carBody->GetAngle()) < 0) ++upsideDown;
                // The race picks up by the car node's place: the chassis in pixels.
                const eng::Vec2 node(c.x * 32, c.y * 32);
                const auto& cans = race->fuelsNode->getChildren();
                for (size_t i = 0; i < cans.size(); ++i)
                    canMiss[i] = std::min(
                        canMiss[i], node.distance(cans[i]->getPosition()) - cans[i]->getContentSize().height);
                const auto& coins = race->coinsNode->getChildren();
                for (size_t i = 0; i < coins.size(); ++i)
                    coinMiss[i] = std::min(coinMiss[i], node.distance(coins[i]->getPosition()) -
                                                            3 * coins[i]->getContentSize().height);
                if (x > bestX + 200) {
                    bestX = x;
                    sinceProgress = 0;
                } else if (++sinceProgress > 60 * 5) {
                    FAIL() << "stuck at x " << x;
                }
            }
            EXPECT_GE(x, end) << "after " << frame << " frames";
            EXPECT_EQ(upsideDown, 0);
            for (size_t i = 0; i < canMiss.size(); ++i)
                EXPECT_LT(canMiss[i], 0.0f) << "can " << race->fuelsNode->getChildren()[i]->getTag()
                                            << " missed by " << canMiss[i] << " px";
            for (size_t i = 0; i < coinMiss.size(); ++i)
                EXPECT_LT(coinMiss[i], 0.0f)
                    << "coin " << i << " at x " << race->coinsNode->getChildren()[i]->getPositionX()
                    << " missed by " << coinMiss[i] << " px";
            // The wheels (radius 32 track units) roll on the ground, never much into it.
            EXPECT_GT(lowestClearance, 20.0f);
        }
    }
}
