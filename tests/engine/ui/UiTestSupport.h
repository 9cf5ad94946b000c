/*
 * Rebuilds the engine's global state around each widget test and lets the test drive it by hand.
 * SetUp empties the Director and both caches, registers named pictures and frames, then runs an
 * empty scene for one frame. From there a test adds widgets to the scene, sends touches straight
 * to the dispatcher, and moves time on only through frame(), so animations advance by a known
 * number of steps. shownPicture() reads the result from the node tree, with no rendered image to
 * compare.
 */
#pragma once
// Shared pieces of the widget suites: a running scene on a fresh Director,
// pictures made in memory, and touches fed through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace tq::test {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The Director and the caches outlive a single test, so what an earlier one left behind is
        // dropped before anything is built.
        eng::Director::destroyInstance();
        // Set before any texture is made, so that a 40 x 20 pixel picture also measures 40 x 20
        // points.
        eng::Texture::setContentScaleFactor(1.0f);
        eng::TextureCache::getInstance().removeAllTextures();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        // Picture "files" and sheet frames, each a flat colour of its own size.
        addPicture("normal.png", 40, 20);
        addPicture("pressed.png", 40, 20);
        addPicture("disabled.png", 40, 20);
        addPicture("big.png", 60, 30);
        // These go into the sprite frame cache and the pictures above into the texture cache, so
        // both ways of naming a picture can be tested.
        addFrame("frame-a.png", 50, 24);
        addFrame("frame-b.png", 30, 30);
        director()->setDesignResolutionSize(eng::Size(1280, 720));
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The sink set by captureLog() holds this fixture's address, so it must go before the
        // fixture does.
        eng::Log::setSink({});
        eng::Director::destroyInstance();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    // Time passes in fixed steps whatever the real clock says: frame(60) is one second.
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop(1.0f / 60.0f);
    }

    // The id ties the phases of one finger together; a second finger needs an id of its own
    // throughout.
    static void down(float x, float y, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Began, {{id, x, y}});
    }
    static void move(float x, float y, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Moved, {{id, x, y}});
    }
    static void up(float x, float y, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Ended, {{id, x, y}});
    }
    static void cancel(float x, float y, int id = 1) {
        dispatcher()->dispatchTouches(eng::TouchPhase::Cancelled, {{id, x, y}});
    }
    // No frame runs between press and release, so no engine time passes.
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    /// The frame name of the one visible sprite under `node` ("" when none).
    static std::string shownPicture(const eng::Node* node) {
        std::string found;
        for (const eng::Node* child : node->getChildren()) {
            // A hidden child is skipped with everything below it, which is how a widget's unused
            // pictures are left out.
            if (!child->isVisible()) continue;
            if (auto* sprite = dynamic_cast<const eng::Sprite*>(child); sprite && sprite->getSpriteFrame())
                return sprite->getFrameName();
            // Depth first in child order: a sprite without a frame, or a plain node, is searched
            // through its children.
            found = shownPicture(child);
            if (!found.empty()) return found;
        }
        return found;
    }

    /// Captures log lines for the duration of a test.
    void captureLog() {
        eng::Log::setSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + ": " + message);
        });
    }

    eng::Scene* scene = nullptr;
    std::vector<std::string> logLines;

  private:
    static eng::Texture* makeTexture(int w, int h) {
        // Four channels of 255 per pixel: the pictures are all opaque white and differ only in
        // name and size.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
        return eng::Texture::createWithPixels(w, h, rgba.data());
    }
    static void addPicture(const std::string& name, int w, int h) {
        eng::TextureCache::getInstance().addTexture(makeTexture(w, h), name);
    }
    static void addFrame(const std::string& name, int w, int h) {
        eng::SpriteFrame* frame =
            eng::SpriteFrame::create(makeTexture(w, h), eng::Rect(0, 0, float(w), float(h)));
        eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    }
};

}  // namespace tq::test
