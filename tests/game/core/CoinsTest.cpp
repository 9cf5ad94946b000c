/*
 * Exercises the coin wallet through its public calls and checks three things together: the balance
 * in memory, what reached the key-value store, and the order of delegate messages. The wallet and
 * the store are process-wide singletons, so the fixture gives each test a new store folder,
 * reloads the balance from it and hooks up a recorder that turns callbacks into strings. The label
 * scale check at the end needs none of that state and runs without the fixture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/Coins.h"
#include "core/CoinsDelegate.h"
#include "engine/platform/UserDefault.h"
#include "support/TestEnv.h"

namespace {
struct Recorder : CoinsDelegate {
    std::vector<std::string> calls;
    void onCoinsChange(bool animated, float delay) override {
        calls.push_back("change " + std::to_string(animated) + " " + std::to_string(static_cast<int>(delay)));
    }
    void onItemPurchased(std::string id) override { calls.push_back("purchased " + id); }
    void onNotEnoughCoins() override { calls.push_back("not enough"); }
};

class CoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tq::test::makeTempDir("coins");
        eng::UserDefault::getInstance().reopen(dir);
        wallet = Coins::getInstance();
        wallet->delegate = &recorder;
        // The singleton still holds the previous test's balance, so it is reloaded here; the new
        // store has no "coins" key and yields 100.
        wallet->currentCoins = eng::UserDefault::getInstance().getIntegerForKey("coins", 100);
    }
    // The recorder dies with the fixture while the wallet lives on, so the pointer must be
    // cleared.
    void TearDown() override { wallet->delegate = nullptr; }
    std::string dir;
    Coins* wallet = nullptr;
    Recorder recorder;
};
}  // namespace

TEST_F(CoinsTest, FirstLaunchHasAHundredCoinsAndNothingBought) {
    EXPECT_EQ(wallet->getCurrentCoins(), 100);
    EXPECT_FALSE(Coins::isItemPurchased("body_3"));
}

TEST_F(CoinsTest, PurchaseStoresTheFlagThenTellsTheBalanceThenThePurchase) {
    wallet->currentCoins = 50;
    EXPECT_TRUE(Coins::purchaseItem("wheel_4", 50));
    EXPECT_EQ(wallet->getCurrentCoins(), 0);
    EXPECT_TRUE(Coins::isItemPurchased("wheel_4"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("coins", -1), 0);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"change 0 0", "purchased wheel_4"}));
}

TEST_F(CoinsTest, ShortBalanceRefusesAndChangesNothing) {
    wallet->currentCoins = 49;
    EXPECT_FALSE(Coins::purchaseItem("wheel_4", 50));
    EXPECT_EQ(wallet->getCurrentCoins(), 49);
    EXPECT_FALSE(Coins::isItemPurchased("wheel_4"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"not enough"}));

    // A balance near the bottom of the int range must not wrap into a "yes".
    wallet->currentCoins = INT32_MIN + 1;
    // -2147483647 minus 10 would wrap to 2147483639, which looks like plenty of coins.
    EXPECT_FALSE(Coins::purchaseItem("wheel_4", 10));
}

TEST_F(CoinsTest, GivingAnItemCallsNobodyAndCostsNothing) {
    EXPECT_TRUE(Coins::purchaseItem("body_9"));
    EXPECT_TRUE(Coins::purchaseItem("body_9"));
    EXPECT_TRUE(Coins::isItemPurchased("body_9"));
    EXPECT_EQ(wallet->getCurrentCoins(), 100);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(CoinsTest, BalanceSurvivesAKilledProcess) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Coins::getInstance()->delegate = nullptr;
        Coins::getInstance()->addCoins(23);
        // SIGKILL runs no destructors or exit handlers, so 100 + 23 = 123 must be stored by the
        // time addCoins returns.
        kill(getpid(), SIGKILL);
        // Reached only if the signal failed; the parent then sees a normal exit and WIFSIGNALED
        // fails.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    eng::UserDefault::getInstance().reopen(dir);
    EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("coins", -1), 123);
}

TEST(CoinsLabelScale, FallsWithTheNumberOfDigits) {
    const std::pair<size_t, float> cases[] = {{1, 1.0f}, {3, 1.0f}, {5, 1.0f}, {6, 0.9f},
                                              {7, 0.8f}, {8, 0.75f}, {9, 0.7f}, {10, 0.5f}, {11, 0.5f}};
    for (auto [chars, scale] : cases) EXPECT_FLOAT_EQ(Coins::labelScaleForLength(chars), scale) << chars;
}
