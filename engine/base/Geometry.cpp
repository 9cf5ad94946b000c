/*
 * Defines the shared geometry and colour constants and the rectangle and transform operations that
 * need more than a line. Both rectangle results are built from minimum and maximum edges, then
 * turned back into origin and size.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace eng {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

// A zero-size rectangle still counts as a point: {0,0,0,0} joined with {10,10,5,5} gives
// {0,0,15,15}.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// Returns the upright box around the four mapped corners, since rotation or skew can make any
// corner the extreme one. A quarter turn (a=0, b=1, c=-1, d=0) takes {0,0,4,2} to {-2,0,2,4}.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    // [a c; b d]^-1 = 1/det [d -c; -b a], and the translation is mapped back through it.
    float det = a * d - b * c;
    // Only an exact zero is caught; such a transform has no inverse, and callers get the identity
    // instead.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    AffineTransform r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Needs the inverted a..d already in r. With a=2, d=4, tx=10, ty=20, r has a=0.5, d=0.25 and
    // both translations -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace eng

#include "engine/base/Color.h"

namespace eng {
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
// Float colours run from 0 to 1, where the byte colours above run from 0 to 255.
const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};
const Color4F Color4F::TRANSPARENT{0, 0, 0, 0};
}  // namespace eng
