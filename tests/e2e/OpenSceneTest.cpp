// --open: the host starts in a scene with the scenes a player passes on the
// way there beneath it, so the back key walks down the same stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {
// The class of the running scene's layer in a dump ("" when there is none).
std::string screenIn(const std::string& dumpFile) {
    auto dump = readDump(dumpFile);
    // An unreadable dump arrives here as an object without children, so it gives "" and the
    // comparison fails with a readable message.
    if (!dump.IsObject() || !dump.HasMember("children") || dump["children"].Empty()) return "";
    return dump["children"][0]["class"].GetString();
}

std::string textOf(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(OpenScene, EachSceneOpensOverTheOnesAPlayerPassesAndBackWalksDownThem) {
    // The length of screens sets the number of back presses: three screens mean two presses, since
    // the first is what --open itself shows.
    struct Case {
        std::vector<std::string> open;
        std::vector<std::string> screens;  // at frame 5, then after each back key
    } cases[] = {
        {{"--open", "selection"}, {"CarSelect", "EnterScene"}},
        {{"--open", "garage:3"}, {"GarageScene", "CarSelect", "EnterScene"}},
        {{"--open", "map", "--hero", "4"}, {"RoadSelect", "GarageScene", "CarSelect"}},
        {{"--open", "race:1:1"}, {"RoadScene", "RoadSelect", "GarageScene"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.open;
        std::string script;
        for (size_t i = 0; i < c.screens.size(); ++i) {
            // Screen i is dumped at frame 5 + 40 * i, so at 5, 45 and 85. The back key follows
            // each dump by 10 frames, at 15 and 55, which leaves 30 frames for the change of scene
            // before the next dump. The last screen gets no key.
            const int frame = 5 + 40 * static_cast<int>(i);
            args.insert(args.end(), {"--dump-tree", std::to_string(frame) + ":DIR/" + std::to_string(i) + ".json"});
            if (i + 1 < c.screens.size()) script += std::to_string(frame + 10) + " key back\n";
        }
        // The run must outlast its last dump: three screens give 130 frames with the last dump at
        // 85, two give 90 with the last at 45.
        args.insert(args.end(), {"--frames", std::to_string(10 + 40 * c.screens.size())});
        auto run = runHost(script, args);
        ASSERT_EQ(run.status, 0) << c.open[1] << ": see " << run.dir << "/stderr.txt";
        // The dumps are named by their index, so file i is compared with screen i, and a failure
        // names the --open value and the step.
        for (size_t i = 0; i < c.screens.size(); ++i)
            EXPECT_EQ(screenIn(run.dir + "/" + std::to_string(i) + ".json"), c.screens[i]) << c.open[1] << " #" << i;
        // No splash on the way.
        EXPECT_EQ(findNode(readDump(run.dir + "/0.json"), "frame", "logo-wrenn-bg.png"), nullptr) << c.open[1];
    }
}

// Two runs of the same race differ only in --hero, so a body found in one and not in the other
// comes from the chosen hero and not from the track or its computer cars.
TEST(OpenScene, TheRaceDrivesTheHeroesGarageCar) {
    auto run = runHost("", {"--open", "race:2:6", "--hero", "7", "--frames", "6", "--dump-tree", "5:DIR/race.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    auto race = readDump(run.dir + "/race.json");
    // This stops the test if the race is not on screen, as a missing car frame would then say
    // nothing about the hero.
    ASSERT_EQ(screenIn(run.dir + "/race.json"), "RoadScene");
    // Hero 7's default car has body 9, which none of the computer cars uses.
    EXPECT_NE(findNode(race, "frame", "car-09-01-m.png"), nullptr);
    // Without --hero the same race shows body 2 and no body 9, which rules out that body 9 is
    // there for every player.
    auto hero1 = runHost("", {"--open", "race:2:6", "--frames", "6", "--dump-tree", "5:DIR/race.json"});
    ASSERT_EQ(hero1.status, 0);
    EXPECT_EQ(findNode(readDump(hero1.dir + "/race.json"), "frame", "car-09-01-m.png"), nullptr);
    EXPECT_NE(findNode(readDump(hero1.dir + "/race.json"), "frame", "car-02-01-m.png"), nullptr);
}

TEST(OpenScene, BadValuesGiveOneClearErrorAndNoGame) {
    // The args are passed on as they stand, and says is a part of the expected message, not the
    // whole of it.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--open", "race:9:9"}, "the track is 1 to 5 and the level 1 to 6"},
        {{"--open", "race:1"}, "selection, garage:HERO, map or race:TRACK:LEVEL"},
        {{"--open", "garage:0"}, "the hero is 1 to 10"},
        {{"--open", "garage:11"}, "the hero is 1 to 10"},
        {{"--open", "garage"}, "selection, garage:HERO, map or race:TRACK:LEVEL"},
        {{"--open", "shop"}, "selection, garage:HERO, map or race:TRACK:LEVEL"},
        {{"--open", "selection", "--hero", "2"}, "--hero goes with --open map"},
        {{"--hero", "2"}, "--hero goes with --open map"},
        {{"--open", "map", "--hero", "0"}, "--hero wants a hero from 1 to 10"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The dump is asked for at frame 1, so a host that got as far as running the game would
        // leave tree.json behind; its absence is checked below.
        args.insert(args.end(), {"--frames", "30", "--dump-tree", "1:DIR/tree.json"});
        auto run = runHost("", args);
        // The checks in this loop are EXPECT and not ASSERT, so one bad case does not hide the
        // results of those after it.
        EXPECT_EQ(run.status, 2) << c.args[1];
        const std::string err = textOf(run.dir + "/stderr.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // One newline means one line of error output: a second message or a usage text after the
        // first would fail here even if the expected words are present.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(std::filesystem::exists(run.dir + "/tree.json")) << c.args[1];
    }
}
