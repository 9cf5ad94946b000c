#pragma once
// The start-up object: the engine calls it when the application has finished
// launching, enters the background, returns to the foreground, and when it
// goes away. It picks the device class, fills AppManager, sets the search
// paths and runs the splash scene.
#include <functional>
#include <memory>

namespace eng {
class GLView;
}

/// Bits per channel of the drawing surface the game asks for.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class AppDelegate {
public:
    AppDelegate();
    /// Ends the audio engine.
    ~AppDelegate();

    static GLContextAttrs getGLContextAttrs() { return {}; }

    /// The launch sequence; answers true (false only when the first scenes
    /// given to setFirstScenes could not be built).
    bool applicationDidFinishLaunching();
    /// Replaces the splash as the launch's first scene: `build` puts scenes on
    /// the Director's stack once the device set-up and search paths are in
    /// force, and answers false when it cannot (the host's --open).
    void setFirstScenes(std::function<bool()> build) { firstScenes_ = std::move(build); }
    /// Stops the frame loop and the audio; on iOS schedules the comeback notification.
    void applicationDidEnterBackground();
    /// Restarts the frame loop and the audio.
    void applicationWillEnterForeground();

    /// Identifier, delay and text of the comeback notification for a language number.
    static constexpr int kComebackNotificationId = 1;
    static constexpr int kComebackDelaySeconds = 432000;
    static const char* comebackText(int languageType);

private:
    std::unique_ptr<eng::GLView> ownView_;  // only when the host brought none
    std::function<bool()> firstScenes_;
};
