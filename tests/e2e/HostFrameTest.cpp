// The device frame as the host gives it to the game: a phone reported upright
// still runs the landscape game on its long side.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <fstream>

#include "HostRun.h"

using tq::test::runHost;

namespace {
// Width and height from a PNG's header; 0x0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be32 = [&](int at) {
        return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | uint32_t(h[at + 3]);
    };
    return {be32(16), be32(20)};
}
}  // namespace

TEST(HostFrame, APortraitFrameRunsLockedToLandscape) {
    auto run = runHost("", {"--frame", "720x1280", "--frames", "200", "--screenshot", "20:DIR/splash.png",
                            "--screenshot", "190:DIR/title.png", "--dump-tree", "190:DIR/title.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    for (const char* shot : {"/splash.png", "/title.png"}) {
        auto [w, h] = pngSize(run.dir + shot);
        EXPECT_EQ(w, 1280u) << shot;
        EXPECT_EQ(h, 720u) << shot;
    }
    // The title is laid out for a wide screen: the scene is wider than high.
    auto title = tq::test::readDump(run.dir + "/title.json");
    ASSERT_TRUE(title.IsObject());
    EXPECT_GT(title["width"].GetDouble(), title["height"].GetDouble());
}

TEST(HostFrame, AHeadlessRunDoesNotGrowWithItsLength) {
    // Frames drawn faster than the software rasteriser retires them used to pile
    // up at 0.2 MB each: 600 frames of the title came to some 270 MB. Paced, a
    // run stays near its first frames' size (140 MB) whatever its length.
    auto run = runHost("", {"--frames", "600"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "peak resident kilobytes of the host";
}
