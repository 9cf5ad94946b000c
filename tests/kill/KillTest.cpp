// Kill tests: a worker process is ended with SIGKILL at random moments while it
// works, and what it left on disk is checked by a fresh process. TQ_KILLS sets
// the number of kills (100 by default); TQ_KILL_SEED repeats a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "KillProcess.h"
#include "support/TestEnv.h"

using namespace tq::kill;

TEST(Kill, WalletKeepsFlagsAndBalanceConsistentThroughKills) {
    const std::string worker = KILL_WALLET_WORKER;
    const int kills = envInt("TQ_KILLS", 100);
    const unsigned seed = runSeed();
    std::mt19937 random(seed);
    int inconsistent = 0;
    for (int round = 0; round < kills; ++round) {
        std::string dir = tq::test::makeTempDir("kill-wallet");
        int fd = -1;
        Output output;
        output.pipeStdout = true;
        pid_t pid = spawn({worker, "run", dir}, output, &fd);
        ASSERT_GT(pid, 0);
        char ready[8];
        ASSERT_GT(read(fd, ready, sizeof ready), 0) << "the worker did not start";
        sleepRandomly(random, 30000);
        int status = 0;
        const bool killed = killAndReap(pid, &status);
        close(fd);
        ASSERT_TRUE(killed) << "the worker ended on its own (status " << status << ")";

        std::string report;
        int rc = runToEnd({worker, "check", dir}, report);
        if (rc != 0) {
            ++inconsistent;
            ADD_FAILURE() << "kill " << round << " (seed " << seed << "): " << report;
        }
    }
    EXPECT_EQ(inconsistent, 0) << "of " << kills << " kills, seed " << seed;
}
