/*
 * Puts the engine's shared singletons into a known state before each test and takes its hooks out
 * afterwards. SetUp drops the old director and caches, points resources, saves and preferences at
 * their folders, then installs sinks that append to the fixture's own lists. Tests drive the game
 * by stepping frames and sending touches, then read those lists. The sinks hold a pointer to the
 * fixture, so they have to be cleared before it is destroyed.
 */
#pragma once
// A headless Android 1280x720 set-up on the generated Resources with a fresh
// writable directory and store, a record of the sounds played and the log,
// and touches fed through the dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/Coins.h"
#include "core/LocalizationManager.h"
#include "promo/BannerManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestEnv.h"

namespace tq::test {

// GoogleTest creates a new object for each test, so the recorded sounds and warnings start empty
// without being cleared in SetUp.
class SelectionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
        eng::FileUtils::getInstance().setResourceRootPath(std::string(TQ_RESOURCES_DIR) + "/");
        setup.apply();
        eng::FileUtils::getInstance().purgeCachedEntries();
        director()->setDesignResolutionSize(eng::Size(setup.designWidth, setup.designHeight));
        // The slash matters because tests build file paths by plain concatenation. The folder must
        // exist before the store is reopened in it.
        writable = makeTempDir("selection") + "/";
        eng::FileUtils::getInstance().setWritablePath(writable);
        eng::UserDefault::getInstance().reopen(writable);
        LocalizationManager::resetForTesting();
        // Usage events go to a port nobody listens on: tests never leave the machine.
        eng::Settings::set("backend", "http://127.0.0.1:9");
        BannerManager::getInstance()->resetForTesting();
        Coins::getInstance()->currentCoins = 100;
        Coins::getInstance()->delegate = nullptr;
        eng::AudioEngine::setCallLogEnabled(true);
        eng::AudioEngine::setCallLogSink([this](const std::string& line) { sounds.push_back(line); });
        eng::Log::setSink([this](eng::LogLevel level, const std::string& tag, const std::string& message) {
            // Lines below Warning are dropped, and the rest are kept as "tag: message", so tests
            // search them for a part of the text.
            if (level >= eng::LogLevel::Warning) warnings.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // The director goes while the sinks are still in place, so anything its scenes log on the
        // way out reaches live lists.
        eng::Director::destroyInstance();
        Coins::getInstance()->delegate = nullptr;
        eng::AudioEngine::setCallLogSink({});
        eng::AudioEngine::setCallLogEnabled(false);
        eng::Log::setSink({});
        BannerManager::getInstance()->resetForTesting();
        eng::Settings::restoreDefaults();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frames(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop(eng::Director::VIRTUAL_FRAME_SECONDS);
    }
    // Counts 60 frames to a second and rounds to the nearest: 0.25 gives 15.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The touch id is fixed at 1, so separate Began and Ended calls belong to the same finger.
    static void touch(eng::TouchPhase phase, eng::Vec2 at) {
        director()->getEventDispatcher()->dispatchTouches(phase, {{1, at.x, at.y}});
    }
    static void tap(eng::Vec2 at) {
        touch(eng::TouchPhase::Began, at);
        touch(eng::TouchPhase::Ended, at);
    }
    /// Where a node's anchor is on the screen.
    static eng::Vec2 onScreen(const eng::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    /// The first node under `root` (itself included) whose class name is `className`.
    static eng::Node* find(eng::Node* root, const std::string& className) {
        // Depth first, a parent before its children; null when nothing matches.
        if (!root) return nullptr;
        if (className == root->getClassName()) return root;
        for (eng::Node* child : root->getChildren())
            if (eng::Node* hit = find(child, className)) return hit;
        return nullptr;
    }
    /// Sound files played since the last call, in order.
    std::vector<std::string> takePlayed() {
        std::vector<std::string> files;
        for (const std::string& line : sounds) {
            const size_t at = line.find("file=");
            if (line.rfind("audio play", 0) != 0 || at == std::string::npos) continue;
            // In "audio play file=click.mp3 x" the key is at 11 and the next space at 25, so 9
            // characters from 16 are taken. Without a space the length is huge and substr stops at
            // the line's end.
            files.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
        }
        sounds.clear();
        return files;
    }

    std::string writable;
    std::vector<std::string> sounds;
    std::vector<std::string> warnings;
};

}  // namespace tq::test
