/*
 * Gives overlay tests a scene they can tap and listen to without picture files or a real player.
 * Pictures are put in the texture cache under their file names, and taps go straight to the
 * dispatcher, so a button's click action has run when the tap returns. Audio log lines pass
 * through soundName() into sounds, which played() searches. A derived fixture with its own SetUp
 * must call this one first, and call this TearDown last.
 */
#pragma once
// A Director with a running scene whose layer is the parent of the promo
// overlays, the promo pictures as flat textures of their real 1x sizes, taps
// fed through the dispatcher, and the audio call log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace tq::test {

class PromoUiFixture : public ::testing::Test {
  protected:
    // The old Director and textures go first so that no state of an earlier test remains. The
    // audio log is attached after the first frame, so sounds starts out empty.
    void SetUp() override {
        eng::Director::destroyInstance();
        eng::Texture::setContentScaleFactor(1.0f);
        eng::TextureCache::getInstance().removeAllTextures();
        // Width and height in pixels; at content scale 1 they are also the sizes in scene units,
        // which tap positions build on.
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {
            {"parents-bg.png", 760, 520},
            {"parents-close.png", 80, 80},
            {"parents-num.png", 120, 120},
            {"parents-plus.png", 70, 70},
            {"parents-result.png", 70, 70},
            {"parents-result-bg.png", 120, 120},
            {"parents-num-select.png", 150, 110},
            {"rate-bg.png", 700, 480},
            {"rate-star-off.png", 80, 80},
            {"rate-star-on.png", 80, 80},
            {"rate-button-cancel.png", 200, 66},
            {"rate-button-submit.png", 200, 66},
            {"rate-icon-torquella-android.png", 150, 150},
        };
        for (const auto& p : pictures) addPicture(p.name, p.w, p.h);
        director()->setDesignResolutionSize(eng::Size(1280, 720));
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        frame();
        eng::AudioEngine::setCallLogEnabled(true);
        eng::AudioEngine::setCallLogSink(
            [this](const std::string& line) { sounds.push_back(soundName(line)); });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to be detached before the fixture is
        // destroyed.
        eng::AudioEngine::setCallLogSink({});
        eng::AudioEngine::setCallLogEnabled(false);
        eng::Director::destroyInstance();
        eng::TextureCache::getInstance().removeAllTextures();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    // Each frame advances the game by 1/60 s whatever the real time, so frame(30) is half a second
    // of any action.
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    // Both phases use touch id 1 at the same point, with no frame in between, so the node can't
    // move away during the tap.
    static void tapAt(const eng::Vec2& p) {
        auto* d = director()->getEventDispatcher();
        d->dispatchTouches(eng::TouchPhase::Began, {{1, p.x, p.y}});
        d->dispatchTouches(eng::TouchPhase::Ended, {{1, p.x, p.y}});
    }
    /// Taps the middle of a node as it is on screen now.
    static void tap(const eng::Node* node) {
        // The node must not be null. An 80 x 80 button is touched at its local (40, 40), converted
        // at the moment of the call.
        const eng::Size s = node->getContentSize();
        tapAt(node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
    }
    static void addPicture(const std::string& name, int w, int h) {
        // Every byte is 255, which makes an opaque white picture.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
        eng::TextureCache::getInstance().addTexture(eng::Texture::createWithPixels(w, h, rgba.data()), name);
    }
    /// "play FILE" or "stop" from an audio call-log line.
    static std::string soundName(const std::string& line) {
        // "audio play file=click.mp3 ..." gives "click.mp3"; a line that is no play, or names no
        // file, is returned whole. If no space follows the name, substr stops at the end of the
        // line.
        size_t at = line.find("file=");
        if (line.find("audio play") == std::string::npos || at == std::string::npos) return line;
        return line.substr(at + 5, line.find(' ', at) - at - 5);
    }
    // Needs the exact file name and looks at everything since sounds was last cleared.
    bool played(const std::string& file) const {
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace tq::test
