/*
 * Takes a gallery program from its command line to its exit status. runGallery() answers a request
 * for help, parseOptions() turns argv into a GalleryOptions with the defaults filled in, and run()
 * opens the view, drives the frame loop and tears down. The program's hooks run in the order
 * setUp, scene, the frame hooks, then tearDown. Once the view is open, a failed set-up or
 * screenshot only sets the status, and the run still goes through the teardown.
 */
#include "tests/support/GalleryHost.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace tq::test {
namespace {

// The whole text has to be a number that fits: "30" passes, while "30x", "+30", an empty text and
// a value too large for int fail.
bool parseInt(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool parseOptions(const GalleryProgram& program, int argc, char** argv, GalleryOptions& out,
                  std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
            continue;
        }
        // The option hook is called without a test, so a program that fills switches or valued
        // must also set option.
        if (contains(program.switches, arg)) {
            if (!program.option(arg, "")) {
                error = "cannot take " + arg;
                return false;
            }
            continue;
        }
        const bool own = contains(program.valued, arg);
        if (!own && arg != "--frames" && arg != "--screenshot" && arg != program.sizeOption) {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string v = argv[++i];
        // An empty value is refused before the hook sees it, so an empty value in the hook can
        // only mean a switch.
        bool ok = !v.empty();
        if (own) {
            ok = ok && program.option(arg, v);
        } else if (arg == "--frames") {
            ok = parseInt(v, out.frames) && out.frames > 0;
        } else if (arg == "--screenshot") {
            out.screenshot = v;
        } else {
            // "640x360" splits at index 3 into "640" and "360". "640x360x2" fails, because its
            // second part is not a number to the end.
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
    // The hook can still tell what was left out: the size is 0 by 0 and frames is -1 unless the
    // command line gave them.
    if (program.adjust) program.adjust(out);
    if (out.width == 0 || out.height == 0) {
        out.width = program.defaultWidth;
        out.height = program.defaultHeight;
    }
    // This turns the default size as well as a given one: 720x1280 becomes 1280x720.
    if (program.landscape && out.height > out.width) std::swap(out.width, out.height);
    // Must come before the screenshot check: a headless run without --frames gets its count here,
    // so --headless with --screenshot is enough.
    if (out.headless && out.frames < 0) out.frames = program.headlessFrames;
    if (!out.screenshot.empty() && out.frames < 0) {
        error = "--screenshot needs --frames or --headless (it is taken of the last frame)";
        return false;
    }
    return true;
}

void defaultEvents(eng::GLView&, bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
    }
}

int run(const GalleryProgram& program, const GalleryOptions& options) {
    const char* name = program.name.c_str();
    if (options.headless) {
        // SDL reads these when its subsystems start, so they are set before the view is created.
        // The final 1 replaces whatever the caller's environment holds.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    eng::GLViewConfig config;
    config.title = program.name;
    std::replace(config.title.begin(), config.title.end(), '_', ' ');
    config.width = options.width;
    config.height = options.height;
    config.vsync = !options.headless;
    std::unique_ptr<eng::GLView> view = eng::GLView::create(config);
    if (!view) {
        std::fprintf(stderr, "%s: no OpenGL ES 3.0 window could be opened\n", name);
        return 1;
    }

    int status = 0;
    eng::Size design;
    // A failed setUp skips the Director and the frames but not tearDown, so that hook must cope
    // with a set-up that stopped halfway.
    if (program.setUp && !program.setUp(options, design)) status = 1;
    if (status == 0) {
        auto* director = eng::Director::getInstance();
        eng::Renderer& renderer = eng::Renderer::getInstance();
        director->setDesignResolutionSize(design);
        director->setFrameSize(eng::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
        director->setVirtualClock(options.headless);
        director->setRenderer(&renderer);
        renderer.setDesignResolution(design);
        int dw = 0, dh = 0;
        // The viewport is in drawable pixels, and on a high-density screen there can be more of
        // those than the window size says.
        view->getDrawableSize(dw, dh);
        renderer.setViewport(0, 0, dw, dh);
        director->runWithScene(program.scene());

        bool quit = false;
        // With frames at 3, frames 0, 1 and 2 run and the screenshot belongs to frame 2; a
        // negative count runs until quit. The flag is tested between frames, so the frame that
        // sets it is still finished.
        for (int frame = 0; !quit && (options.frames < 0 || frame < options.frames); ++frame) {
            // An events hook replaces defaultEvents() altogether, so it has to poll SDL and set
            // quit itself.
            if (program.events) {
                if (!options.headless) program.events(*view, quit);
            } else {
                defaultEvents(*view, quit);
            }
            if (program.beforeFrame) program.beforeFrame(frame);
            director->mainLoop();
            if (program.afterFrame) program.afterFrame(frame);
            // Taken before swapBuffers(), since GL leaves the back buffer's contents undefined
            // after a swap.
            if (frame == options.frames - 1 && !options.screenshot.empty() &&
                !view->saveScreenshot(options.screenshot)) {
                std::fprintf(stderr, "%s: could not write the screenshot %s\n", name, options.screenshot.c_str());
                status = 1;
            }
            view->swapBuffers();
        }
    }
    if (program.tearDown) program.tearDown();

    // The Director goes first (nodes reach for it), then the caches, then the window.
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    // GL objects can only be deleted while their context exists, so the view outlives the
    // textures.
    view.reset();
    return status;
}

}  // namespace

int runGallery(const GalleryProgram& program, int argc, char** argv) {
    // Looks through the whole line before parsing any of it, so help wins even when another option
    // is bad.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(program.usage.c_str(), stdout);
            return 0;
        }
    }
    GalleryOptions options;
    std::string error;
    if (!parseOptions(program, argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), error.c_str(), program.usage.c_str());
        return 2;
    }
    return run(program, options);
}

}  // namespace tq::test
