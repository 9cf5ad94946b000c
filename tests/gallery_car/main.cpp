// car_gallery: the game's cars built from the generated layout files, as a
// window or as a headless screenshot, on the device class the start-up sees.
//
//   car_gallery                                         a window (android 1280x720)
//   car_gallery --headless --frames 30 --screenshot cars-1x.png
//   car_gallery --platform ipad --frame 2048x1536 --headless --frames 30 --screenshot cars-2x.png
//   car_gallery --page opponents ...                    the ten computer cars
//
// The device set-up is the game's own (DeviceSetup::choose, as the start-up
// uses it): content scale, design size, search paths, resolution folder and
// the skeletons' folder and scale.
#include <SDL.h>
#include "engine/text/FontService.h"
#include "tests/gallery_car/CarGallery.h"
#include "tests/support/DeviceGallery.h"

int main(int argc, char** argv) {
    using namespace tq::test;
    tq::cargallery::Page page = tq::cargallery::Page::Heroes;
    DeviceOptions device{.assets = TQ_DEFAULT_RESOURCES};
    eng::Size design;

    GalleryProgram program;
    program.name = "car_gallery";
    program.usage =
        "usage: car_gallery [--page heroes|opponents] [--platform android|iphone|ipad] [--frame WxH]\n"
        "                   [--assets DIR] [--headless] [--frames N] [--screenshot FILE]\n"
        "  --page P           heroes (default): every hero in its default car, every body, wheel,\n"
        "                     motor and accessory; opponents: the ten computer cars\n"
        "  --platform P       the device class the start-up sees (default android)\n"
        "  --frame WxH        the screen in pixels (default 1280x720)\n"
        "  --assets DIR       the generated Resources folder (default the build's)\n"
        "  --headless         draw offscreen on the virtual 1/60 s clock (30 frames unless --frames)\n"
        "  --frames N         stop after N frames (a window runs until closed otherwise)\n"
        "  --screenshot FILE  write the last frame as a PNG\n";
    program.valued = {"--page"};
    program.option = [&](const std::string&, const std::string& value) {
        return tq::cargallery::pageFromName(value, page);
    };
    addDeviceOptions(program, device);
    program.setUp = [&](const GalleryOptions& options, eng::Size& size) {
        DeviceSetup setup;
        if (!applyDeviceSetup("car_gallery", device, options, setup, size)) return false;
        eng::FontService::getInstance().setLanguage("");
        design = size;
        return true;
    };
    program.scene = [&] { return tq::cargallery::buildScene(page, design); };
    return runGallery(program, argc, argv);
}
