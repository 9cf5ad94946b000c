/*
 * Puts the process-wide engine state back to a known start for a test, then drives the game by
 * hand. SetUp runs useDevice, which rebuilds the director, caches, paths and wallet and shows an
 * empty home scene; open then pushes a garage on top of it. Nothing moves by itself: actions and
 * scene changes advance when frame or seconds steps the loop, while the touch helpers dispatch at
 * once. TearDown clears the singletons that outlive a test.
 */
#pragma once
// A garage built from the generated Resources on the game's own device set-up
// (android 1280x720 unless told), with a fresh writable folder and wallet, on a
// running Director stepped 1/60 s a frame, and touches fed through the dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "core/Coins.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/GarageScene.h"
#include "support/TestEnv.h"

namespace tq::test {

class GarageFixture : public ::testing::Test {
  protected:
    void SetUp() override { useDevice(DevicePlatform::Android, 1280, 720); }
    // CarObject and Coins survive the director, so what a garage left in them must be undone here.
    // The record's carNode reference is released before the pointer is cleared, or the node would
    // leak.
    void TearDown() override {
        Coins::getInstance()->delegate = nullptr;
        eng::Director::destroyInstance();
        CarObject* record = CarObject::getInstance();
        if (record->carNode) record->carNode->release();
        record->carNode = nullptr;
        record->isUsed = false;
        record->persNum = 0;
        record->motorNum = 0;
    }

    void useDevice(DevicePlatform platform, int width, int height) {
        eng::Director::destroyInstance();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        const DeviceSetup setup = DeviceSetup::choose(platform, width, height);
        // The order matters: paths are set before UserDefault reopens, so it reads the new empty
        // folder.
        eng::FileUtils::getInstance().setResourceRootPath(std::string(TQ_RESOURCES_DIR) + "/");
        setup.apply();
        eng::FileUtils::getInstance().purgeCachedEntries();
        writable = makeTempDir("garage") + "/";
        eng::FileUtils::getInstance().setWritablePath(writable);
        eng::UserDefault::getInstance().reopen(writable);
        Coins::getInstance()->currentCoins = Coins::kStartingCoins;
        // A fixed seed makes the random draws repeat from run to run.
        eng::Random::seed(7);
        director()->setDesignResolutionSize(eng::Size(setup.designWidth, setup.designHeight));
        home = eng::Scene::create();
        director()->runWithScene(home);
        frame();
    }

    /// Pushes the garage of `hero` and shows it.
    GarageScene* open(int hero = 1) {
        eng::Scene* scene = GarageScene::createScene(hero);
        director()->pushScene(scene);
        frame();
        garage =
            scene->getChildren().empty() ? nullptr : dynamic_cast<GarageScene*>(scene->getChildren().front());
        return garage;
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.2 s gives 12 frames.
    static void seconds(float s) { frame(static_cast<int>(s * 60.0f + 0.5f)); }
    static void down(eng::Vec2 p, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Began, {{id, p.x, p.y}});
    }
    static void move(eng::Vec2 p, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Moved, {{id, p.x, p.y}});
    }
    static void up(eng::Vec2 p, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Ended, {{id, p.x, p.y}});
    }

    std::string savedFile(int hero = 1) const {
        return writable + "level-1.0-" + std::to_string(hero) + ".plist";
    }

    std::string writable;
    eng::Scene* home = nullptr;
    GarageScene* garage = nullptr;
};

}  // namespace tq::test
