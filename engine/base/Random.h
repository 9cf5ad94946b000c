#pragma once
// The one shared random engine (MT19937). Every random draw of the game goes
// through it, so a run is repeatable for a given seed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value);
    /// Uniform over the inclusive range [min, max]; min when max < min.
    static int randomInt(int min, int max);
    /// Uniform in [0, 1) with 53 random bits.
    static double random01();
    /// Uniform in [min, max).
    static float randomRange(float min, float max);
};

}  // namespace eng
