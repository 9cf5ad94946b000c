// track_gallery: a stretch of a race track with its tiles, pickups, parallax
// and props, as a window or a headless screenshot, on the device class the
// start-up sees.
//
//   track_gallery --track 2 --level 6 --at 30000          a window (android 1280x720)
//   track_gallery --track 1 --at 36500 --lines --headless --frames 90 --screenshot t1.png
//   track_gallery --platform ipad --frame 2048x1536 --track 4 --at 12000 --headless --frames 90 ...
//
// The device set-up is the game's own (DeviceSetup::choose, as the start-up
// uses it): content scale, design size, search paths, resolution folder and
// the skeletons' folder and scale.
#include <SDL.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/AppManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/FontService.h"
#include "tests/gallery_track/TrackGallery.h"

namespace {

const char* const kUsage =
    "usage: track_gallery [--track T] [--level L] [--at UNITS] [--lines] [--platform android|iphone|ipad]\n"
    "                     [--frame WxH]\n"
    "                   [--assets DIR] [--headless] [--frames N] [--screenshot FILE]\n"
    "  --track T, --level L  the race (default 1 and 1)\n"
    "  --at UNITS         where along the track (track units, 0 to 81999) the car is put down\n"
    "  --lines            draw the ground list as a red line over the tiles\n"
    "  --platform P       the device class the start-up sees (default android)\n"
    "  --frame WxH        the screen in pixels (default 1280x720)\n"
    "  --assets DIR       the generated Resources folder (default the build's)\n"
    "  --headless         draw offscreen on the virtual 1/60 s clock (30 frames unless --frames)\n"
    "  --frames N         stop after N frames (a window runs until closed otherwise)\n"
    "  --screenshot FILE  write the last frame as a PNG\n";

struct Options {
    tq::trackgallery::View view;
    eng::Application::Platform platform = eng::Application::Platform::Android;
    int width = 1280, height = 720;
    std::string assets = TQ_DEFAULT_RESOURCES;
    bool headless = false;
    int frames = -1;
    std::string screenshot;
};

bool parseInt(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless" || arg == "--lines") {
            (arg == "--headless" ? out.headless : out.view.lines) = true;
            continue;
        }
        if (arg != "--track" && arg != "--level" && arg != "--at" && arg != "--platform" &&
            arg != "--frame" && arg != "--assets" && arg != "--frames" && arg != "--screenshot") {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string v = argv[++i];
        bool ok = !v.empty();
        int number = 0;
        if (arg == "--track") ok = parseInt(v, out.view.track) && out.view.track >= 1 && out.view.track <= 5;
        if (arg == "--level") ok = parseInt(v, out.view.level) && out.view.level >= 1 && out.view.level <= 6;
        if (arg == "--at") {
            ok = parseInt(v, number) && number >= 0 && number <= 81999;
            out.view.at = static_cast<float>(number);
        }
        if (arg == "--platform") ok = eng::Application::platformFromName(v, out.platform);
        if (arg == "--assets") out.assets = v;
        if (arg == "--screenshot") out.screenshot = v;
        if (arg == "--frames") ok = parseInt(v, out.frames) && out.frames > 0;
        if (arg == "--frame") {
            const size_t x = v.find('x');
            ok = x != std::string::npos && parseInt(std::string_view(v).substr(0, x), out.width) &&
                 parseInt(std::string_view(v).substr(x + 1), out.height) && out.width >= 16 &&
                 out.height >= 16 && out.width <= 8192 && out.height <= 8192;
        }
        if (!ok) {
            error = "bad value for " + arg + ": \"" + v + "\"";
            return false;
        }
    }
    // Like the game, the gallery is locked to landscape.
    if (out.height > out.width) std::swap(out.width, out.height);
    if (out.headless && out.frames < 0) out.frames = 30;
    if (!out.screenshot.empty() && out.frames < 0) {
        error = "--screenshot needs --frames or --headless (it is taken of the last frame)";
        return false;
    }
    return true;
}

DevicePlatform devicePlatform(eng::Application::Platform p) {
    return p == eng::Application::Platform::IPad     ? DevicePlatform::IPad
           : p == eng::Application::Platform::IPhone ? DevicePlatform::IPhone
                                                     : DevicePlatform::Android;
}

// What the game's start-up derives from the device, applied as it applies it.
eng::Size applyDeviceSetup(const Options& options) {
    const DeviceSetup setup =
        DeviceSetup::choose(devicePlatform(options.platform), options.width, options.height);
    auto& files = eng::FileUtils::getInstance();
    std::string root = std::filesystem::absolute(options.assets).string();
    if (root.back() != '/') root += '/';
    files.setResourceRootPath(root);
    setup.apply();
    return eng::Size(setup.designWidth, setup.designHeight);
}

int run(const Options& options) {
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!std::filesystem::is_directory(options.assets)) {
        std::fprintf(stderr, "track_gallery: no resource folder %s (build the assets target)\n",
                     options.assets.c_str());
        return 1;
    }
    eng::GLViewConfig config;
    config.title = "track gallery";
    config.width = options.width;
    config.height = options.height;
    config.vsync = !options.headless;
    std::unique_ptr<eng::GLView> view = eng::GLView::create(config);
    if (!view) {
        std::fprintf(stderr, "track_gallery: no OpenGL ES 3.0 window could be opened\n");
        return 1;
    }

    const eng::Size design = applyDeviceSetup(options);
    eng::FontService::getInstance().setLanguage("");
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(design);
    director->setFrameSize(eng::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director->setVirtualClock(options.headless);
    eng::Renderer& renderer = eng::Renderer::getInstance();
    director->setRenderer(&renderer);
    renderer.setDesignResolution(design);
    int dw = 0, dh = 0;
    view->getDrawableSize(dw, dh);
    renderer.setViewport(0, 0, dw, dh);
    (void)design;
    director->runWithScene(tq::trackgallery::buildScene(options.view));

    int status = 0;
    bool quit = false;
    for (int frame = 0; !quit && (options.frames < 0 || frame < options.frames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
        }
        director->mainLoop();
        if (frame == options.frames - 1 && !options.screenshot.empty() &&
            !view->saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "track_gallery: could not write the screenshot %s\n",
                         options.screenshot.c_str());
            status = 1;
        }
        view->swapBuffers();
    }

    // The Director goes first (nodes reach for it), then the caches, then the window.
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    view.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "track_gallery: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    return run(options);
}
