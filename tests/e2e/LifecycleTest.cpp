// Leaving the game and coming back: the frame loop and the audio stop and
// start again, and on iOS exactly one comeback notification waits.
#include <gtest/gtest.h>

#include "HostRun.h"

using tq::test::runHost;

TEST(Lifecycle, IosSchedulesOneComebackNotificationAndPausesAudio) {
    auto run = runHost("100 background\n110 foreground\n120 background\n130 foreground\n",
                       {"--platform", "iphone", "--frame", "1334x750", "--lang", "de", "--log-notifications",
                        "--log-audio", "--frames", "150"});
    ASSERT_EQ(run.status, 0);
    const std::string show =
        "notify show id=1 delay=432000 text=\U0001F699 Die Helden vermissen dich. Komm zurück und Spiele! \U0001F698";
    // Each line names the frame it happened in: the script's frames.
    EXPECT_EQ(run.linesStartingWith("notify "),
              (std::vector<std::string>{"notify cancel id=1 frame=0",  // the game starting withdraws a pending one
                                        "notify cancel id=1 frame=100", show + " frame=100",
                                        "notify cancel id=1 frame=120", show + " frame=120"}));
    EXPECT_EQ(run.linesStartingWith("audio pause-all"),
              (std::vector<std::string>{"audio pause-all frame=100", "audio pause-all frame=120"}));
    EXPECT_EQ(run.linesStartingWith("audio resume-all"),
              (std::vector<std::string>{"audio resume-all frame=110", "audio resume-all frame=130"}));
}

TEST(Lifecycle, AndroidSchedulesNothing) {
    auto run = runHost("100 background\n110 foreground\n", {"--log-notifications", "--log-audio", "--frames", "130"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.linesStartingWith("notify ").empty());
    EXPECT_EQ(run.linesStartingWith("audio pause-all").size(), 1u);
}

TEST(Lifecycle, TheFrameLoopStandsStillInTheBackground) {
    // Backgrounded before the splash's 1.4 s are up: the title must not appear
    // while away, and does once the game is back long enough.
    auto run = runHost("30 background\n300 foreground\n",
                       {"--log-audio", "--frames", "420", "--dump-tree", "290:DIR/away.json"});
    ASSERT_EQ(run.status, 0);
    auto away = tq::test::readDump(run.dir + "/away.json");
    EXPECT_NE(tq::test::findNode(away, "frame", "logo-wrenn-bg.png"), nullptr);
    EXPECT_EQ(tq::test::findNode(away, "frame", "home/home-bg.png"), nullptr);
    bool menuMusic = false;
    for (const auto& l : run.linesStartingWith("audio play")) menuMusic |= l.find("bg-menu.mp3") != std::string::npos;
    EXPECT_TRUE(menuMusic);
}
