// A newcomer's way through the showroom: title, play, the selection, a swipe to
// the next hero, a tap on the centred car, the garage, the back key, and the
// selection again; the audio log and the scene dumps show each step when it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {
// The frame a sound first played, -1 when it never did.
int frameOf(const std::vector<std::string>& audio, const std::string& file) {
    const std::regex re("audio play id=\\d+ file=" + file + " loop=0 volume=[0-9.]+ frame=(\\d+)");
    std::smatch m;
    for (const auto& l : audio)
        if (std::regex_match(l, m, re)) return std::stoi(m[1]);
    return -1;
}

bool shows(const rapidjson::Document& dump, const char* className) {
    return dump.IsObject() && findNode(dump, "class", className) != nullptr;
}
}  // namespace

TEST(SelectionFlow, TitleSelectionSwipeChooseGarageAndBack) {
    const std::string script =
        "300 tap 333 187\n"              // play: to the selection (0.8 s fade)
        "400 drag 900 300 500 300 20\n"  // a swipe to the left: page 2
        "520 tap 640 200\n"              // the centred car: hero 2, free
        "760 key back\n";                // the garage's back key
    auto run = runHost(script, {"--log-audio", "--frames", "860", "--dump-tree", "390:DIR/page1.json",
                                "--dump-tree", "500:DIR/page2.json", "--dump-tree", "740:DIR/garage.json",
                                "--dump-tree", "850:DIR/back.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    const auto audio = run.linesStartingWith("audio ");

    // The swipe turns the page while the finger is still down, a few frames into the drag.
    const int swipe = frameOf(audio, "carselect-swipe.mp3");
    EXPECT_GT(swipe, 400);
    EXPECT_LT(swipe, 410);
    EXPECT_EQ(frameOf(audio, "Start-1.mp3"), swipe);  // the car leaving the centre
    // The tap lifts one frame after it lands: the click and hero 2's giggle then,
    // the start sound and the garage a second later.
    EXPECT_EQ(frameOf(audio, "click.mp3"), 301);
    const std::regex reaction("audio play id=\\d+ file=Random-[1-5]-2.mp3 .* frame=521");
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(),
                            [&](const std::string& l) { return std::regex_match(l, reaction); }));
    // A second after the lift (the delay's first step is taken in the lift's own frame).
    EXPECT_EQ(frameOf(audio, "carselect-start.mp3"), 521 + 59);

    const auto page1 = readDump(run.dir + "/page1.json");
    const auto page2 = readDump(run.dir + "/page2.json");
    const auto garage = readDump(run.dir + "/garage.json");
    const auto back = readDump(run.dir + "/back.json");
    EXPECT_TRUE(shows(page1, "CarSelect"));
    EXPECT_TRUE(shows(page2, "CarSelect"));
    EXPECT_TRUE(shows(garage, "GarageScene"));
    EXPECT_FALSE(shows(garage, "CarSelect"));
    EXPECT_TRUE(shows(back, "CarSelect"));
    EXPECT_FALSE(shows(back, "GarageScene"));
    // Back in the showroom the second hero is still centred: its arrow to the left shows.
    const auto* left = findNode(back, "frame", "select-page-l.png");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE((*left)["visible"].GetBool());
}
