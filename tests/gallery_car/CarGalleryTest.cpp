// The car gallery run as people run it, headless, on both art resolutions:
// it ends cleanly and its screenshot has the screen's size and shows cars
// rather than an empty background.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "support/TestEnv.h"

namespace {

// Wraps a path in single quotes so that the shell passes it on as one word. A quote inside closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Case {
    const char* page;
    const char* platform;
    int width, height;
};

// Found by GoogleTest through the argument's type, so a failure prints "heroes on ipad" instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.page << " on " << c.platform;
}

class CarGallery : public ::testing::TestWithParam<Case> {};

TEST_P(CarGallery, ScreenshotShowsTheCars) {
    const Case& c = GetParam();
    const std::string dir = tq::test::makeTempDir("car-gallery");
    const std::string shot = dir + "/shot.png", errors = dir + "/stderr.txt";
    // Page and platform go in unquoted because the cases below hold plain words only. The
    // program's stdout is dropped, and its stderr goes to a file so that a failure can show it.
    const std::string cmd = quote(std::string(TQ_BIN_DIR) + "/car_gallery") +
                            " --headless --frames 20 --page " + c.page + " --platform " + c.platform +
                            " --frame " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                            " --assets " + quote(TQ_RESOURCES_DIR) + " --screenshot " + quote(shot) +
                            " >/dev/null 2>" + quote(errors);
    const int status = std::system(cmd.c_str());
    std::stringstream log;
    log << std::ifstream(errors).rdbuf();
    // std::system returns a wait status, not an exit code, and WEXITSTATUS means something only
    // once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(shot)) << log.str();
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);

    // The background is one flat colour; cars, wheels and heroes bring many.
    const eng::Color4B background = image.getPixel(2, 2);
    // Looks at every fourth pixel in both directions: 1280x720 gives 320 * 180 = 57600 samples, so
    // more than 7200 must differ from the corner pixel.
    int covered = 0, samples = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < image.getHeight(); y += 4) {
        for (int x = 0; x < image.getWidth(); x += 4) {
            const eng::Color4B p = image.getPixel(x, y);
            ++samples;
            if (!(p == background)) ++covered;
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    }
    EXPECT_GT(covered, samples / 8) << "the screenshot is mostly background";
    EXPECT_GT(colours.size(), 500u) << "too few colours for cars, parts and heroes";
}

// The generator turns each case into a test name such as heroes_android. The names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, CarGallery,
    ::testing::Values(Case{"heroes", "android", 1280, 720}, Case{"heroes", "ipad", 2048, 1536},
                      Case{"opponents", "android", 1280, 720}, Case{"opponents", "ipad", 2048, 1536}),
    [](const auto& info) { return std::string(info.param.page) + "_" + info.param.platform; });

}  // namespace
