// engine_gallery: every kind of node of the engine side by side in one scene.
//
//   engine_gallery                      a window; the mouse is a touch
//   engine_gallery --headless --frames 30 --screenshot gallery.png
//
// Headless runs draw offscreen on the virtual clock (1/60 s a frame) with a
// fixed seed, so frame N is the same picture on every run; the golden test in
// this folder compares it with tests/golden/gallery/gallery.png.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/FontService.h"
#include "tests/gallery/GalleryPictures.h"
#include "tests/gallery/GalleryScene.h"

namespace {

const char* const kUsage =
    "usage: engine_gallery [--headless] [--frames N] [--screenshot FILE] [--seed N] [--size WxH] [--data DIR]\n"
    "  --headless         draw offscreen on the virtual 1/60 s clock (30 frames unless --frames)\n"
    "  --frames N         stop after N frames (a window runs until closed otherwise)\n"
    "  --screenshot FILE  write the last frame as a PNG\n"
    "  --seed N           seed of the random engine (default 1)\n"
    "  --size WxH         window or picture size in pixels (default 480x320, a window 960x640)\n"
    "  --data DIR         the text fixtures (default tests/data/gallery of the sources)\n";

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    uint32_t seed = 1;
    int width = 0, height = 0;
    std::string dataDir = TQ_GALLERY_DATA_DIR;
};

template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// False with `error` set on a flag it does not know or a value it cannot read.
bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() -> std::string { return hasValue ? argv[++i] : ""; };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames" || arg == "--seed" || arg == "--size" || arg == "--screenshot" ||
                   arg == "--data") {
            if (!hasValue) {
                error = arg + " needs a value";
                return false;
            }
            const std::string v = value();
            bool ok = true;
            if (arg == "--frames") ok = parseNumber(v, out.frames) && out.frames > 0;
            if (arg == "--seed") ok = parseNumber(v, out.seed);
            if (arg == "--screenshot") out.screenshot = v;
            if (arg == "--data") out.dataDir = v;
            if (arg == "--size") {
                const size_t x = v.find('x');
                ok = x != std::string::npos && parseNumber(std::string_view(v).substr(0, x), out.width) &&
                     parseNumber(std::string_view(v).substr(x + 1), out.height) && out.width >= 16 &&
                     out.height >= 16 && out.width <= 8192 && out.height <= 8192;
            }
            if (!ok || v.empty()) {
                error = "bad value for " + arg + ": \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    if (out.headless && out.frames < 0) out.frames = 30;
    if (out.width == 0) {
        const int scale = out.headless ? 1 : 2;
        out.width = static_cast<int>(tq::gallery::kDesignWidth) * scale;
        out.height = static_cast<int>(tq::gallery::kDesignHeight) * scale;
    }
    if (!out.screenshot.empty() && out.frames < 0) {
        error = "--screenshot needs --frames or --headless (it is taken of the last frame)";
        return false;
    }
    return true;
}

// A fresh folder for the pictures the gallery draws; removed at exit.
struct PictureDir {
    std::string path;
    PictureDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-gallery-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PictureDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Mouse to a single touch, in design points.
void pumpEvents(eng::GLView& view, bool& quit, bool& mouseDown) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
        const bool motion = e.type == SDL_MOUSEMOTION;
        if (!motion && e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) continue;
        if (motion ? !mouseDown : e.button.button != SDL_BUTTON_LEFT) continue;
        int w = 1, h = 1;
        view.getWindowSize(w, h);
        const float mx = static_cast<float>(motion ? e.motion.x : e.button.x);
        const float my = static_cast<float>(motion ? e.motion.y : e.button.y);
        const float x = mx / static_cast<float>(std::max(w, 1)) * tq::gallery::kDesignWidth;
        const float y = (1.0f - my / static_cast<float>(std::max(h, 1))) * tq::gallery::kDesignHeight;
        const eng::TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? eng::TouchPhase::Began
                                      : e.type == SDL_MOUSEBUTTONUP ? eng::TouchPhase::Ended
                                                                    : eng::TouchPhase::Moved;
        mouseDown = e.type != SDL_MOUSEBUTTONUP;
        dispatcher->dispatchTouches(phase, {{1, x, y}});
    }
}

int run(const Options& options) {
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    eng::Random::seed(options.seed);

    PictureDir pictures;
    if (pictures.path.empty()) {
        std::fprintf(stderr, "engine_gallery: cannot make a folder for the pictures; they will be missing\n");
    } else {
        tq::gallery::writeGalleryPictures(pictures.path);
        eng::FileUtils::getInstance().setResourceRootPath(pictures.path + "/");
    }

    eng::GLViewConfig config;
    config.title = "engine gallery";
    config.width = options.width;
    config.height = options.height;
    config.vsync = !options.headless;
    std::unique_ptr<eng::GLView> view = eng::GLView::create(config);
    if (!view) {
        std::fprintf(stderr, "engine_gallery: no OpenGL ES 3.0 window could be opened\n");
        return 1;
    }

    eng::Texture::setContentScaleFactor(1.0f);
    eng::FontService::getInstance().setLanguage("");
    const eng::Size design(tq::gallery::kDesignWidth, tq::gallery::kDesignHeight);
    eng::Renderer& renderer = eng::Renderer::getInstance();
    renderer.setDesignResolution(design);
    int dw = 0, dh = 0;
    view->getDrawableSize(dw, dh);
    renderer.setViewport(0, 0, dw, dh);
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(design);
    director->setFrameSize(eng::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director->setVirtualClock(options.headless);
    director->setRenderer(&renderer);
    director->setClearColor(eng::Color4F(0.55f, 0.58f, 0.65f, 1.0f));

    tq::gallery::Gallery gallery = tq::gallery::buildGallery(options.dataDir);
    director->runWithScene(gallery.scene);

    int status = 0;
    bool quit = false, mouseDown = false;
    for (int frame = 0; !quit && (options.frames < 0 || frame < options.frames); ++frame) {
        if (!options.headless) pumpEvents(*view, quit, mouseDown);
        director->mainLoop();
        // The scene's listeners exist from the first frame on.
        if (frame == 0) {
            director->getEventDispatcher()->dispatchTouches(
                eng::TouchPhase::Began, {{tq::gallery::kHeldTouchId, gallery.heldPoint.x, gallery.heldPoint.y}});
        }
        if (frame == options.frames - 1 && !options.screenshot.empty() && !view->saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "engine_gallery: could not write the screenshot %s\n", options.screenshot.c_str());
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
    Options options;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "engine_gallery: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    return run(options);
}
