#pragma once
// ParticleSettings: everything that describes a particle system, as read from
// its property list (the file format, key by key, is in
// engine/particles/README.md). Every missing key has a default; a key of the
// wrong kind or out of range falls back to its default (or is clamped), and
// all such keys of one file are reported together in one log line.
//
// Units: seconds, design points, degrees. Angles of emission and radial
// rotation are counter-clockwise from +x; spin is clockwise, like a node's
// rotation. Colours are straight (not premultiplied) RGBA reals in [0, 1].
// A variance v turns a value x into a uniform draw from [x - v, x + v).
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"

namespace eng {

/// How particles move: pushed by gravity and accelerations, or circling the
/// point they were emitted from.
enum class EmitterMode { Gravity, Radial };

/// The space particles live in once emitted.
enum class PositionType {
    /// World space: they stay where they were emitted when the emitter moves.
    Free,
    /// The emitter's parent's space: they follow the parent, not the emitter.
    Relative,
    /// The emitter's own space: they move, turn and scale with it.
    Grouped,
};

struct ParticleSettings {
    /// End size, end radius: "the same as at the start".
    static constexpr float SAME_AS_START = -1.0f;
    /// Duration of a system that emits until it is stopped.
    static constexpr float FOREVER = -1.0f;
    /// The largest pool a file may ask for.
    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 50;
    /// Particles per second; a file without it gets maxParticles / life.
    float emissionRate = 50.0f;
    /// Seconds of emission after a start; FOREVER (-1) for ever.
    float duration = FOREVER;

    float life = 1.0f, lifeVar = 0.0f;
    float angle = 90.0f, angleVar = 0.0f;
    float startSize = 16.0f, startSizeVar = 0.0f;
    float endSize = SAME_AS_START, endSizeVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;
    Color4F startColor = Color4F(1, 1, 1, 1);
    Color4F startColorVar = Color4F(0, 0, 0, 0);
    Color4F endColor = Color4F(1, 1, 1, 1);
    Color4F endColorVar = Color4F(0, 0, 0, 0);
    /// Emission points spread over +-posVar around the emitter.
    Vec2 posVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    /// Along the line from the emission point outwards (positive pushes away).
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    /// Square to that line, counter-clockwise positive.
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;

    // Radial mode.
    float startRadius = 0.0f, startRadiusVar = 0.0f;
    float endRadius = SAME_AS_START, endRadiusVar = 0.0f;
    /// Degrees per second, counter-clockwise positive.
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    /// A sprite-frame name or a picture file; "" draws plain coloured squares.
    std::string texture;
    BlendFunc blend = BlendFunc::NORMAL;
    PositionType positionType = PositionType::Free;

    /// Reads a particle dictionary; `sourceName` names it in the log line.
    static ParticleSettings fromValueMap(const ValueMap& map, const std::string& sourceName);
};

}  // namespace eng
