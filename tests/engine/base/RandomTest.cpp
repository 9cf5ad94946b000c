/*
 * Seeds the shared generator and checks that integer ranges include both ends, fractions stay in
 * [0, 1), and equal seeds repeat the same value.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"

using namespace eng;

TEST(Random, InclusiveRangesFractionsAndRepeatability) {
    Random::seed(7);
    bool sawMin = false, sawMax = false;
    // With 2000 draws from three values, missing an end by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::randomInt(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMin |= v == 1;
        sawMax |= v == 3;
        double f = Random::random01();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::randomInt(5, 5), 5);
    Random::seed(42);
    double a = Random::random01();
    Random::seed(42);
    EXPECT_EQ(a, Random::random01());
}
