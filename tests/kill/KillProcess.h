#pragma once
// Processes for the kill tests: started with their output where the test
// wants it, ended with SIGKILL at a random moment, and reaped. Shared by the
// wallet's kill test and the host's.
#include <sys/types.h>

#include <random>
#include <string>
#include <vector>

namespace tq::kill {

/// An integer from the environment, `fallback` when unset or empty.
int envInt(const char* name, int fallback);

/// The seed of a run: TQ_KILL_SEED when set (to repeat a run), else a fresh one.
unsigned runSeed();

/// Where a started process writes its standard output and error.
struct Output {
    /// Standard output on a pipe whose read end is returned in `readEnd`;
    /// when false, standard output goes to `stdoutFile` (or stays the test's).
    bool pipeStdout = false;
    std::string stdoutFile;
    std::string stderrFile;
};

/// Starts argv[0] with its arguments; -1 when it could not be started.
pid_t spawn(const std::vector<std::string>& argv, const Output& output, int* readEnd = nullptr);

/// Runs a process to its end with its standard output in `output`; its exit
/// status, or -1 when it did not exit normally.
int runToEnd(const std::vector<std::string>& argv, std::string& output);

/// Sleeps for a random time of 0 to `maxMicros` microseconds: the random moment
/// a kill lands at, measured from the point the caller reached.
void sleepRandomly(std::mt19937& random, int maxMicros);

/// Ends the process with SIGKILL and waits for it: true when the signal ended
/// it, false when it had already exited on its own (its status in `status`).
bool killAndReap(pid_t pid, int* status = nullptr);

}  // namespace tq::kill
