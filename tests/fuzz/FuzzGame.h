#pragma once
// The game's start-up for fuzz targets that run its scenes headless: the
// generated Resources on the Android 1280x720 set-up, a fresh writable folder
// and store, a Director with a running scene on the virtual clock, the log
// silenced and the HTTP client shut down (no network, no worker thread).
#include <string>

namespace eng {
class Director;
}

namespace tq::fuzz {

/// The exit status of a target that cannot run here, which CTest counts as
/// skipped (libFuzzer's own error status is 77).
constexpr int kSkipped = 79;

/// Sets everything up once. Without the Resources (TQ_FUZZ_RESOURCES, or the
/// folder the build names) it says so and exits with kSkipped.
void startGame(const std::string& name);
/// A folder searched before the Resources: a file written there replaces the
/// Resources' file of the same name.
const std::string& overrideFolder();
eng::Director* director();
/// Runs `count` frames of 1/60 s.
void frames(int count);
[[noreturn]] void fail(const char* what);

}  // namespace tq::fuzz
