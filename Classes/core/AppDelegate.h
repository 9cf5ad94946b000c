#pragma once
// The start-up object: the engine calls it when the application has finished
// launching, enters the background, returns to the foreground, and when it
// goes away. It picks the device class, fills AppManager, sets the search
// paths and runs the splash scene.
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

    /// The launch sequence; answers true.
    bool applicationDidFinishLaunching();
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
};
