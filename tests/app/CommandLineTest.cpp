/*
 * Feeds argument lists to parseCommandLine() and script text to parseScript(), then compares the
 * resulting Options fields and ScriptEvent list with expected values. Malformed input must make
 * the parser return false and leave a message in err.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "Script.h"

using namespace host;

namespace {
// Callers leave out the program name that argv[0] holds by convention, so it is put in front. The
// list is taken by value, which keeps the insert away from the caller's copy.
bool parse(std::vector<const char*> args, Options& o, std::string& err) {
    args.insert(args.begin(), "torquella");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), o, err);
}
}  // namespace

TEST(CommandLine, ReadsEveryOptionAndRejectsMalformedOnes) {
    Options o;
    std::string err;
    ASSERT_TRUE(parse({"--platform", "ipad", "--frame", "2048x1536", "--lang", "pt-BR", "--headless", "--frames",
                       "120", "--seed", "42", "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--dump-tree",
                       "5:t.json", "--log-audio", "--backend", "http://127.0.0.1:9"},
                      o, err))
        << err;
    EXPECT_EQ(o.platform, "ipad");
    EXPECT_EQ(o.frameWidth, 2048);
    EXPECT_EQ(o.frameHeight, 1536);
    EXPECT_EQ(o.lang, "pt-BR");
    EXPECT_TRUE(o.headless && o.logAudio && o.hasSeed);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 42u);
    // An ASSERT, because the index 1 below would read past the end of a shorter list.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 20);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.treeDumps[0].file, "t.json");

    // Each list spoils one thing: an unknown platform, a missing height, a zero size, a negative
    // count, a screenshot without its frame, an option without its value, and an unknown option.
    for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
             {"--platform", "windows"}, {"--frame", "1280"}, {"--frame", "0x0"}, {"--frames", "-1"},
             {"--screenshot", "x.png"}, {"--seed"}, {"--bogus"}}) {
        Options fresh;
        EXPECT_FALSE(parse(bad, fresh, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

// A frame taller than wide has its sides swapped and is marked as turned, so 720x1280 becomes 1280
// by 720. The square case pins the boundary: equal sides are not turned.
TEST(CommandLine, APortraitFrameRunsAsLandscape) {
    struct Case {
        const char* frame;
        int width, height;
        bool turned;
    } cases[] = {{"720x1280", 1280, 720, true},
                 {"1536x2048", 2048, 1536, true},
                 {"1334x750", 1334, 750, false},
                 {"800x800", 800, 800, false}};
    for (const Case& c : cases) {
        Options o;
        std::string err;
        ASSERT_TRUE(parse({"--frame", c.frame}, o, err)) << err;
        EXPECT_EQ(o.frameWidth, c.width) << c.frame;
        EXPECT_EQ(o.frameHeight, c.height) << c.frame;
        EXPECT_EQ(o.frameTurned, c.turned) << c.frame;
    }
}

TEST(Script, ExpandsTapsAndDragsAndSortsByFrame) {
    std::vector<ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(parseScript("# start\n"
                            "30 tap 100 200\n"
                            "10 drag 0 0 30 60 3   # three moves\n"
                            "\n"
                            "40 down 7 5 6\n"
                            "41 key back\n"
                            "50 background\n"
                            "60 stats lap-1\n"
                            "61 stats\n",
                            ev, err))
        << err;
    using K = ScriptEvent::Kind;
    std::vector<std::pair<int, K>> seen;
    for (auto& e : ev) seen.emplace_back(e.frame, e.kind);
    // The drag with 3 moves yields a down at 10, moves at 11 to 13 and an up at 14; the tap at 30
    // yields a down and an up one frame later. The drag stands after the tap in the text, so this
    // order also proves the sorting.
    std::vector<std::pair<int, K>> want = {{10, K::TouchDown}, {11, K::TouchMove}, {12, K::TouchMove},
                                           {13, K::TouchMove}, {14, K::TouchUp},   {30, K::TouchDown},
                                           {31, K::TouchUp},   {40, K::TouchDown}, {41, K::KeyBack},
                                           {50, K::Background}, {60, K::Stats},     {61, K::Stats}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(ev[10].label, "lap-1");
    EXPECT_EQ(ev[11].label, "");
    // Moves are evenly spaced: this is the second of three from (0, 0) to (30, 60), two thirds of
    // the way.
    EXPECT_FLOAT_EQ(ev[2].x, 20);
    EXPECT_FLOAT_EQ(ev[2].y, 40);
    // In a down line the touch id comes before the coordinates.
    EXPECT_EQ(ev[7].touchId, 7);

    // The short cases lack a frame or a coordinate, name an unknown key or command, ask for zero
    // moves, or carry one word too many.
    for (const char* bad : {"tap 1 2", "5 tap 1", "5 key home", "5 jump", "5 drag 0 0 1 1 0", "5 tap 1 2 3",
                            "5 stats lap 1",
                            // frame arithmetic that would overflow, an event list of gigabytes
                            "2147483647 tap 1 2", "0 drag 0 0 1 1 2147483000"}) {
        EXPECT_FALSE(parseScript(bad, ev, err)) << bad;
        EXPECT_NE(err.find("line 1"), std::string::npos);
    }
}
