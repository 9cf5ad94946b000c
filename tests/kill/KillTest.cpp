// Kill tests: a worker process is ended with SIGKILL at random moments while it
// works, and what it left on disk is checked by a fresh process. TQ_KILLS sets
// the number of kills (100 by default); TQ_KILL_SEED repeats a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEnv.h"

extern char** environ;

namespace {

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Starts `program args...` with its standard output on a pipe; returns the pid.
pid_t spawnWithPipe(const std::vector<std::string>& argv, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// Runs a process to its end; its exit status, with its output in `output`.
int runToEnd(const std::vector<std::string>& argv, std::string& output) {
    int fd = -1;
    pid_t pid = spawnWithPipe(argv, fd);
    if (pid < 0) return -1;
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Kill, WalletKeepsFlagsAndBalanceConsistentThroughKills) {
    const std::string worker = KILL_WALLET_WORKER;
    const int kills = envInt("TQ_KILLS", 100);
    const unsigned seed = unsigned(envInt("TQ_KILL_SEED", int(std::random_device{}())));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifeMicros(0, 30000);
    int inconsistent = 0;
    for (int round = 0; round < kills; ++round) {
        std::string dir = tq::test::makeTempDir("kill-wallet");
        int fd = -1;
        pid_t pid = spawnWithPipe({worker, "run", dir}, fd);
        ASSERT_GT(pid, 0);
        char ready[8];
        ASSERT_GT(read(fd, ready, sizeof ready), 0) << "the worker did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicros(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the worker ended on its own (status " << status << ")";

        std::string report;
        int rc = runToEnd({worker, "check", dir}, report);
        if (rc != 0) {
            ++inconsistent;
            ADD_FAILURE() << "kill " << round << " (seed " << seed << "): " << report;
        }
    }
    EXPECT_EQ(inconsistent, 0) << "of " << kills << " kills, seed " << seed;
}
