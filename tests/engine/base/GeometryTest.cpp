/*
 * Checks affine transforms and rectangles against values worked out by hand: the order of
 * composition, the inverse, the box around a rotated rectangle, and how touching edges count.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace eng;

TEST(AffineTransform, ComposesInverseAndBoxes) {
    AffineTransform t = AffineTransform::translation(10, 20) * AffineTransform::rotation(degreesToRadians(90)) *
                        AffineTransform::scale(2, 3);
    Vec2 p = t.apply(Vec2(1, 1));  // scale -> (2,3), rotate ccw 90 -> (-3,2), translate -> (7,22)
    EXPECT_NEAR(p.x, 7, 1e-5);
    EXPECT_NEAR(p.y, 22, 1e-5);
    Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);

    // The corners land at (0,0), (1.41,1.41), (0,2.83) and (-1.41,1.41), so the enclosing box is
    // 2.83 wide and centred on x = 0.
    Rect box = AffineTransform::rotation(degreesToRadians(45)).apply(Rect(0, 0, 2, 2));
    EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(box.getMidX(), 0, 1e-5);

    // A zero scale cannot be inverted; the identity comes back in its place.
    EXPECT_EQ(AffineTransform::scale(0, 1).inverse(), AffineTransform::IDENTITY);
}

TEST(Rect, EdgesAndUnion) {
    Rect a(0, 0, 10, 10), b(10, 0, 5, 5), c(5, 5, 10, 10);
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_FALSE(a.intersectsRect(b));  // touching edges only
    EXPECT_TRUE(a.intersectsRect(c));
    EXPECT_EQ(a.unionWithRect(c), Rect(0, 0, 15, 15));
}
