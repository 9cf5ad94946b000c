// The front end as a player meets it: splash, title with its music, the sound
// switch, the play button working once per visit, and the back key ending the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "HostRun.h"

using tq::test::findNode;
using tq::test::readDump;
using tq::test::runHost;

namespace {
// 1280x720 android: the sound switch sits at (0.048 W, 0.93 H), play at (0.26 W, 0.26 H).
constexpr const char* kSound = "61 670";
constexpr const char* kPlay = "333 187";

int idOfPlay(const std::vector<std::string>& lines, const std::string& file) {
    std::regex re("audio play id=(\\d+) file=" + file + " .*");
    std::smatch m;
    for (const auto& l : lines)
        if (std::regex_match(l, m, re)) return std::stoi(m[1]);
    return 0;
}
}  // namespace

TEST(TitleFlow, SplashTitleSoundSwitchPlayOncePerVisitAndBack) {
    const std::string script = std::string() +
                               "300 tap " + kSound + "\n" +   // music off
                               "330 tap " + kSound + "\n" +   // music on again
                               "360 tap " + kPlay + "\n" +    // to the selection
                               "370 tap " + kPlay + "\n" +    // during the fade: nothing
                               "480 key back\n" +             // back to the title
                               "520 tap " + kPlay + "\n" +    // works again
                               "640 key back\n" +             // back to the title
                               "700 key back\n";              // ends the game
    auto run = runHost(script, {"--log-audio", "--frames", "2000", "--dump-tree", "40:DIR/splash.json",
                                "--dump-tree", "200:DIR/title.json", "--dump-tree", "310:DIR/off.json",
                                "--dump-tree", "340:DIR/on.json", "--dump-tree", "1500:DIR/late.json"});
    ASSERT_EQ(run.status, 0) << "see " << run.dir << "/stderr.txt";
    // The back key on the title ended the game long before the frame limit.
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/late.json"));

    auto audio = run.linesStartingWith("audio ");
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio[0], "audio play id=1 file=Logo.mp3 loop=0 volume=1 frame=0");
    const int music = idOfPlay(audio, "bg-menu.mp3");
    ASSERT_GT(music, 0);
    EXPECT_GT(idOfPlay(audio, "main-logo-dashvale.mp3"), music);
    for (const auto& l : audio) {
        if (l.find("bg-menu.mp3") != std::string::npos) {
            EXPECT_NE(l.find("loop=1 volume=1"), std::string::npos) << l;
        }
    }

    // A tap's finger lifts one frame after it lands; the switch acts on the lift.
    const std::string off = "audio volume id=" + std::to_string(music) + " volume=0 frame=301";
    const std::string on = "audio volume id=" + std::to_string(music) + " volume=1 frame=331";
    auto at = [&](const std::string& line) { return std::find(audio.begin(), audio.end(), line) - audio.begin(); };
    ASSERT_LT(at(off), static_cast<long>(audio.size()));
    ASSERT_LT(at(on), static_cast<long>(audio.size()));
    EXPECT_LT(at(off), at(on));

    // Clicks: two switches, the first play, the play after coming back, and the
    // selection's back key twice; the tap during the fade adds none.
    int clicks = 0;
    for (const auto& l : audio) clicks += l.find("file=click.mp3") != std::string::npos;
    EXPECT_EQ(clicks, 6);

    auto splash = readDump(run.dir + "/splash.json");
    EXPECT_NE(findNode(splash, "frame", "logo-wrenn-bg.png"), nullptr);
    auto title = readDump(run.dir + "/title.json");
    EXPECT_NE(findNode(title, "frame", "home/home-bg.png"), nullptr);
    EXPECT_NE(findNode(title, "frame", "enter-play-button.png"), nullptr);
    EXPECT_NE(findNode(readDump(run.dir + "/off.json"), "frame", "button-sound-off.png"), nullptr);
    EXPECT_NE(findNode(readDump(run.dir + "/on.json"), "frame", "button-sound-on.png"), nullptr);
}
