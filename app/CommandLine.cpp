/*
 * Turns argv into an Options value, stopping at the first bad argument with a message in `error`.
 * parseCommandLine matches one option at a time, takes its value through a local lambda and hands
 * numbers, sizes and FRAME:FILE pairs to small parsers that write their outputs only on success.
 * --open and --hero are held back until the loop ends, because they are checked together and may
 * come in either order. Options stored before a failure stay stored, so `out` is incomplete after
 * a false return.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace host {

namespace {
// Accepts a string only if the whole of it is a number within min and max, both included.
// from_chars skips no spaces and takes no plus sign; an empty or overflowing string sets res.ec,
// and "12a" stops before the end, so each is refused.
bool parseInt(const std::string& s, long long min, long long max, long long& out) {
    long long v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first colon, so the file name may hold more of them: "120:a:b.png" gives frame 120
// and file "a:b.png". "120:" fails for want of a file, ":a.png" for want of a number.
bool parseCapture(const std::string& s, FrameCapture& out) {
    size_t colon = s.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    if (!parseInt(s.substr(0, colon), 0, 100000000, frame)) return false;
    out.frame = static_cast<int>(frame);
    out.file = s.substr(colon + 1);
    return true;
}

// Takes a lower-case x as the separator. "1280x720x2" is refused because parseInt cannot consume
// all of "720x2".
bool parseFrame(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos) return false;
    // Both sides are checked before either is stored, so a bad height leaves the width untouched
    // too.
    if (!parseInt(s.substr(0, x), 16, 16384, a) || !parseInt(s.substr(x + 1), 16, 16384, b)) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
}  // namespace

// The defaults named here repeat the initialisers in Options; change them together.
const char* usageText() {
    return "usage: torquella [options]\n"
           "  --platform android|iphone|ipad   device class the game sees (default android)\n"
           "  --frame WxH                      frame size in pixels (default 1280x720); a portrait\n"
           "                                   size runs as landscape (720x1280 gives 1280x720)\n"
           "  --lang CODE                      device language code (en, de, pt-BR, zh-Hans, ...)\n"
           "  --writable-dir DIR               where the player's state lives\n"
           "  --assets DIR                     the Resources folder to read\n"
           "  --seed N                         seed of the shared random engine\n"
           "  --headless                       offscreen rendering on a virtual 1/60 s clock\n"
           "  --frames N                       exit with status 0 after N frames\n"
           "  --script FILE                    timed input (see app/Script.h)\n"
           "  --screenshot FRAME:FILE          a PNG of that frame (repeatable)\n"
           "  --dump-tree FRAME:FILE           the scene graph of that frame as JSON (repeatable)\n"
           "  --log-audio, --log-http, --log-notifications   one line per call on standard output\n"
           "  --open SCENE                     start in a scene, over the scenes a player passes on the\n"
           "                                   way (no splash, no title): selection, garage:HERO,\n"
           "                                   map (over a garage) or race:TRACK:LEVEL (over the map)\n"
           "  --hero N                         the hero whose car map and race use (default 1)\n"
           "  --backend URL, --package-id ID, --product-key KEY   settings\n";
}

bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    std::string open;
    long long hero = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the loop does not read the value as an option. The
        // next argument is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--log-audio") {
            out.logAudio = true;
        } else if (arg == "--log-http") {
            out.logHttp = true;
        } else if (arg == "--log-notifications") {
            out.logNotifications = true;
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            if (v != "android" && v != "iphone" && v != "ipad") {
                error = "--platform must be android, iphone or ipad, not '" + v + "'";
                return false;
            }
            out.platform = v;
        } else if (arg == "--frame") {
            if (!value(v)) return false;
            if (!parseFrame(v, out.frameWidth, out.frameHeight)) {
                error = "--frame wants WxH with sides from 16 to 16384, not '" + v + "'";
                return false;
            }
            // A phone held upright still shows the game sideways, as it does on a device.
            out.frameTurned = out.frameHeight > out.frameWidth;
            // The flag is worked out before the swap: 720x1280 is stored as 1280x720 with
            // frameTurned true, while a square frame is not turned.
            if (out.frameTurned) std::swap(out.frameWidth, out.frameHeight);
        } else if (arg == "--lang") {
            if (!value(out.lang)) return false;
        } else if (arg == "--writable-dir") {
            if (!value(out.writableDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 4294967295LL, n)) {
                error = "--seed wants a number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            // Needed beside the number because 0 is a valid seed and also the field's default.
            out.hasSeed = true;
            out.seed = static_cast<unsigned>(n);
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // 0 is allowed and ends the run before its first frame. -1, the default for no limit,
            // cannot be given here.
            if (!parseInt(v, 0, 100000000, n)) {
                error = "--frames wants a number of frames, not '" + v + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (arg == "--screenshot" || arg == "--dump-tree") {
            if (!value(v)) return false;
            FrameCapture c;
            if (!parseCapture(v, c)) {
                error = arg + " wants FRAME:FILE, not '" + v + "'";
                return false;
            }
            (arg == "--screenshot" ? out.screenshots : out.treeDumps).push_back(c);
        } else if (arg == "--open") {
            if (!value(open)) return false;
        } else if (arg == "--hero") {
            if (!value(v)) return false;
            // Starting at 1 keeps 0 free to mean that --hero was not given, which the checks after
            // the loop rely on.
            if (!parseInt(v, 1, OpenTarget::kHeroes, hero)) {
                error = "--hero wants a hero from 1 to " + std::to_string(OpenTarget::kHeroes) + ", not '" + v + "'";
                return false;
            }
        } else if (arg == "--backend") {
            if (!value(out.backend)) return false;
        } else if (arg == "--package-id") {
            if (!value(out.packageId)) return false;
        } else if (arg == "--product-key") {
            if (!value(out.productKey)) return false;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    // Without --hero this passes 0, leaving the choice of hero to OpenTarget::parse. Its result
    // and message become this function's own.
    if (!open.empty()) return OpenTarget::parse(open, static_cast<int>(hero), out.open, error);
    if (hero != 0) {
        error = "--hero goes with --open map or --open race:TRACK:LEVEL";
        return false;
    }
    return true;
}

}  // namespace host
