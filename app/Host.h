#pragma once
// The desktop host: opens the window (or the offscreen surface), hands the
// game its device, runs the frame loop, turns the mouse, the keyboard, the
// window's minimise/restore and a script into the game's input, and takes
// the screenshots and scene dumps the command line asks for.
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "Script.h"

namespace eng {
class GLView;
}
class AppDelegate;

namespace host {

class Host {
public:
    explicit Host(Options options);
    ~Host();

    /// Runs until the game ends, the window closes or --frames is reached.
    /// Returns the process status.
    int run();

private:
    bool setUp();
    void pumpWindowEvents();
    void playScript(int frame);
    void capture(int frame);
    void enterBackground();
    void enterForeground();
    /// A window point (top-left origin, window units) in design points.
    void toDesign(float wx, float wy, float& x, float& y) const;

    Options options_;
    std::vector<ScriptEvent> script_;
    size_t nextScriptEvent_ = 0;
    std::unique_ptr<eng::GLView> view_;
    std::unique_ptr<AppDelegate> app_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool inBackground_ = false;
};

}  // namespace host
