/*
 * Compares a rendered image with a stored PNG and reports the outcome to gtest. setGoldenDirs()
 * fills a process-wide pair of folders that matchesGolden() reads on each call, so it has to run
 * first. matchesGolden() then either rewrites the golden or measures the image against it with
 * maxChannelDifference().
 */
#include "support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace tq::test {

namespace {
struct GoldenDirs {
    std::string golden, actual;
};
// Held in a function so that a suite's constant may set it however early it is
// initialised.
GoldenDirs& goldenDirs() {
    static GoldenDirs dirs;
    return dirs;
}
}  // namespace

bool setGoldenDirs(const std::string& goldenDir, const std::string& actualDir) {
    goldenDirs() = {goldenDir, actualDir};
    return true;
}

int maxChannelDifference(const eng::Image& a, const eng::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return -1;
    int worst = 0;
    // Bytes are paired by index up to the size of a, so both images need the same pixel layout.
    // Bytes of 200 and 203 count as a difference of 3.
    for (size_t i = 0; i < a.getDataSize(); ++i) {
        worst = std::max(worst, std::abs(int(a.getData()[i]) - int(b.getData()[i])));
    }
    return worst;
}

::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance) {
    const GoldenDirs& dirs = goldenDirs();
    if (dirs.golden.empty() || dirs.actual.empty()) {
        return ::testing::AssertionFailure() << "no golden folders: the suite must call setGoldenDirs()";
    }
    const std::string golden = dirs.golden + "/" + name + ".png";
    const char* update = std::getenv("TQ_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the golden, and then nothing is compared.
    if (update && std::string(update) == "1") {
        if (!actual.saveToFile(golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    eng::Image expected;
    // -1 stands for a golden that cannot be read as well as for one of another size. The check
    // below needs its lower bound, or -1 would pass as within the tolerance.
    int difference = -1;
    if (expected.initWithFile(golden)) difference = maxChannelDifference(actual, expected);
    if (difference >= 0 && difference <= tolerance) return ::testing::AssertionSuccess();

    std::filesystem::create_directories(dirs.actual);
    const std::string written = dirs.actual + "/" + name + ".png";
    actual.saveToFile(written);
    auto failure = ::testing::AssertionFailure();
    if (difference < 0) {
        failure << "golden " << golden << " is missing or a different size";
    } else {
        failure << name << " differs from its golden by up to " << difference << " (tolerance " << tolerance << ")";
    }
    return failure << "; actual image: " << written << " (TQ_UPDATE_GOLDEN=1 to accept it)";
}

}  // namespace tq::test
