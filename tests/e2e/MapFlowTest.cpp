// The track map in the real host: a tap on the centred level shows the
// loading overlay and starts its race behind a fade; the back key leaves the
// race for the same map, and the map's back key returns to the garage.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostRun.h"

using tq::test::readDump;
using tq::test::runHost;

namespace {
std::string screenIn(const std::string& dumpFile) {
    auto dump = readDump(dumpFile);
    if (!dump.IsObject() || !dump.HasMember("children") || dump["children"].Empty()) return "";
    return dump["children"][0]["class"].GetString();
}
}  // namespace

TEST(MapFlow, TheCentredLevelStartsItsRaceAndTheRaceReturnsToTheMap) {
    const std::string script =
        "20 tap 640 360\n"  // Safari, centred and open
        "24 tap 640 360\n"  // a second tap while the race starts: ignored
        "200 key back\n"    // leaves the race
        "250 key back\n";   // leaves the map
    auto run = runHost(script, {"--open", "map", "--log-audio", "--frames", "300", "--dump-tree",
                                "10:DIR/map.json", "--dump-tree", "190:DIR/race.json", "--dump-tree",
                                "240:DIR/back.json", "--dump-tree", "290:DIR/garage.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    EXPECT_EQ(screenIn(run.dir + "/map.json"), "RoadSelect");
    EXPECT_EQ(screenIn(run.dir + "/race.json"), "RoadScene");
    EXPECT_EQ(screenIn(run.dir + "/back.json"), "RoadSelect");
    EXPECT_EQ(screenIn(run.dir + "/garage.json"), "GarageScene");
    int clicks = 0;
    for (const auto& line : run.linesStartingWith("audio play "))
        if (line.find("file=click.mp3") != std::string::npos) ++clicks;
    // The level, the race's back and the map's back; the second tap started nothing.
    EXPECT_EQ(clicks, 3);
}
