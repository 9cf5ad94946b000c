/*
 * Starts child processes with their output sent to a pipe or files, then collects how they ended.
 * A pid from spawn stays the caller's to reap: killAndReap does that for a process cut short,
 * while runToEnd spawns, drains and reaps in one call.
 */
#include "KillProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace tq::kill {

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    // Text that is not a number gives 0 from atoi, not the fallback.
    return v && *v ? std::atoi(v) : fallback;
}

unsigned runSeed() {
    return unsigned(envInt("TQ_KILL_SEED", int(std::random_device{}())));
}

pid_t spawn(const std::vector<std::string>& argv, const Output& output, int* readEnd) {
    int fds[2] = {-1, -1};
    if (output.pipeStdout && pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output.pipeStdout) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else if (!output.stdoutFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (!output.stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, output.stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which outlive the posix_spawn call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (output.pipeStdout) {
        // The parent must drop its write end, or a reader would never see end of file and the loop
        // in runToEnd would hang.
        close(fds[1]);
        if (readEnd)
            *readEnd = fds[0];
        else
            close(fds[0]);
    }
    return pid;
}

int runToEnd(const std::vector<std::string>& argv, std::string& output) {
    int fd = -1;
    Output out;
    out.pipeStdout = true;
    pid_t pid = spawn(argv, out, &fd);
    if (pid < 0) return -1;
    // Drain before waiting: a child blocked on a full pipe would never exit.
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void sleepRandomly(std::mt19937& random, int maxMicros) {
    std::uniform_int_distribution<int> micros(0, maxMicros);
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
}

bool killAndReap(pid_t pid, int* status) {
    ::kill(pid, SIGKILL);
    int s = 0;
    // A child that exited earlier stays a zombie until this wait, so its own status arrives here:
    // after exit code 2, WIFSIGNALED is false and so is the result.
    waitpid(pid, &s, 0);
    if (status) *status = s;
    return WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL;
}

}  // namespace tq::kill
