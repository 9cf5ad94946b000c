#pragma once
// Comparing rendered frames with the committed golden pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace tq::test {

/// Compares `actual` with tests/golden/render/<name>.png, allowing `tolerance`
/// per channel. With TQ_UPDATE_GOLDEN=1 in the environment the golden is
/// (re)written instead. On a mismatch the actual picture is written to the
/// suite's golden-actual/ folder and the message says where.
::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance = 3);

/// Largest per-channel difference of two same-sized images; -1 when the sizes differ.
int maxChannelDifference(const eng::Image& a, const eng::Image& b);

}  // namespace tq::test
