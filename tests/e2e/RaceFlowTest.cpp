// Races as a player runs them, from the host opened straight into a race over
// the track map: go held from the green light reaches the finish on one tank
// and the cans; go never pressed leaves the tank dry; the back key during the
// start lights leaves with the garage music.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {

// 1280x720 android: a point inside the go button, which stands in the
// bottom-right corner.
constexpr const char* kGo = "1255 40";
// The green light comes 4.7 s after the race is entered.
constexpr int kGreenFrame = 290;

// The id of the last play of `file`, 0 when it never played.
int idOfPlay(const std::vector<std::string>& lines, const std::string& file) {
    std::regex re("audio play id=(\\d+) file=" + file + " .*");
    std::smatch m;
    int id = 0;
    for (const auto& l : lines)
        if (std::regex_match(l, m, re)) id = std::stoi(m[1]);
    return id;
}

bool hasLineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The game's log (standard error) lines that contain `text`.
std::vector<std::string> logLines(const tq::test::HostRun& run, const std::string& text) {
    std::vector<std::string> out;
    std::ifstream log(run.dir + "/stderr.txt");
    for (std::string l; std::getline(log, l);) {
        const size_t at = l.find(text);
        if (at != std::string::npos) out.push_back(l.substr(at));
    }
    return out;
}

std::vector<std::string> places(const tq::test::HostRun& run) {
    return logLines(run, "race: place ");
}

}  // namespace

// Whole races on every track are played in-process by the race scene's
// tests; here one runs through the real host.
TEST(RaceFlow, GoHeldFromTheGreenLightReachesTheFinish) {
    const int track = 1;
    const std::string script = std::to_string(kGreenFrame) + " down 1 " + kGo + "\n";
    auto run = runHost(script, {"--open", "race:" + std::to_string(track) + ":" + std::to_string(track),
                                "--frames", "4800", "--dump-tree", "4790:DIR/end.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    EXPECT_TRUE(logLines(run, "race: out of fuel").empty());
    const auto end = readDump(run.dir + "/end.json");
    const rapidjson::Value* popup = findNode(end, "class", "FinishPopup");
    ASSERT_NE(popup, nullptr) << "no finish popup; see " << run.dir;
    EXPECT_EQ((*popup)["tag"].GetInt(), 8888);

    // Four places: the opponents that came in first, the player, then the rest.
    const auto placed = places(run);
    ASSERT_EQ(placed.size(), 4u);
    size_t player = 0;
    while (player < 4 && placed[player].find("player") == std::string::npos) ++player;
    EXPECT_LT(player, 4u);
}

// The tank lasts 100 / 0.035 frames from the green light.
TEST(RaceFlowIdle, GoNeverPressedTheTankRunsDry) {
    auto run = runHost("", {"--open", "race:1:1", "--frames", "3300", "--dump-tree", "3290:DIR/end.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    EXPECT_EQ(logLines(run, "race: out of fuel").size(), 1u);
    const rapidjson::Value* popup = findNode(readDump(run.dir + "/end.json"), "class", "RoadPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["tag"].GetInt(), 8888);
    for (const auto& p : places(run)) EXPECT_NE(p.find("opponent"), std::string::npos) << p;
}

TEST(RaceFlowIdle, TheBackKeyDuringTheLightsStopsTheIntroAndTheEngine) {
    auto run = runHost("120 key back\n", {"--open", "race:4:4", "--log-audio", "--frames", "200",
                                          "--dump-tree", "190:DIR/map.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    const auto audio = run.linesStartingWith("audio ");
    const int intro = idOfPlay(audio, "bg-road-winter-1.mp3");
    const int engine = idOfPlay(audio, "snd-road-stay.mp3");
    ASSERT_GT(intro, 0);
    ASSERT_GT(engine, 0);
    EXPECT_TRUE(hasLineWith(audio, "audio stop id=" + std::to_string(intro) + " "));
    EXPECT_TRUE(hasLineWith(audio, "audio stop id=" + std::to_string(engine) + " "));
    EXPECT_GT(idOfPlay(audio, "bg-garage.mp3"), intro);  // again, after the garage's own
    EXPECT_EQ(idOfPlay(audio, "bg-road-winter.mp3"), 0);  // the race music never started
    const auto map = readDump(run.dir + "/map.json");
    EXPECT_NE(findNode(map, "class", "RoadSelect"), nullptr);
    EXPECT_EQ(findNode(map, "class", "RoadScene"), nullptr);
}
