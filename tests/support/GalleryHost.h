#pragma once
// The main loop the gallery programs share: the common options (--headless,
// --frames, --screenshot and a size), the window or offscreen surface, the
// Director and renderer set up for a design size, the frame loop with the
// screenshot of the last frame, and the teardown in the order nodes and caches
// need. A gallery brings its own options, set-up and first scene as hooks.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class GLView;
class Scene;
}  // namespace eng

namespace tq::test {

struct GalleryOptions {
    bool headless = false;
    int frames = -1;          // -1: until the window is closed
    std::string screenshot;   // written of the last frame
    int width = 0, height = 0;  // 0 until parsed or defaulted
};

struct GalleryProgram {
    std::string name;    // "car_gallery": messages, and the window title
    std::string usage;   // printed for --help, and after a bad command line
    std::string sizeOption = "--frame";  // WxH in pixels
    int defaultWidth = 1280, defaultHeight = 720;
    int headlessFrames = 30;  // frames of a headless run without --frames
    bool landscape = true;  // an upright size runs turned, as the game does
    std::vector<std::string> switches;  // the gallery's own options without a value
    std::vector<std::string> valued;    // and with one
    /// Takes one of the gallery's own options (an empty value for a switch); false on a bad value.
    std::function<bool(const std::string& option, const std::string& value)> option;
    /// Adjusts the options once the command line is read (before the defaults above apply).
    std::function<void(GalleryOptions&)> adjust;
    /// Runs once the window is open: device set-up, the design size. False ends the run with 1.
    std::function<bool(const GalleryOptions&, eng::Size& design)> setUp;
    /// The first scene, once the Director is ready.
    std::function<eng::Scene*()> scene;
    /// Input for a window run; the default quits on close or Escape.
    std::function<void(eng::GLView&, bool& quit)> events;
    std::function<void(int frame)> beforeFrame, afterFrame;
    /// Runs after the last frame, before the Director goes.
    std::function<void()> tearDown;
};

/// Parses argv, runs the gallery and returns the exit status: 0, 1 on a failure
/// while running, 2 on a bad command line.
int runGallery(const GalleryProgram& program, int argc, char** argv);

}  // namespace tq::test
