/*
 * Holds colours as plain values that widen implicitly, from three bytes to four or to floats and
 * from four bytes to floats; nothing here converts back, so narrowing is up to the caller.
 */
#pragma once
// Colours: 3 and 4 bytes per colour, and 4 floats in [0, 1].
#include <cstdint>

namespace eng {

struct Color4F;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // The type is still incomplete here, so these cannot be constexpr members and need definitions
    // outside the struct.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, TRANSPARENT;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps a full byte to exactly 1 (51 gives about 0.2); a_ is already a float
    // and is stored unscaled and unclamped.
    constexpr Color4F(Color3B c, float a_ = 1.0f) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}
    constexpr Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Exact comparison without tolerance; a NaN channel makes a colour unequal even to itself.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE, BLACK, TRANSPARENT;
};

}  // namespace eng
