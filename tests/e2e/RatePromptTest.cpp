// The rating prompt as a player meets it: due on the fifth Android launch,
// over the title; four stars open the store page; never on iOS.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "support/TestEnv.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {
// The panel (700 x 480 at 1x) lands in the middle of 1280 x 720; star k sits at
// (1.25 k 80 + 0.188 pw, 0.32 ph) on it, Submit at (0.73 pw, 0.116 ph).
constexpr const char* kFourthStar = "722 274";
constexpr const char* kSubmit = "801 176";

bool promptShown(const std::string& dump) {
    rapidjson::Document tree = readDump(dump);
    return findNode(tree, "class", "RateUs") != nullptr;
}
}  // namespace

TEST(RatePrompt, FifthAndroidLaunchShowsItAndFourStarsOpenTheStorePage) {
    const std::string state = tq::test::makeTempDir("rate-state");
    for (int launch = 1; launch <= 4; ++launch) {
        auto run = runHost("", {"--frames", "260", "--dump-tree", "250:DIR/title.json"}, state);
        ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
        EXPECT_FALSE(promptShown(run.dir + "/title.json")) << "launch " << launch;
    }
    // An iOS start in between counts nothing and shows nothing.
    auto ios = runHost("",
                       {"--platform", "iphone", "--frame", "1334x750", "--frames", "260", "--dump-tree",
                        "250:DIR/title.json"},
                       state);
    ASSERT_EQ(ios.status, 0);
    EXPECT_FALSE(promptShown(ios.dir + "/title.json"));

    const std::string script = std::string("420 tap ") + kFourthStar + "\n" + "470 tap " + kSubmit + "\n";
    auto fifth = runHost(script,
                         {"--frames", "520", "--log-http", "--dump-tree", "400:DIR/title.json", "--dump-tree",
                          "510:DIR/after.json"},
                         state);
    ASSERT_EQ(fifth.status, 0) << "see " << fifth.dir << "/stderr.txt";
    EXPECT_TRUE(promptShown(fifth.dir + "/title.json"));
    EXPECT_FALSE(promptShown(fifth.dir + "/after.json"));
    auto opened = fifth.linesStartingWith("open-url ");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("open-url market://details?id=com.dashvale.torquella", 0), 0u) << opened[0];
    bool posted = false;
    for (const auto& l : fifth.linesStartingWith("http POST "))
        posted |= l.find("/event tag=EventRateStar") != std::string::npos;
    EXPECT_TRUE(posted);

    // Rated: never again.
    auto sixth = runHost("", {"--frames", "260", "--dump-tree", "250:DIR/title.json"}, state);
    ASSERT_EQ(sixth.status, 0);
    EXPECT_FALSE(promptShown(sixth.dir + "/title.json"));
}
