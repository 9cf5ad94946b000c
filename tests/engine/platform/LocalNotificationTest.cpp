// Local notifications on the desktop: kept in the writable directory, replaced by id.
#include "engine/platform/LocalNotification.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FrameCounter.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using eng::LocalNotification;
using Pending = eng::LocalNotification::Pending;

namespace {

// Checks the list of pending notifications that show() and cancel() keep in one file in the
// writable directory. The calls are static and share that file, so the fixture points the writable
// path at a fresh directory for each test and restores it afterwards. Tests change the list
// through show() and cancel(), then read it back with pending() or look at the printed log lines.
class LocalNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::getInstance().getWritablePath();
        dir_ = tq::test::makeTempDir("notify");
        eng::FileUtils::getInstance().setWritablePath(dir_);
    }
    void TearDown() override {
        // Logging is a process-wide switch, so it is turned off here even when a test stops early.
        LocalNotification::setLogging(false);
        eng::FileUtils::getInstance().setWritablePath(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::string saved_, dir_;
};

}  // namespace

TEST_F(LocalNotificationTest, ShowReplacesByIdAndCancelRemoves) {
    EXPECT_TRUE(LocalNotification::pending().empty());
    LocalNotification::cancel(1);  // nothing pending: nothing happens, no file appears
    EXPECT_FALSE(std::filesystem::exists(LocalNotification::storePath()));

    // Leaving the game twice: cancel(1) then show(..., 1) each time.
    for (int leave = 0; leave < 2; ++leave) {
        LocalNotification::cancel(1);
        LocalNotification::show("🚙 Heroes miss you. Come back and Play! 🚘", 432000, 1);
    }
    // A delay below zero is stored as 0, as the second entry of the expected list shows.
    LocalNotification::show("other", -5, 7);
    EXPECT_EQ(LocalNotification::pending(),
              (std::vector<Pending>{{1, 432000, "🚙 Heroes miss you. Come back and Play! 🚘"}, {7, 0, "other"}}));

    LocalNotification::show("replaced", 60, 7);
    LocalNotification::cancel(1);  // starting the game withdraws the comeback notification
    EXPECT_EQ(LocalNotification::pending(), (std::vector<Pending>{{7, 60, "replaced"}}));
    // Cancelling an id that is not pending leaves the other entries as they are.
    LocalNotification::cancel(42);
    EXPECT_EQ(LocalNotification::pending().size(), 1u);

    // Written atomically: only the store itself is in the directory.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{LocalNotification::kFileName});
}

TEST_F(LocalNotificationTest, DamagedStoreReadsEmptyAndIsRewritten) {
    // A plist cut off in the middle counts as an empty list, so the next show() writes a whole new
    // file with just its own entry.
    eng::FileUtils::getInstance().writeStringToFile("<plist><array><dict>", LocalNotification::storePath());
    EXPECT_TRUE(LocalNotification::pending().empty());
    LocalNotification::show("back", 10, 1);
    EXPECT_EQ(LocalNotification::pending(), (std::vector<Pending>{{1, 10, "back"}}));
}

TEST_F(LocalNotificationTest, LoggingPrintsOneLinePerCall) {
    LocalNotification::setLogging(true);
    testing::internal::CaptureStdout();
    LocalNotification::cancel(1);
    eng::FrameCounter::set(40);
    // The line break in the text is printed as a backslash and an n, which keeps each call on one
    // output line.
    LocalNotification::show("two\nlines", 432000, 1);
    eng::FrameCounter::set(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "notify cancel id=1 frame=0\n"
              "notify show id=1 delay=432000 text=two\\nlines frame=40\n");
    // With logging off again, the same call must print nothing.
    LocalNotification::setLogging(false);
    testing::internal::CaptureStdout();
    LocalNotification::cancel(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
