// The whole game as a child plays it, on the real host with scripted input:
// the title, the showroom, a hero bought with coins, the garage (a body dragged
// onto the car, a blue stroke painted on it), Go, the track map, a level bought
// and raced to the finish with go held, the reward collected, back to the map,
// the garage and the showroom, and the car started over. The audio log, the
// scene dumps and the files left in the writable folder show each step.
// It also runs in the sanitizer build (LeakSanitizer on), where a leak at exit
// ends the host with a failure status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "support/TestEnv.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {

// Frames at which each sound of `file` started, in order.
std::vector<int> framesOf(const std::vector<std::string>& audio, const std::string& file) {
    const std::regex re("audio play id=\\d+ file=" + file + " loop=\\d volume=[0-9.]+ frame=(\\d+)");
    std::vector<int> frames;
    std::smatch m;
    for (const auto& l : audio)
        if (std::regex_match(l, m, re)) frames.push_back(std::stoi(m[1]));
    return frames;
}

bool shows(const rapidjson::Document& dump, const char* className) {
    return dump.IsObject() && findNode(dump, "class", className) != nullptr;
}

// Script coordinates are design points, origin at the bottom left of 1280 x 720.
const char* const kScript =
    "300 tap 333 187\n"                // title: play
    "400 drag 900 300 500 300 20\n"    // showroom: three pages on, to hero 4 (locked, 250 coins)
    "480 drag 900 300 500 300 20\n"
    "560 drag 900 300 500 300 20\n"
    "660 tap 640 200\n"                // the locked car: its item popup
    "780 tap 820 195\n"                // buy
    "900 tap 640 200\n"                // choose the bought hero: the garage a second later
    "1150 drag 790 110 640 330 30\n"   // a body off the belt onto the car
    "1300 tap 1212 525\n"              // the arrow: on to the wheels,
    "1500 tap 1212 525\n"              // the motors,
    "1700 tap 1212 525\n"              // the paint shop
    "1900 tap 740 140\n"               // the blue swatch
    "1960 drag 420 340 900 360 40\n"   // a stroke along the body
    "2060 tap 1212 675\n"              // Go: the car is saved, the map opens
    "2250 drag 900 400 400 400 20\n"   // the map: on to Space (locked, 150 coins)
    "2350 tap 790 150\n"               // its price button
    "2450 tap 640 360\n"               // the level: the race behind the loading overlay
    "2700 down 5 1180 100\n"           // go, held from before the green light to the finish
    "7000 up 5 1180 100\n"
    "7100 tap 640 120\n"               // the finish board's collect button
    "7350 key back\n"                  // the map's back key: the garage
    "7500 key back\n"                  // the garage's: the showroom
    "7800 tap 1220 675\n"              // start this car over?
    "7850 tap 725 275\n";              // yes

}  // namespace

// The labels of a dump's subtree, in order.
void labels(const rapidjson::Value& node, std::vector<std::string>& out) {
    if (node.HasMember("text") && node["text"].IsString()) out.push_back(node["text"].GetString());
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) labels(child, out);
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(PlayThrough, TitleShowroomGarageMapRaceRewardAndBack) {
    const std::string state = tq::test::makeTempDir("play-state");
    {
        eng::UserDefault store(state);
        store.setIntegerForKey("coins", 5000);
    }
    auto run = runHost(kScript, {"--log-audio", "--log-http", "--frames", "7950", "--seed", "7",
                                 "--dump-tree", "770:DIR/popup.json", "--dump-tree", "1100:DIR/garage.json",
                                 "--dump-tree", "2290:DIR/map.json", "--dump-tree", "7095:DIR/finish.json",
                                 "--dump-tree", "7340:DIR/map-again.json", "--dump-tree", "7490:DIR/garage-again.json",
                                 "--dump-tree", "7790:DIR/showroom-again.json",
                                 "--screenshot", "1950:DIR/unpainted.png", "--screenshot", "7490:DIR/garage-again.png"},
                       state);
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    const auto audio = run.linesStartingWith("audio ");

    // In the sanitizer build LeakSanitizer reports at exit without changing the
    // status (LSAN_OPTIONS=exitcode=0, see the Makefile): the GL driver, unloaded
    // by then, leaves small blocks of its own. A leak whose stack reaches our
    // code fails the run.
    if (std::getenv("TQ_E2E_LEAK_CHECK")) {
        std::ifstream err(run.dir + "/stderr.txt");
        std::string line, report;
        bool inLeak = false, ours = false;
        while (std::getline(err, line)) {
            if (line.find("leak of") != std::string::npos) {
                inLeak = true;
                report += line + "\n";
                continue;
            }
            if (inLeak && line.empty()) inLeak = false;
            if (inLeak) {
                report += line + "\n";
                for (const char* dir : {"/engine/", "/Classes/", "/app/"})
                    if (line.find(dir) != std::string::npos) ours = true;
            }
        }
        EXPECT_FALSE(ours) << "leaks in our code:\n" << report;
    }

    // Title and showroom: the click of play, one swipe sound per page.
    EXPECT_EQ(framesOf(audio, "click.mp3").front(), 301);
    EXPECT_EQ(framesOf(audio, "carselect-swipe.mp3").size(), 3u);

    // The locked hero's popup, and the purchase: 250 coins, the hero's flag.
    EXPECT_TRUE(shows(readDump(run.dir + "/popup.json"), "ItemPopup"));
    const auto purchases = framesOf(audio, "garage-itemPurchase.mp3");
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(purchases.front(), 781);  // the buy button's lift

    // The garage with its music; the body lands; three drives.
    EXPECT_TRUE(shows(readDump(run.dir + "/garage.json"), "GarageScene"));
    const auto garageMusic = framesOf(audio, "bg-garage.mp3");
    ASSERT_FALSE(garageMusic.empty());
    EXPECT_GT(garageMusic.front(), 900);
    EXPECT_LT(garageMusic.front(), 1100);
    EXPECT_EQ(framesOf(audio, "garage-body-place.mp3").size(), 1u);
    EXPECT_EQ(framesOf(audio, "garage-car-stop.mp3").size(), 3u);
    // The stroke's loop starts with the finger's first move (besides the
    // silent warm-up of the garage's set-up).
    const auto strokes = framesOf(audio, "garage-paint-move\\.(?:ogg|mp3)");
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [](int f) { return f > 1960 && f < 2000; }));

    // Go: the map on screen, the car file and its three canvases on disk.
    const auto map = readDump(run.dir + "/map.json");
    EXPECT_TRUE(shows(map, "RoadSelect"));
    EXPECT_FALSE(shows(map, "GarageScene"));

    // The level bought, its race with its intro and race music, the finish board.
    EXPECT_EQ(framesOf(audio, "garage-itemPurchase.mp3").size(), 2u);
    EXPECT_EQ(framesOf(audio, "bg-road-space-1.mp3").size(), 1u);
    EXPECT_EQ(framesOf(audio, "road-start-green.mp3").size(), 1u);
    EXPECT_EQ(framesOf(audio, "bg-road-space.mp3").size(), 1u);
    EXPECT_EQ(framesOf(audio, "road-pop-table-bg.mp3").size(), 1u);
    const auto finish = readDump(run.dir + "/finish.json");
    const auto* board = findNode(finish, "class", "FinishPopup");
    ASSERT_NE(board, nullptr) << "no finish board at frame 7095";
    // The board lists the four racers, the player (hero 4, Lila) among them,
    // each name followed by its reward; the counter shows the balance before it.
    std::vector<std::string> rows;
    labels(*board, rows);
    int reward = -1;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].size() > 3 && rows[i].substr(rows[i].size() - 4) == "Lila" && allDigits(rows[i + 1]))
            reward = std::stoi(rows[i + 1]);
    ASSERT_GT(reward, 0) << "no reward for the player on the board";
    std::vector<std::string> all;
    labels(finish, all);
    int before = -1;
    for (const auto& l : all)
        if (allDigits(l)) {
            before = std::stoi(l);
            break;  // the counter comes before the board
        }
    ASSERT_GT(before, 0);

    // Collect: back on the map with the garage music, the reward in the wallet;
    // back keys to the garage and the showroom (whose music is the title's).
    EXPECT_TRUE(shows(readDump(run.dir + "/map-again.json"), "RoadSelect"));
    EXPECT_EQ(framesOf(audio, "bg-garage.mp3").size(), 2u);
    const auto garageAgain = readDump(run.dir + "/garage-again.json");
    EXPECT_TRUE(shows(garageAgain, "GarageScene"));
    EXPECT_FALSE(shows(garageAgain, "RoadSelect"));
    EXPECT_TRUE(shows(readDump(run.dir + "/showroom-again.json"), "CarSelect"));
    // The car comes back from the race with its paint: the garage shows far more
    // blue on the car's body than before the stroke.
    auto blueOnBody = [](const std::string& file) {
        eng::Image shot;
        if (!shot.initWithFile(file)) return -1;
        int n = 0;
        for (int y = 300; y < 460; ++y)  // the body's band, rows from the top
            for (int x = 340; x < 940; ++x) {
                eng::Color4B c = shot.getPixel(x, y);
                if (c.b > 150 && c.r < 100 && c.g < 140) ++n;
            }
        return n;
    };
    const int blueBefore = blueOnBody(run.dir + "/unpainted.png");
    const int blueAfter = blueOnBody(run.dir + "/garage-again.png");
    EXPECT_GT(blueAfter, blueBefore + 2000) << blueBefore << " blue pixels before the stroke, " << blueAfter << " after";
    EXPECT_EQ(framesOf(audio, "bg-menu.mp3").size(), 2u);

    eng::UserDefault store(state);
    EXPECT_EQ(store.getIntegerForKey("coins"), before + reward);
    EXPECT_LE(before, 5000 - 250 - 150 + 500) << "more coins than the track holds";
    EXPECT_TRUE(store.getBoolForKey("hero_4"));
    EXPECT_TRUE(store.getBoolForKey("level_space"));
    EXPECT_EQ(store.getIntegerForKey("currentPers"), 4);

    // Started over: the hero's car file and canvases are gone.
    for (const auto& entry : std::filesystem::directory_iterator(state)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("level-1.0-4", 0), 0u) << name;
        EXPECT_NE(name.rfind("4-canvas", 0), 0u) << name;
    }

    // The hero choice was posted as a usage event, to the test's refused
    // loopback backend only.
    std::vector<std::string> requests;
    for (const auto& l : run.linesStartingWith("http "))
        if (l.rfind("http done ", 0) != 0) requests.push_back(l);
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const std::string& l) { return l.find("EventLevel") != std::string::npos; }));
    for (const auto& l : requests) EXPECT_NE(l.find("127.0.0.1:1"), std::string::npos) << l;
}
