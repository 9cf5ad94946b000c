#pragma once
// The game's device set-up for the gallery programs: the --platform and
// --assets options, and DeviceSetup applied to the screen as the game's
// start-up applies it (content scale, design size, search paths, resolution
// folder, the skeletons' folder and scale).
#include <string>

#include "core/AppManager.h"
#include "engine/platform/Application.h"
#include "tests/support/GalleryHost.h"

namespace tq::test {

struct DeviceOptions {
    eng::Application::Platform platform = eng::Application::Platform::Android;
    std::string assets;  // the generated Resources folder
};

/// Adds --platform and --assets to the program's own options, filling `device`
/// (which must outlive the run). Call after the program's option hook is set.
void addDeviceOptions(GalleryProgram& program, DeviceOptions& device);

/// Points the files at the assets and applies the device set-up for the
/// screen; false, with a message, when the assets folder is missing.
bool applyDeviceSetup(const char* name, const DeviceOptions& device, const GalleryOptions& options,
                      DeviceSetup& setup, eng::Size& design);

}  // namespace tq::test
