/*
 * Lets a gallery program run as a chosen device: addDeviceOptions() wraps the program's option
 * hook so that reading the command line fills a DeviceOptions, and applyDeviceSetup() later turns
 * that and the parsed size into a DeviceSetup and a design size.
 */
#include "tests/support/DeviceGallery.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/platform/FileUtils.h"

namespace tq::test {
namespace {

DevicePlatform devicePlatform(eng::Application::Platform p) {
    return p == eng::Application::Platform::IPad     ? DevicePlatform::IPad
           : p == eng::Application::Platform::IPhone ? DevicePlatform::IPhone
                                                     : DevicePlatform::Android;
}

}  // namespace

void addDeviceOptions(GalleryProgram& program, DeviceOptions& device) {
    program.valued.push_back("--platform");
    program.valued.push_back("--assets");
    // The hook set so far moves into the new one, which hands it the options it does not know
    // itself. A hook assigned after this call would replace both.
    auto own = std::move(program.option);
    program.option = [&device, own](const std::string& option, const std::string& value) {
        if (option == "--platform") return eng::Application::platformFromName(value, device.platform);
        if (option == "--assets") {
            device.assets = value;
            return true;
        }
        return own ? own(option, value) : false;
    };
}

bool applyDeviceSetup(const char* name, const DeviceOptions& device, const GalleryOptions& options,
                      DeviceSetup& setup, eng::Size& design) {
    if (!std::filesystem::is_directory(device.assets)) {
        std::fprintf(stderr, "%s: no resource folder %s (build the assets target)\n", name, device.assets.c_str());
        return false;
    }
    // is_directory() has refused an empty path, so root holds at least one character and back() is
    // valid. With "/work" as the current folder, "out/res" becomes "/work/out/res/".
    std::string root = std::filesystem::absolute(device.assets).string();
    if (root.back() != '/') root += '/';
    eng::FileUtils::getInstance().setResourceRootPath(root);
    setup = DeviceSetup::choose(devicePlatform(device.platform), options.width, options.height);
    setup.apply();
    design = eng::Size(setup.designWidth, setup.designHeight);
    return true;
}

}  // namespace tq::test
