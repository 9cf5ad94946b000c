#pragma once
// Comparing rendered frames with the committed golden pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace tq::test {

/// Where this process reads its goldens and writes the pictures that do not
/// match them. A suite names its folders once, before its tests run; its
/// CMake file passes them as TQ_GOLDEN_DIR and TQ_ACTUAL_DIR:
///   const bool kGoldenDirs = tq::test::setGoldenDirs(TQ_GOLDEN_DIR, TQ_ACTUAL_DIR);
/// Returns true, so that it can initialise a constant like that.
bool setGoldenDirs(const std::string& goldenDir, const std::string& actualDir);

/// Compares `actual` with <golden dir>/<name>.png, allowing `tolerance` per
/// channel. With TQ_UPDATE_GOLDEN=1 in the environment the golden is
/// (re)written instead. On a mismatch the actual picture is written to the
/// suite's actual folder (golden-actual/) and the message says where.
::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance = 3);

/// Largest per-channel difference of two same-sized images; -1 when the sizes differ.
int maxChannelDifference(const eng::Image& a, const eng::Image& b);

}  // namespace tq::test
