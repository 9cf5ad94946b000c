/*
 * Turns a particle dictionary into a ParticleSettings. fromValueMap starts from the struct's
 * defaults and pulls each key through a Reader, whose methods write to their output only when the
 * key is present and usable, so whatever the field held before is the fallback. Some fallbacks
 * come from keys read earlier, which makes the order of the calls matter. The Reader gathers bad
 * and unknown keys as it goes, and fromValueMap logs them once at the end.
 */
#include "engine/particles/ParticleSettings.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "particles";

// Used only to spot unknown keys. A key that fromValueMap reads must also be listed here, or it
// would take effect and still be logged as ignored.
const std::set<std::string>& knownKeys() {
    static const std::set<std::string> keys = {
        "mode", "maxParticles", "emissionRate", "duration", "life", "lifeVar", "angle", "angleVar",
        "speed", "speedVar", "startSize", "startSizeVar", "endSize", "endSizeVar", "startSpin",
        "startSpinVar", "endSpin", "endSpinVar", "startColor", "startColorVar", "endColor", "endColorVar",
        "posVar", "gravity", "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar",
        "startRadius", "startRadiusVar", "endRadius", "endRadiusVar", "rotatePerSecond",
        "rotatePerSecondVar", "texture", "blend", "positionType"};
    return keys;
}

// Goes by the stored type, so a string such as "12" does not count as a number.
bool isNumber(const Value& v) {
    switch (v.getType()) {
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

/// Collects the keys that could not be used, so a file is reported in one line.
class Reader {
public:
    explicit Reader(const ValueMap& map) : map_(map) {}

    bool has(const char* key) const { return map_.count(key) != 0; }

    void number(const char* key, float& out) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        const Value& v = it->second;
        // NAN stands in for a value of another type, so the one finiteness test below rejects
        // wrong types, NaN and infinity alike.
        double d = isNumber(v) ? v.asDouble() : NAN;
        // Finite as a double but beyond a float's range is as bad as infinite.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
            bad(key);
            return;
        }
        out = static_cast<float>(d);
    }

    /// A number that must be at least `min`; smaller ones are reported and clamped.
    void numberAtLeast(const char* key, float& out, float min) {
        float value = out;
        // number leaves value at the caller's default when the key is absent or unusable. That
        // default must itself be at least min, or an absent key would be reported as bad.
        number(key, value);
        if (value < min) {
            bad(key);
            value = min;
        }
        out = value;
    }

    void vec2(const char* key, Vec2& out) {
        std::vector<float> n;
        // Both components must be usable; one bad element leaves out as it was.
        if (!numbers(key, 2, 2, n)) return;
        out = Vec2(n[0], n[1]);
    }

    /// r, g, b and an optional a (1 when left out), each clamped to [0, 1].
    void color(const char* key, Color4F& out) {
        std::vector<float> n;
        if (!numbers(key, 3, 4, n)) return;
        for (float& c : n) {
            if (c < 0 || c > 1) {
                bad(key);
                c = clampValue(c, 0.0f, 1.0f);
            }
        }
        // Three elements give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        out = Color4F(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f);
    }

    /// One of `choices` (index returned), or -1 when absent or unknown.
    int choice(const char* key, std::initializer_list<const char*> choices) {
        // Callers compare the index with a position in their list, so reordering the choices
        // changes what a file means. Absent and unknown both give -1, but only unknown is
        // reported.
        auto it = map_.find(key);
        if (it == map_.end()) return -1;
        if (it->second.getType() == Value::Type::STRING) {
            int i = 0;
            for (const char* c : choices) {
                if (it->second.asString() == c) return i;
                ++i;
            }
        }
        bad(key);
        return -1;
    }

    void string(const char* key, std::string& out) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        if (it->second.getType() != Value::Type::STRING) {
            bad(key);
            return;
        }
        out = it->second.asString();
    }

    // Only records the key; falling back or clamping is up to the calling method.
    void bad(const char* key) {
        if (!problems_.empty()) problems_ += ", ";
        problems_ += key;
    }
    void unknown(const std::string& key) {
        if (!unknown_.empty()) unknown_ += ", ";
        unknown_ += key;
    }
    const std::string& problems() const { return problems_; }
    const std::string& unknownKeys() const { return unknown_; }

private:
    // Reads an array of minCount to maxCount numbers. False means the key was absent, which is not
    // reported, or unusable, which is. On failure out may already hold the leading elements, so
    // callers must not use it then.
    bool numbers(const char* key, size_t minCount, size_t maxCount, std::vector<float>& out) {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        const ValueVector& array = it->second.asValueVector();
        if (it->second.getType() != Value::Type::VECTOR || array.size() < minCount || array.size() > maxCount) {
            bad(key);
            return false;
        }
        for (const Value& v : array) {
            double d = isNumber(v) ? v.asDouble() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
                bad(key);
                return false;
            }
            out.push_back(static_cast<float>(d));
        }
        return true;
    }

    // A reference, not a copy: the map has to outlive the Reader.
    const ValueMap& map_;
    std::string problems_;
    std::string unknown_;
};

}  // namespace

ParticleSettings ParticleSettings::fromValueMap(const ValueMap& map, const std::string& sourceName) {
    ParticleSettings s;
    Reader r(map);
    for (const auto& entry : map)
        if (!knownKeys().count(entry.first)) r.unknown(entry.first);

    // Index 0, "gravity", needs no assignment because it is already the default, just as -1 leaves
    // it in place.
    if (r.choice("mode", {"gravity", "radial"}) == 1) s.mode = EmitterMode::Radial;

    // Goes through a float so that numberAtLeast can check it. The upper limit is applied before
    // the cast back, because converting a float beyond int's range is undefined. A fraction is cut
    // off: 12.7 gives 12.
    float maxParticles = static_cast<float>(s.maxParticles);
    r.numberAtLeast("maxParticles", maxParticles, 0.0f);
    if (maxParticles > MAX_PARTICLES_LIMIT) {
        r.bad("maxParticles");
        maxParticles = MAX_PARTICLES_LIMIT;
    }
    s.maxParticles = static_cast<int>(maxParticles);

    r.numberAtLeast("life", s.life, 0.0f);
    r.numberAtLeast("lifeVar", s.lifeVar, 0.0f);
    // The fallback rate keeps the pool about full, so maxParticles and life must be read first:
    // 100 particles living 2 seconds give 50 per second. A life of 0 gives rate 0 instead of a
    // division by zero. An "emissionRate" in the file then overrides it.
    s.emissionRate = s.life > 0 ? static_cast<float>(s.maxParticles) / s.life : 0.0f;
    r.numberAtLeast("emissionRate", s.emissionRate, 0.0f);
    r.number("duration", s.duration);
    // Exactly -1 is legal and means for ever; another negative such as -2 is reported and treated
    // the same. Zero is kept as a real duration.
    if (s.duration < 0 && s.duration != FOREVER) {
        r.bad("duration");
        s.duration = FOREVER;
    }

    r.number("angle", s.angle);
    r.numberAtLeast("angleVar", s.angleVar, 0.0f);
    r.number("speed", s.speed);
    r.numberAtLeast("speedVar", s.speedVar, 0.0f);

    r.numberAtLeast("startSize", s.startSize, 0.0f);
    r.numberAtLeast("startSizeVar", s.startSizeVar, 0.0f);
    r.number("endSize", s.endSize);
    // The marker -1 is the one negative allowed. A size of -3 is reported and becomes the start
    // size rather than being clamped to 0.
    if (s.endSize < 0 && s.endSize != SAME_AS_START) {
        r.bad("endSize");
        s.endSize = SAME_AS_START;
    }
    r.numberAtLeast("endSizeVar", s.endSizeVar, 0.0f);

    r.number("startSpin", s.startSpin);
    r.numberAtLeast("startSpinVar", s.startSpinVar, 0.0f);
    // Without "endSpin" a particle ends at its start spin: a startSpin of 90 alone gives a steady
    // 90 degrees, not a turn back to 0. This must come after startSpin is read.
    s.endSpin = s.startSpin;
    r.number("endSpin", s.endSpin);
    r.numberAtLeast("endSpinVar", s.endSpinVar, 0.0f);

    r.color("startColor", s.startColor);
    r.color("startColorVar", s.startColorVar);
    // The same rule for colour: a file with only "startColor" keeps that colour instead of fading
    // to white.
    s.endColor = s.startColor;
    r.color("endColor", s.endColor);
    r.color("endColorVar", s.endColorVar);

    r.vec2("posVar", s.posVar);
    if (s.posVar.x < 0 || s.posVar.y < 0) {
        r.bad("posVar");
        // A negative spread keeps its size and loses its sign, so (-20, 5) becomes (20, 5),
        // whereas the scalar variances above are clamped to 0.
        s.posVar = Vec2(std::fabs(s.posVar.x), std::fabs(s.posVar.y));
    }

    r.vec2("gravity", s.gravity);
    r.number("radialAccel", s.radialAccel);
    r.numberAtLeast("radialAccelVar", s.radialAccelVar, 0.0f);
    r.number("tangentialAccel", s.tangentialAccel);
    r.numberAtLeast("tangentialAccelVar", s.tangentialAccelVar, 0.0f);

    r.numberAtLeast("startRadius", s.startRadius, 0.0f);
    r.numberAtLeast("startRadiusVar", s.startRadiusVar, 0.0f);
    r.number("endRadius", s.endRadius);
    // Same marker rule as endSize: -1 passes silently, other negatives are reported and replaced
    // by it.
    if (s.endRadius < 0 && s.endRadius != SAME_AS_START) {
        r.bad("endRadius");
        s.endRadius = SAME_AS_START;
    }
    r.numberAtLeast("endRadiusVar", s.endRadiusVar, 0.0f);
    r.number("rotatePerSecond", s.rotatePerSecond);
    r.numberAtLeast("rotatePerSecondVar", s.rotatePerSecondVar, 0.0f);

    r.string("texture", s.texture);
    if (r.choice("blend", {"normal", "additive"}) == 1) s.blend = BlendFunc::ADDITIVE;
    // 0 and -1 both fall to the default case and leave PositionType::Free.
    switch (r.choice("positionType", {"free", "relative", "grouped"})) {
        case 1: s.positionType = PositionType::Relative; break;
        case 2: s.positionType = PositionType::Grouped; break;
        default: break;
    }

    if (!r.problems().empty() || !r.unknownKeys().empty()) {
        std::string line;
        if (!r.problems().empty()) line = "bad values (clamped, or the default used) for " + r.problems();
        if (!r.unknownKeys().empty()) {
            // The separator is needed only when both kinds of problem occurred.
            if (!line.empty()) line += "; ";
            line += "unknown keys ignored: " + r.unknownKeys();
        }
        ENG_LOGW(kTag, "%s: %s", sourceName.c_str(), line.c_str());
    }
    return s;
}

}  // namespace eng
