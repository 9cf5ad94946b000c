#pragma once
// 2D geometry: points and vectors, sizes, rectangles and affine transforms.
// Angles given to the scene graph are degrees, clockwise positive (screen
// convention); the maths helpers here take radians, counter-clockwise.
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// z of the 3D cross product: positive when o is counter-clockwise of this.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    /// Angle from the +x axis in radians, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    /// Rotated counter-clockwise by the given radians about the origin.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    bool fuzzyEquals(Vec2 o, float eps) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Rectangles that only touch at an edge do not intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() <= r.getMinX() || r.getMaxX() <= getMinX() || getMaxY() <= r.getMinY() ||
                 r.getMaxY() <= getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

/// | a  c  tx |
/// | b  d  ty |   maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static const AffineTransform IDENTITY;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// this applied after `first`: result(p) = this(first(p)).
    constexpr AffineTransform operator*(const AffineTransform& first) const {
        return {a * first.a + c * first.b,
                b * first.a + d * first.b,
                a * first.c + c * first.d,
                b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx,
                b * first.tx + d * first.ty + ty};
    }
    /// The inverse; the identity when the transform is singular (a zero scale).
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise rotation in radians.
    static AffineTransform rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

constexpr float degreesToRadians(float deg) { return deg * 0.017453292519943295f; }
constexpr float radiansToDegrees(float rad) { return rad * 57.29577951308232f; }

template <class T>
constexpr T clampValue(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace eng
