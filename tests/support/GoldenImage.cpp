#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace tq::test {

int maxChannelDifference(const eng::Image& a, const eng::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return -1;
    int worst = 0;
    for (size_t i = 0; i < a.getDataSize(); ++i) {
        worst = std::max(worst, std::abs(int(a.getData()[i]) - int(b.getData()[i])));
    }
    return worst;
}

::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance) {
    const std::string golden = std::string(TQ_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("TQ_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!actual.saveToFile(golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    eng::Image expected;
    int difference = -1;
    if (expected.initWithFile(golden)) difference = maxChannelDifference(actual, expected);
    if (difference >= 0 && difference <= tolerance) return ::testing::AssertionSuccess();

    std::filesystem::create_directories(TQ_ACTUAL_DIR);
    const std::string written = std::string(TQ_ACTUAL_DIR) + "/" + name + ".png";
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
