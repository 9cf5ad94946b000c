// Process-wide test set-up: headless SDL drivers before anything touches SDL,
// and a clean temporary writable directory per test process.
#include "support/TestEnv.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tq::test {

namespace {
struct HeadlessDrivers {
    HeadlessDrivers() {
        // Only fill in what the caller has not chosen (CI picks "dummy" under sanitizers).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
const HeadlessDrivers kHeadlessDrivers;

// The player's state of a test process lives in a fresh folder of its own,
// never in the user's data directory.
struct PrivateWritableDir {
    PrivateWritableDir() { eng::FileUtils::getInstance().setWritablePath(makeTempDir("writable") + "/"); }
};
}  // namespace

namespace {
const PrivateWritableDir kPrivateWritableDir;
}  // namespace

std::string makeTempDir(const std::string& stem) {
    auto base = std::filesystem::temp_directory_path() /
                ("tq-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(rand()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

std::string dataPath(const std::string& name) { return std::string(TQ_TEST_DATA_DIR) + "/" + name; }

}  // namespace tq::test
