// The gallery run as people run it, headless, and its screenshot checked:
// against the golden, where the moving car and the held button must be, and
// that the seed reaches the particles and nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/GoldenImage.h"
#include "support/TestEnv.h"
#include "tests/gallery/GalleryScene.h"

using namespace eng;
namespace g = tq::gallery;

namespace {

const bool kGoldenDirs = tq::test::setGoldenDirs(TQ_GOLDEN_DIR, TQ_ACTUAL_DIR);

struct GalleryRun {
    int status = -1;
    std::string errors;  // what it wrote to standard error
    Image shot;          // the screenshot, when one was asked for and written
};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs engine_gallery with `args`; "SHOT" in an argument stands for a fresh
// screenshot path, which is read back.
GalleryRun runGallery(std::vector<std::string> args) {
    GalleryRun run;
    const std::string dir = tq::test::makeTempDir("gallery");
    const std::string shot = dir + "/shot.png", errors = dir + "/stderr.txt";
    std::string cmd = quote(std::string(TQ_BIN_DIR) + "/engine_gallery");
    for (std::string& a : args) cmd += " " + quote(a == "SHOT" ? shot : a);
    cmd += " >/dev/null 2>" + quote(errors);
    const int status = std::system(cmd.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    run.errors = text.str();
    if (std::ifstream(shot).good()) run.shot.initWithFile(shot);
    return run;
}

// A pixel addressed like the scene: origin bottom left (the design size is the picture's).
Color4B at(const Image& frame, float x, float y) {
    return frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
}

bool near(Color4B a, Color4B b, int tolerance) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= tolerance;
}

class Gallery : public ::testing::Test {
  protected:
    // One run of the golden's frame, shared by the checks that read it.
    static void SetUpTestSuite() {
        golden_ = new GalleryRun(runGallery({"--headless", "--frames", "30", "--seed", "1", "--screenshot", "SHOT"}));
    }
    static void TearDownTestSuite() {
        delete golden_;
        golden_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(golden_->status, 0) << golden_->errors;
        ASSERT_TRUE(golden_->shot.isValid()) << "no screenshot; standard error:\n" << golden_->errors;
        ASSERT_EQ(golden_->shot.getWidth(), static_cast<int>(g::kDesignWidth));
    }
    static inline GalleryRun* golden_ = nullptr;
};

TEST_F(Gallery, FrameThirtyMatchesTheGolden) {
    EXPECT_TRUE(tq::test::matchesGolden(golden_->shot, "gallery", 4));
    // A fixture the gallery could not read would be a warning or error line here.
    for (const char* level : {"[W]", "[E]"}) EXPECT_EQ(golden_->errors.find(level), std::string::npos) << golden_->errors;
}

TEST_F(Gallery, CarIsHalfWayAtFrameThirty) {
    // The car's red body spans 38 of its 40 pixels, one pixel in from each side:
    // its centre is the middle of the red run. Frame 30 is 0.5 s of a 1 s drive.
    const Vec2 cell = g::cellOrigin(g::kDriveColumn, g::kDriveRow);
    int left = 1 << 30, right = -1;
    for (int y = int(cell.y) + 20; y < int(cell.y + g::kCellHeight) - 1; ++y) {
        for (int x = int(cell.x); x < int(cell.x + g::kCellWidth) - 1; ++x) {
            if (near(at(golden_->shot, x, y), Color4B(240, 70, 60, 255), 6)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "no car in the MoveTo cell";
    EXPECT_FLOAT_EQ((left + right + 1) / 2.0f, g::cellCentre(g::kDriveColumn, g::kDriveRow).x);
}

TEST_F(Gallery, OnlyTheHeldButtonShowsItsPressedPicture) {
    // Left of the title, inside both the normal and the zoomed-out pressed picture.
    const Vec2 held = g::cellCentre(g::kHeldColumn, g::kHeldRow) + Vec2(-30, 0);
    const Vec2 idle = g::cellCentre(g::kHeldColumn - 1, g::kHeldRow) + Vec2(-30, 0);
    EXPECT_TRUE(near(at(golden_->shot, held.x, held.y), Color4B(250, 130, 40, 255), 3));
    EXPECT_TRUE(near(at(golden_->shot, idle.x, idle.y), Color4B(255, 210, 50, 255), 3));
}

TEST_F(Gallery, TheSeedChangesTheParticlesAndNothingElse) {
    GalleryRun other = runGallery({"--headless", "--frames", "30", "--seed", "2", "--screenshot", "SHOT"});
    ASSERT_TRUE(other.shot.isValid()) << other.errors;
    const Vec2 sparks = g::cellOrigin(2, 2);
    int insideCell = 0, outsideCell = 0;
    for (int y = 0; y < other.shot.getHeight(); ++y) {
        for (int x = 0; x < other.shot.getWidth(); ++x) {
            if (near(at(other.shot, x, y), at(golden_->shot, x, y), 0)) continue;
            const bool inside = x >= sparks.x && x < sparks.x + g::kCellWidth && y >= sparks.y &&
                                y < sparks.y + g::kCellHeight;
            ++(inside ? insideCell : outsideCell);
        }
    }
    EXPECT_GT(insideCell, 50);
    EXPECT_EQ(outsideCell, 0);
}

TEST(GalleryCommandLine, BadOptionsGiveOneLineAndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "x"},  {"--frames", "0"}, {"--frames"},          {"--size", "12x"},
        {"--size", "8x8"},  {"--seed", "-1"},  {"--colour", "blue"}, {"--screenshot", "SHOT"},
    };
    for (const auto& args : cases) {
        GalleryRun run = runGallery(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.errors.rfind("engine_gallery: ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
        EXPECT_FALSE(run.shot.isValid()) << args[0];
    }
}

}  // namespace
