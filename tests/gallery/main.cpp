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

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/text/FontService.h"
#include "tests/gallery/GalleryPictures.h"
#include "tests/gallery/GalleryScene.h"
#include "tests/support/GalleryHost.h"

namespace {

// Accepts the text only if all of it is one number that fits T. Empty text, "x" and a value too
// large for T fail, and so does "-1" for an unsigned T, because from_chars takes a minus sign for
// signed types only.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // "12x" parses as 12 without an error; comparing the end pointer is what rejects the leftover
    // "x".
    return error == std::errc() && end == text.data() + text.size();
}

// A fresh folder for the pictures the gallery draws; removed at exit.
struct PictureDir {
    // Empty when the folder could not be made; the destructor and main's setUp both test for that.
    std::string path;
    PictureDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-gallery-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PictureDir() {
        // Taking an error code keeps remove_all from throwing out of the destructor on a file
        // system error.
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
        // Motion counts only during a drag, and presses and releases only for the left button.
        if (motion ? !mouseDown : e.button.button != SDL_BUTTON_LEFT) continue;
        int w = 1, h = 1;
        view.getWindowSize(w, h);
        const float mx = static_cast<float>(motion ? e.motion.x : e.button.x);
        const float my = static_cast<float>(motion ? e.motion.y : e.button.y);
        const float x = mx / static_cast<float>(std::max(w, 1)) * tq::gallery::kDesignWidth;
        // SDL measures y downwards from the top, the scene upwards from the bottom. In a 960 x 640
        // window the mouse at (720, 160) becomes x = 0.75 * 480 = 360 and y = (1 - 0.25) * 320 =
        // 240. The max calls prevent a division by zero.
        const float y = (1.0f - my / static_cast<float>(std::max(h, 1))) * tq::gallery::kDesignHeight;
        const eng::TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? eng::TouchPhase::Began
                                      : e.type == SDL_MOUSEBUTTONUP ? eng::TouchPhase::Ended
                                                                    : eng::TouchPhase::Moved;
        mouseDown = e.type != SDL_MOUSEBUTTONUP;
        // The mouse is touch 1, distinct from kHeldTouchId, so releasing it does not end the held
        // touch.
        dispatcher->dispatchTouches(phase, {{1, x, y}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tq::test;
    uint32_t seed = 1;
    std::string dataDir = TQ_GALLERY_DATA_DIR;
    tq::gallery::Gallery gallery;
    bool mouseDown = false;
    // Declared before program, whose callbacks refer to it, so it is destroyed after them; the
    // folder goes when main returns.
    PictureDir pictures;

    GalleryProgram program;
    program.name = "engine_gallery";
    program.usage =
        "usage: engine_gallery [--headless] [--frames N] [--screenshot FILE] [--seed N] [--size WxH] [--data DIR]\n"
        "  --headless         draw offscreen on the virtual 1/60 s clock (30 frames unless --frames)\n"
        "  --frames N         stop after N frames (a window runs until closed otherwise)\n"
        "  --screenshot FILE  write the last frame as a PNG\n"
        "  --seed N           seed of the random engine (default 1)\n"
        "  --size WxH         window or picture size in pixels (default 480x320, a window 960x640)\n"
        "  --data DIR         the text fixtures (default tests/data/gallery of the sources)\n";
    program.sizeOption = "--size";
    program.landscape = false;
    program.valued = {"--seed", "--data"};
    // Only the two options listed in valued are expected here, so anything but --seed is taken as
    // --data. Returning false reports a bad value.
    program.option = [&](const std::string& option, const std::string& value) {
        if (option == "--seed") return parseNumber(value, seed);
        dataDir = value;
        return true;
    };
    program.adjust = [](GalleryOptions& options) {
        // A width that is already set is kept; 0 selects the default size.
        if (options.width != 0) return;
        const int scale = options.headless ? 1 : 2;
        options.width = static_cast<int>(tq::gallery::kDesignWidth) * scale;
        options.height = static_cast<int>(tq::gallery::kDesignHeight) * scale;
    };
    // Reads seed through the reference capture, so it sees the value the option callback stored
    // and not the initial 1.
    program.setUp = [&](const GalleryOptions&, eng::Size& design) {
        eng::Random::seed(seed);
        if (pictures.path.empty()) {
            std::fprintf(stderr, "engine_gallery: cannot make a folder for the pictures; they will be missing\n");
        } else {
            tq::gallery::writeGalleryPictures(pictures.path);
            // Lets the scene find pictures by bare names such as gallery-car.png.
            eng::FileUtils::getInstance().setResourceRootPath(pictures.path + "/");
        }
        eng::Texture::setContentScaleFactor(1.0f);
        eng::FontService::getInstance().setLanguage("");
        eng::Director::getInstance()->setClearColor(eng::Color4F(0.55f, 0.58f, 0.65f, 1.0f));
        design = eng::Size(tq::gallery::kDesignWidth, tq::gallery::kDesignHeight);
        // Missing pictures do not stop the run, so this succeeds even when no folder could be
        // made.
        return true;
    };
    program.scene = [&] {
        // Kept in main's variable because afterFrame needs heldPoint later.
        gallery = tq::gallery::buildGallery(dataDir);
        return gallery.scene;
    };
    // mouseDown lives in main so that a drag carries over from one call to the next.
    program.events = [&](eng::GLView& view, bool& quit) { pumpEvents(view, quit, mouseDown); };
    // The scene's listeners exist from the first frame on.
    program.afterFrame = [&](int frame) {
        // Sends Began a single time; with no Ended to follow, the button stays pressed in later
        // frames.
        if (frame != 0) return;
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouches(
            eng::TouchPhase::Began, {{tq::gallery::kHeldTouchId, gallery.heldPoint.x, gallery.heldPoint.y}});
    };
    return runGallery(program, argc, argv);
}
