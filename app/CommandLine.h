#pragma once
// The host's command line: the device the start-up sees, where state and
// resources live, and the automation switches (headless runs, scripted input,
// screenshots, scene dumps, call logs).
#include <string>
#include <vector>

#include "OpenTarget.h"

namespace host {

struct FrameCapture {
    int frame = 0;
    std::string file;
};

struct Options {
    std::string platform = "android";  // android | iphone | ipad
    /// Always landscape: the game is locked to landscape, so a portrait
    /// --frame (720x1280) is turned to its long side by its short side.
    int frameWidth = 1280, frameHeight = 720;
    bool frameTurned = false;  // --frame was given portrait
    std::string lang;  // empty: from the environment's locale
    std::string writableDir;
    std::string assetsDir;
    bool hasSeed = false;
    unsigned seed = 0;
    bool headless = false;
    int frames = -1;  // exit after this many frames; -1: run until the game ends
    std::string scriptFile;
    std::vector<FrameCapture> screenshots;
    std::vector<FrameCapture> treeDumps;
    bool logAudio = false;
    bool logHttp = false;
    bool logNotifications = false;
    std::string backend, packageId, productKey;
    /// --open and --hero: start in this scene instead of the splash (Kind::None).
    OpenTarget open;
    bool help = false;
};

/// Parses argv. On a malformed argument returns false and describes it in `error`.
bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);

/// The usage text printed by --help.
const char* usageText();

}  // namespace host
