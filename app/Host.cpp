/*
 * Runs the game in a desktop window or offscreen. run() calls setUp() once, which reads the
 * script, configures the engine, opens the view and launches the game, and then repeats a fixed
 * frame: window events, script events, one director step, captures, buffer swap. Mouse, key and
 * scripted input meet at the director's event dispatcher, while minimise and restore reach the
 * game's delegate through one shared background flag. The frame number counted in run() drives the
 * script, the captures and the --frames limit alike.
 */
#include "Host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostStats.h"
#include "SceneOpener.h"
#include "core/AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FrameCounter.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/Settings.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"

#ifndef TQ_DEFAULT_RESOURCES
// A build may define its own folder; this fallback is relative to the working directory.
#define TQ_DEFAULT_RESOURCES "Resources"
#endif

namespace host {

namespace {
constexpr const char* kTag = "host";
// Touch id of the mouse pointer; scripts pick their own.
constexpr int kMouseTouchId = 0;

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is "/home/u/.local/share/torquella"; with neither, it is a folder relative to the working
// directory.
std::string defaultWritableDir() {
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/torquella";
    if (const char* home = getenv("HOME"); home && *home) return std::string(home) + "/.local/share/torquella";
    return "torquella-data";
}

// An empty path stays empty, since adding a slash would turn it into the filesystem root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

eng::Application::Platform platformNamed(const std::string& name) {
    eng::Application::Platform platform = eng::Application::Platform::Android;
    eng::Application::platformFromName(name, platform);
    return platform;
}
}  // namespace

Host::Host(Options options) : options_(std::move(options)) {}

Host::~Host() {
    // The game goes first (it ends the audio engine), then the network and the window.
    app_.reset();
    // The explicit resets around these calls fix the order: left to themselves, the members would
    // be destroyed after this body, and so after the network client and the director. Resetting a
    // null pointer does nothing, so this also works when setUp() stopped early.
    eng::HttpClient::getInstance().shutdown();
    eng::Director::destroyInstance();
    view_.reset();
}

// Launches the game last, once the device, settings, seed, view and director are in place. A false
// return undoes nothing here; the destructor does the clearing up.
bool Host::setUp() {
    eng::Memory::configureAllocator();
    if (options_.headless) {
        // Headless runs draw offscreen and play into the void, whatever the machine has.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The final 1 replaces any value already in the environment. SDL reads these variables
        // when it initialises video and audio, so they must be set before the view is created and
        // the game launched.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Parsed before any window opens, so a mistake in the script ends the run early.
    if (!options_.scriptFile.empty()) {
        std::ifstream in(options_.scriptFile);
        if (!in) {
            fprintf(stderr, "torquella: cannot read the script %s\n", options_.scriptFile.c_str());
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseScript(text.str(), script_, error)) {
            fprintf(stderr, "torquella: %s: %s\n", options_.scriptFile.c_str(), error.c_str());
            return false;
        }
    }

    auto& files = eng::FileUtils::getInstance();
    std::string resources = options_.assetsDir.empty() ? TQ_DEFAULT_RESOURCES : options_.assetsDir;
    if (!std::filesystem::is_directory(resources)) {
        ENG_LOGW(kTag, "resource folder %s does not exist; pictures and sounds will be missing",
                 resources.c_str());
    }
    // Made absolute so that a later change of working directory cannot move the resource root.
    files.setResourceRootPath(withSlash(std::filesystem::absolute(resources).string()));
    files.setWritablePath(withSlash(options_.writableDir.empty() ? defaultWritableDir() : options_.writableDir));

    if (options_.frameTurned) {
        ENG_LOGI(kTag, "the game is locked to landscape: the portrait frame runs as %dx%d", options_.frameWidth,
                 options_.frameHeight);
    }
    auto& app = eng::Application::getInstance();
    app.setTargetPlatform(platformNamed(options_.platform));
    app.setFrameSize(eng::Size(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)));
    if (!options_.lang.empty()) app.setCurrentLanguageCode(options_.lang);
    app.setHeadless(options_.headless);

    // An option left empty does not overwrite the setting.
    if (!options_.backend.empty()) eng::Settings::set("backend", options_.backend);
    if (!options_.packageId.empty()) eng::Settings::set("packageId", options_.packageId);
    if (!options_.productKey.empty()) eng::Settings::set("productKey", options_.productKey);

    if (options_.hasSeed) {
        eng::Random::seed(options_.seed);
        // The parental gate shuffles its answers with the C library's rand().
        std::srand(static_cast<unsigned>(options_.seed));
    }
    eng::AudioEngine::setCallLogEnabled(options_.logAudio);
    eng::HttpClient::getInstance().setCallLogEnabled(options_.logHttp);
    eng::LocalNotification::setLogging(options_.logNotifications);

    // The window keeps the frame's shape; on a smaller monitor it is scaled down
    // and the design resolution still maps onto all of it.
    eng::GLViewConfig config;
    config.title = "TorquellaNew";
    config.width = options_.frameWidth;
    config.height = options_.frameHeight;
    // Headless runs have no display to keep pace with, and run() skips its delay for them too, so
    // frames follow one another as fast as they can be made.
    config.vsync = !options_.headless;
    // The video subsystem must be up before SDL can report display bounds. If that fails, the
    // window keeps the requested size.
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // One factor for both sides keeps the shape, and the 1.0 cap prevents enlarging. For a
            // 1280x720 frame on a usable area of 1024x700 the candidates are 1, 0.76 and 0.875, so
            // the window becomes 972x547.
            float fit = std::min({1.0f, 0.95f * usable.w / config.width, 0.9f * usable.h / config.height});
            config.width = std::max(16, static_cast<int>(config.width * fit));
            config.height = std::max(16, static_cast<int>(config.height * fit));
        }
    }
    view_ = eng::GLView::create(config);
    if (!view_) {
        fprintf(stderr, "torquella: no OpenGL ES 3.0 window could be opened\n");
        return false;
    }

    auto* director = eng::Director::getInstance();
    // The director gets the requested frame, not the possibly smaller window, so the size the game
    // sees does not depend on the monitor.
    director->setFrameSize(eng::Size(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)));
    director->setVirtualClock(options_.headless);
    director->setRenderer(&eng::Renderer::getInstance());

    app_ = std::make_unique<AppDelegate>();
    if (options_.open.kind != OpenTarget::Kind::None) {
        // The callback keeps `this`, which stays valid because this Host owns the delegate and
        // destroys it first in its destructor.
        app_->setFirstScenes([this] {
            std::string error;
            if (SceneOpener::open(options_.open, error)) return true;
            fprintf(stderr, "torquella: %s\n", error.c_str());
            return false;
        });
    }
    if (!app_->applicationDidFinishLaunching()) return false;

    int dw = 0, dh = 0;
    // The viewport is in pixels, which can differ from window units on high-density displays. The
    // design resolution is read after the launch, so one set during start-up is picked up.
    view_->getDrawableSize(dw, dh);
    eng::Renderer::getInstance().setDesignResolution(director->getDesignResolutionSize());
    eng::Renderer::getInstance().setViewport(0, 0, dw, dh);
    return true;
}

// Scales by the window's current size and flips y, since design points count up from the bottom.
// In a 640x360 window with a 1280x720 design, (160, 90) becomes (320, 540). The lower bound of 1
// avoids dividing by zero.
void Host::toDesign(float wx, float wy, float& x, float& y) const {
    int ww = 1, wh = 1;
    view_->getWindowSize(ww, wh);
    const eng::Size& design = eng::Director::getInstance()->getDesignResolutionSize();
    x = wx / static_cast<float>(std::max(ww, 1)) * design.width;
    y = (1.0f - wy / static_cast<float>(std::max(wh, 1))) * design.height;
}

// The window and the script both come through here; the flag makes a second request do nothing, so
// the delegate sees background and foreground strictly in turn.
void Host::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    app_->applicationDidEnterBackground();
}

// SDL also reports a restore when a maximised window returns to normal size; without a preceding
// background call that is ignored.
void Host::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_->applicationWillEnterForeground();
}

void Host::pumpWindowEvents() {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // The rest of this frame still runs; run() tests the flag before starting the next
            // one.
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Motion with no button held is hovering, which has no touch equivalent.
                if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
                // SDL_Event is a union, so the button field is read only for button events.
                // Ignoring the other buttons here also keeps them from ending a drag through
                // mouseDown_.
                if ((e.type != SDL_MOUSEMOTION) && e.button.button != SDL_BUTTON_LEFT) break;
                float x = 0, y = 0;
                int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                toDesign(static_cast<float>(mx), static_cast<float>(my), x, y);
                eng::TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? eng::TouchPhase::Began
                                        : e.type == SDL_MOUSEBUTTONUP ? eng::TouchPhase::Ended
                                                                      : eng::TouchPhase::Moved;
                mouseDown_ = e.type != SDL_MOUSEBUTTONUP;
                dispatcher->dispatchTouches(phase, {{kMouseTouchId, x, y}});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    // Drops auto-repeat, so holding the key sends a single press.
                    if (e.type == SDL_KEYDOWN && e.key.repeat) break;
                    dispatcher->dispatchKey(eng::KeyCode::Escape, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                break;
            default: break;
        }
    }
}

// Plays the entries due by this frame and leaves the cursor at the first later one. With frames 5,
// 5 and 9, frame 5 plays two entries in order and the third waits. The list must be ordered by
// frame, because a later entry holds back those behind it. Touch positions go out unconverted, so
// they are already in design points.
void Host::playScript(int frame) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    while (nextScriptEvent_ < script_.size() && script_[nextScriptEvent_].frame <= frame) {
        const ScriptEvent& e = script_[nextScriptEvent_++];
        using K = ScriptEvent::Kind;
        switch (e.kind) {
            case K::TouchDown: dispatcher->dispatchTouches(eng::TouchPhase::Began, {{e.touchId, e.x, e.y}}); break;
            case K::TouchMove: dispatcher->dispatchTouches(eng::TouchPhase::Moved, {{e.touchId, e.x, e.y}}); break;
            case K::TouchUp: dispatcher->dispatchTouches(eng::TouchPhase::Ended, {{e.touchId, e.x, e.y}}); break;
            case K::KeyBack:
                // Press and release go out together, so the game gets both before its next step.
                dispatcher->dispatchKey(eng::KeyCode::Escape, true);
                dispatcher->dispatchKey(eng::KeyCode::Escape, false);
                break;
            case K::Background: enterBackground(); break;
            case K::Foreground: enterForeground(); break;
            case K::Stats:
                ENG_LOGI("stats", "label=%s frame=%d %s", e.label.empty() ? "-" : e.label.c_str(), frame,
                         HostStats::line().c_str());
                break;
        }
    }
}

// Must run after the director's step and before the swap, as the back buffer's contents are
// undefined once swapped. A failed capture is logged and does not stop the run or change its exit
// status.
void Host::capture(int frame) {
    for (const FrameCapture& c : options_.screenshots) {
        if (c.frame == frame && !view_->saveScreenshot(c.file)) ENG_LOGE(kTag, "screenshot %s failed", c.file.c_str());
    }
    for (const FrameCapture& c : options_.treeDumps) {
        if (c.frame != frame) continue;
        auto* scene = eng::Director::getInstance()->getRunningScene();
        if (!eng::SceneDump::writeToFile(scene, c.file)) ENG_LOGE(kTag, "scene dump %s failed", c.file.c_str());
    }
}

int Host::run() {
    if (!setUp()) return 1;
    auto* director = eng::Director::getInstance();
    // Read once, so a later change of the director's interval does not alter the pacing here.
    const double interval = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    for (int frame = 0; !quit_; ++frame) {
        // --frames 3 runs frames 0, 1 and 2, so a capture asked for frame 3 is not taken. The
        // default of -1 skips the test.
        if (options_.frames >= 0 && frame >= options_.frames) break;
        eng::FrameCounter::set(frame);  // the frame every call log line names
        const uint64_t started = SDL_GetPerformanceCounter();
        // Input is delivered before the director's step, so the same frame can react to it.
        pumpWindowEvents();
        playScript(frame);
        director->mainLoop();
        // A game that ends during its step gets no capture or swap for that frame.
        if (director->isEnded()) break;
        capture(frame);
        view_->swapBuffers();
        if (!options_.headless) {
            // Without vsync (or when minimised) keep to the frame interval instead of spinning.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - started) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            // SDL_Delay takes whole milliseconds and the cast rounds down: 4 ms spent out of 16.67
            // asks for 12.
            if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace host
