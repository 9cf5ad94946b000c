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
#include <charconv>
#include <string_view>

#include "engine/text/FontService.h"
#include "tests/gallery_track/TrackGallery.h"
#include "tests/support/DeviceGallery.h"

namespace {

bool parseInt(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tq::test;
    tq::trackgallery::View view;
    DeviceOptions device{.assets = TQ_DEFAULT_RESOURCES};

    GalleryProgram program;
    program.name = "track_gallery";
    program.usage =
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
    program.switches = {"--lines"};
    program.valued = {"--track", "--level", "--at"};
    program.option = [&](const std::string& option, const std::string& value) {
        if (option == "--lines") return view.lines = true;
        if (option == "--track") return parseInt(value, view.track) && view.track >= 1 && view.track <= 5;
        if (option == "--level") return parseInt(value, view.level) && view.level >= 1 && view.level <= 6;
        int at = 0;
        if (!parseInt(value, at) || at < 0 || at > 81999) return false;
        view.at = static_cast<float>(at);
        return true;
    };
    addDeviceOptions(program, device);
    program.setUp = [&](const GalleryOptions& options, eng::Size& design) {
        DeviceSetup setup;
        if (!applyDeviceSetup("track_gallery", device, options, setup, design)) return false;
        eng::FontService::getInstance().setLanguage("");
        return true;
    };
    program.scene = [&] { return tq::trackgallery::buildScene(view); };
    return runGallery(program, argc, argv);
}
