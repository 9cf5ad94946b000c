// The banner feed end to end against a loopback backend: the selection shows
// the badge; on Android it opens the more-games scene, on iOS the parental
// gate asks first (a wrong answer shakes, the right one opens); "Get now"
// posts the banner click and opens the banner's link.
#include <gtest/gtest.h>

#include <algorithm>

#include "FeedServer.h"
#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {

class BadgeFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string root = std::string(TQ_RESOURCES_DIR) + "/";
        ASSERT_TRUE(server.loadPictures("medium", root + "resources-ipad/feed-sample"));
        ASSERT_TRUE(server.loadPictures("large", root + "resources-ipadhd/feed-sample"));
        ASSERT_TRUE(server.start());
    }
    bool posted(const std::string& pathEnd) const {
        for (const FeedServer::Request& r : server.requests())
            if (r.method == "POST" && r.path.size() >= pathEnd.size() &&
                r.path.compare(r.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return true;
        return false;
    }
    static bool shows(const std::string& dump, const char* className) {
        rapidjson::Document tree = readDump(dump);
        return findNode(tree, "class", className) != nullptr;
    }
    FeedServer server;
};

// A node's centre on screen from a dump, as "X Y" for a script.
std::string centreOf(const rapidjson::Value& node) {
    const double w = node["width"].GetDouble() * node["scaleX"].GetDouble();
    const double h = node["height"].GetDouble() * node["scaleY"].GetDouble();
    const double x = node["worldX"].GetDouble() + (0.5 - node["anchorX"].GetDouble()) * w;
    const double y = node["worldY"].GetDouble() + (0.5 - node["anchorY"].GetDouble()) * h;
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

}  // namespace

TEST_F(BadgeFlow, OnAndroidTheBadgeOpensTheMoreGamesSceneAndGetNowOpensTheLink) {
    // Title, then play; the selection shows the badge in its lower right corner.
    const std::string script =
        "300 tap 333 187\n"
        "460 tap 1215 60\n"   // the badge
        "660 tap 148 172\n";  // the featured banner's "Get now"
    auto run = runHost(script, {"--backend", server.baseUrl(), "--log-http", "--frames", "700", "--dump-tree",
                                "440:DIR/selection.json", "--dump-tree", "640:DIR/more.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    rapidjson::Document selection = readDump(run.dir + "/selection.json");
    const rapidjson::Value* badge = findNode(selection, "name", "badge");
    ASSERT_NE(badge, nullptr) << "no badge in the selection";
    EXPECT_TRUE(shows(run.dir + "/more.json", "BannerScene"));
    EXPECT_TRUE(posted("/click"));
    EXPECT_TRUE(posted("/banner-click/101"));
    auto opened = run.linesStartingWith("open-url ");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("open-url market://details?id=com.dashvale.bubblefarm", 0), 0u) << opened[0];
}

TEST_F(BadgeFlow, OnIosTheGateComesFirstAWrongAnswerShakesAndTheRightOneOpens) {
    // An iPad at 1024 x 768: play at (0.26 W, 0.26 H), the badge in the corner.
    const std::vector<std::string> device{"--platform", "ipad", "--frame", "1024x768", "--seed", "3"};
    auto args = [&](std::vector<std::string> more) {
        std::vector<std::string> all = device;
        all.insert(all.end(), {"--backend", server.baseUrl(), "--log-http"});
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::string toGate = "300 tap 266 200\n460 tap 960 60\n";
    auto first = runHost(toGate, args({"--frames", "520", "--dump-tree", "510:DIR/gate.json"}));
    ASSERT_EQ(first.status, 0) << "see " << first.dir << "/stderr.txt";
    rapidjson::Document tree = readDump(first.dir + "/gate.json");
    const rapidjson::Value* gate = findNode(tree, "class", "ParentalGate");
    ASSERT_NE(gate, nullptr) << "no gate after the badge";
    EXPECT_FALSE(posted("/click"));
    // The question and the answers, as the same seed will show them again.
    int sum = 0;
    std::string right, wrong;
    const rapidjson::Value* buttons[3] = {findNode(*gate, "name", "answer-0"),
                                          findNode(*gate, "name", "answer-1"),
                                          findNode(*gate, "name", "answer-2")};
    std::vector<int> values;
    for (const rapidjson::Value* b : buttons) {
        ASSERT_NE(b, nullptr);
        values.push_back(std::stoi(b->FindMember("text")->value.GetString()));
    }
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    sum = sorted[1];  // the right answer is always the middle value
    for (int k = 0; k < 3; ++k) (values[k] == sum ? right : wrong) = centreOf(*buttons[k]);

    const std::string script = toGate + "520 tap " + wrong + "\n" + "600 tap " + right + "\n";
    auto second =
        runHost(script, args({"--frames", "720", "--log-audio", "--dump-tree", "530:DIR/shake.json",
                              "--dump-tree", "590:DIR/wrong.json", "--dump-tree", "700:DIR/after.json"}));
    ASSERT_EQ(second.status, 0) << "see " << second.dir << "/stderr.txt";
    EXPECT_TRUE(shows(second.dir + "/wrong.json", "ParentalGate"));
    EXPECT_FALSE(shows(second.dir + "/wrong.json", "BannerScene"));
    rapidjson::Document shake = readDump(second.dir + "/shake.json");
    bool shaking = false;
    for (const char* name : {"answer-0", "answer-1", "answer-2"}) {
        const rapidjson::Value* b = findNode(shake, "name", name);
        shaking |= b && b->FindMember("rotation")->value.GetDouble() != 0.0;
    }
    EXPECT_TRUE(shaking);
    bool wrongSound = false;
    for (const auto& l : second.linesStartingWith("audio play "))
        wrongSound |= l.find("inapp-wrong.mp3") != std::string::npos;
    EXPECT_TRUE(wrongSound);
    EXPECT_TRUE(shows(second.dir + "/after.json", "BannerScene"));
    EXPECT_FALSE(shows(second.dir + "/after.json", "ParentalGate"));
    EXPECT_TRUE(posted("/click"));
}
