#pragma once
// FrameCounter: the number of the frame being run, which every automation
// call log line ends with (" frame=N": sounds, requests, notifications,
// opened links), so a test can tell when something happened, not only that
// it did. The host sets it at the top of each frame with the same numbers its
// scripts, screenshots and dumps use (frames keep counting while the game is
// in the background); without a host it stays 0.
#include <cstdint>
#include <string>

namespace eng {

class FrameCounter {
  public:
    static void set(int64_t frame);
    static int64_t current();
    /// " frame=N" for the current frame: the end of a call log line.
    static std::string logSuffix();
};

}  // namespace eng
