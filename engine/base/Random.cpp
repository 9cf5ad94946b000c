/*
 * Draws integers and fractions from one function-local engine, so results depend on the seed and
 * the order of calls.
 */
#include "engine/base/Random.h"

namespace eng {

std::mt19937& Random::engine() {
    static std::mt19937 e(5489u);
    return e;
}

void Random::seed(uint32_t value) { engine().seed(value); }

int Random::randomInt(int min, int max) {
    // An empty or one-value range returns without drawing, leaving the engine's sequence where it
    // was.
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max);
    return dist(engine());
}

double Random::random01() {
    // Two 32-bit draws give 27 + 26 = 53 bits: (a * 2^26 + b) / 2^53.
    uint32_t a = engine()() >> 5, b = engine()() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

float Random::randomRange(float min, float max) { return min + static_cast<float>(random01()) * (max - min); }

}  // namespace eng
