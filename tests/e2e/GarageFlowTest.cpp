// A visit to the garage as a player makes it: hero 1's garage, every station
// with the arrows and back again, Go pressed twice quickly (one save, one track
// map), back from the track map, and Back to the selection; the audio log and
// the scene dumps show each step at its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {
// The frames a sound played in, in order.
std::vector<int> framesOf(const std::vector<std::string>& audio, const std::string& file) {
    const std::regex re("audio play id=\\d+ file=" + file + " loop=0 volume=[0-9.]+ frame=(\\d+)");
    std::vector<int> out;
    std::smatch m;
    for (const auto& l : audio)
        if (std::regex_match(l, m, re)) out.push_back(std::stoi(m[1]));
    return out;
}

bool shows(const rapidjson::Document& dump, const char* className) {
    return dump.IsObject() && findNode(dump, "class", className) != nullptr;
}
}  // namespace

TEST(GarageFlow, EveryStationGoTwiceAndBack) {
    std::string script;
    for (int i = 0; i < 4; ++i)
        script += std::to_string(60 + 100 * i) + " tap 1214 518\n";  // on to the accessories
    for (int i = 0; i < 4; ++i)
        script += std::to_string(460 + 100 * i) + " tap 67 518\n";  // back to the bodies
    script +=
        "860 tap 1213 666\n"  // Go
        "866 tap 1213 666\n"  // Go again at once
        "1100 key back\n"     // the track map's back key
        "1200 key back\n";    // the garage's back key
    auto run = runHost(script, {"--open", "garage:1", "--log-audio", "--frames", "1300", "--dump-tree",
                                "450:DIR/accessories.json", "--dump-tree", "1050:DIR/map.json", "--dump-tree",
                                "1150:DIR/again.json", "--dump-tree", "1290:DIR/left.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    const auto audio = run.linesStartingWith("audio ");

    // Eight drives of one station: each starts on its tap's release and stops 0.8 s later.
    const std::vector<int> starts = framesOf(audio, "garage-car-start.mp3");
    const std::vector<int> stops = framesOf(audio, "garage-car-stop.mp3");
    ASSERT_EQ(starts.size(), 8u);
    ASSERT_EQ(stops.size(), 8u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i], 61 + 100 * static_cast<int>(i)) << i;
        EXPECT_NEAR(stops[i] - starts[i], 48, 1) << i;
    }
    // Go: one click sound acts, the track map opens 0.8 s later, once.
    const std::vector<int> opens = framesOf(audio, "carselect-start.mp3");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NEAR(opens[0] - 861, 47, 1);  // the first tap lifts in frame 861

    const auto accessories = readDump(run.dir + "/accessories.json");
    const auto map = readDump(run.dir + "/map.json");
    const auto again = readDump(run.dir + "/again.json");
    const auto left = readDump(run.dir + "/left.json");
    EXPECT_TRUE(shows(accessories, "GarageScene"));
    EXPECT_NE(findNode(accessories, "frame", "pipe-1.png"), nullptr);  // the accessories on the belt
    EXPECT_TRUE(shows(map, "RoadSelect"));
    EXPECT_TRUE(shows(again, "GarageScene"));
    EXPECT_FALSE(shows(again, "RoadSelect"));
    EXPECT_FALSE(shows(left, "GarageScene"));

    // Go saved once and Back once more: the file and one set of images.
    EXPECT_TRUE(std::filesystem::exists(run.dir + "/state/level-1.0-1.plist"));
    int images = 0;
    for (const auto& e : std::filesystem::directory_iterator(run.dir + "/state"))
        images += e.path().filename().string().rfind("1-canvas", 0) == 0;
    EXPECT_EQ(images, 3);
}
