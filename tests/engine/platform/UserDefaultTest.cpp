// The key-value store: defaults, types, durability through a kill, recovery from damage.
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;
using eng::UserDefault;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct WarningCount {
    int count = 0;
    WarningCount() {
        eng::Log::setSink([this](eng::LogLevel level, const std::string&, const std::string&) {
            if (level >= eng::LogLevel::Warning) ++count;
        });
    }
    ~WarningCount() { eng::Log::setSink({}); }
};

}  // namespace

TEST(UserDefaultTest, DefaultsWhenAbsentAndValuesByType) {
    std::string dir = tq::test::makeTempDir("kv");
    UserDefault store(dir);
    EXPECT_EQ(store.getDatabasePath(), dir + "/UserDefault.sqlite");
    EXPECT_EQ(store.getIntegerForKey("coins", 100), 100);
    EXPECT_FALSE(store.getBoolForKey("hero-3"));
    EXPECT_TRUE(store.getBoolForKey("hero-3", true));
    EXPECT_EQ(store.getStringForKey("backend", "none"), "none");

    store.setIntegerForKey("coins", -42);
    store.setIntegerForKey("big", INT_MAX);
    store.setBoolForKey("hero-3", true);
    store.setBoolForKey("rateUsIsRated", false);
    store.setStringForKey("name", "Zoë's car");
    // Keys reach SQL only as bound parameters: quotes and SQL in a key are just characters.
    const std::string nasty = "x'); DROP TABLE kv; --";
    store.setIntegerForKey(nasty, 7);
    store.flush();

    EXPECT_EQ(store.getIntegerForKey("coins", 100), -42);
    EXPECT_EQ(store.getIntegerForKey("big"), INT_MAX);
    EXPECT_TRUE(store.getBoolForKey("hero-3", false));
    EXPECT_FALSE(store.getBoolForKey("rateUsIsRated", true));
    EXPECT_EQ(store.getStringForKey("name"), "Zoë's car");
    EXPECT_EQ(store.getIntegerForKey(nasty), 7);
    // Mistyped reads convert as the generic value does.
    EXPECT_EQ(store.getIntegerForKey("hero-3"), 1);
    EXPECT_EQ(store.getStringForKey("coins"), "-42");
    EXPECT_EQ(store.getIntegerForKey("name", 5), 0);
    // A set replaces the earlier value of any type.
    store.setIntegerForKey("name", 3);
    EXPECT_EQ(store.getIntegerForKey("name"), 3);

    UserDefault again(dir);
    EXPECT_EQ(again.getIntegerForKey("coins", 100), -42);
    EXPECT_EQ(again.getIntegerForKey(nasty), 7);
    fs::remove_all(dir);
}

// "Saved and flushed at every change": the set must be on disk when it returns,
// with no chance to close the database or run destructors.
TEST(UserDefaultTest, ValueSurvivesKillRightAfterSet) {
    std::string dir = tq::test::makeTempDir("kv-kill");
    for (int round = 1; round <= 3; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UserDefault store(dir);
            store.setIntegerForKey("coins", 100 + round);
            store.setBoolForKey("hero-" + std::to_string(round), true);
            raise(SIGKILL);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        UserDefault store(dir);
        EXPECT_EQ(store.getIntegerForKey("coins", 0), 100 + round);
        for (int h = 1; h <= round; ++h) EXPECT_TRUE(store.getBoolForKey("hero-" + std::to_string(h)));
    }
    fs::remove_all(dir);
}

TEST(UserDefaultTest, DamagedDatabaseIsMovedAsideAndRecreated) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage damages[] = {
        {"not sqlite", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "coins=100\nthis is no database"; }},
        {"header overwritten",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.write("garbage garbage!", 16);
         }},
        {"pages overwritten",
         [](const std::string& p) {
             // Leave the header and schema page; trash the table's pages.
             auto size = fs::file_size(p);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             std::string junk(size - 4096, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"cut short", [](const std::string& p) { fs::resize_file(p, 4096 + 100); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::string dir = tq::test::makeTempDir("kv-damaged");
        std::string path = dir + "/UserDefault.sqlite";
        {
            UserDefault store(dir);
            // Enough rows for the table to span several pages.
            for (int i = 0; i < 60; ++i) store.setStringForKey("key-" + std::to_string(i), std::string(300, 'v'));
            store.setIntegerForKey("coins", 555);
        }
        d.apply(path);
        const std::string damaged = readAll(path);

        WarningCount warnings;
        UserDefault store(dir);
        EXPECT_GE(warnings.count, 1);
        EXPECT_EQ(store.getDatabasePath(), path);
        EXPECT_EQ(readAll(path + ".corrupt"), damaged);  // the player's file is kept, not deleted
        EXPECT_EQ(store.getIntegerForKey("coins", 100), 100);
        store.setIntegerForKey("coins", 7);
        UserDefault reopened(dir);
        EXPECT_EQ(reopened.getIntegerForKey("coins", 100), 7);
        fs::remove_all(dir);
    }
}

TEST(UserDefaultTest, SingletonReopensAndFallsBackToMemory) {
    std::string a = tq::test::makeTempDir("kv-a");
    std::string b = tq::test::makeTempDir("kv-b");
    // First use opens the store in the writable directory: keep that in a temp dir too.
    eng::FileUtils::getInstance().setWritablePath(b);
    UserDefault& store = UserDefault::getInstance();
    store.reopen(a);
    store.setIntegerForKey("currentPers", 4);
    store.reopen(b);
    EXPECT_EQ(store.getIntegerForKey("currentPers", 1), 1);
    store.reopen(a);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("currentPers", 1), 4);

    // A directory that cannot hold the file still gives a working store.
    store.reopen(a + "/no/such/dir");
    EXPECT_EQ(store.getDatabasePath(), ":memory:");
    store.setIntegerForKey("coins", 9);
    EXPECT_EQ(store.getIntegerForKey("coins"), 9);
    store.reopen(a);
    fs::remove_all(a);
    fs::remove_all(b);
}
