#pragma once
// ParticleSystem: a node that emits and draws particles.
//
// Made from a particle property list (format: engine/particles/README.md) or
// from a dictionary built in code. A new system is running: it emits
// `emissionRate` particles per second from its anchor point, up to
// `maxParticles` alive at once, for `duration` seconds (-1: until stopped).
// Each particle lives `life` seconds, moving in gravity or radial mode and
// changing size, spin and colour linearly from its start to its end values.
//
// Position types (PositionType): particles are simulated in the world
// (Free), in the parent's space (Relative) or in the system's own space
// (Grouped), so moving the emitter leaves free and relative particles where
// they are while grouped ones move with it; moving the parent carries
// relative and grouped ones along. Directions (angle, gravity) and sizes are
// measured in that space.
//
// stopSystem() ends emission and lets the living particles finish;
// startSystem() emits again from the start of the duration; resetSystem()
// also removes every living particle. With auto-remove on, the system takes
// itself out of its parent once it has stopped emitting and its last particle
// has died.
//
// Particles live in a pool the size of maxParticles (no allocation per
// frame) and are drawn as one batch of quads through Renderer::drawQuads.
// Every random draw goes through eng::Random, so a seed repeats a run.
//
// A missing, empty or damaged file logs one line naming it and gives an
// empty, inactive system with a pool of zero: it can be placed, started and
// removed like any other, and never shows anything.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;

class ParticleSystem : public Node {
public:
    /// One living particle. Positions are in the space of the position type.
    struct Particle {
        Vec2 pos;
        /// Where it was emitted from: the emitter's point (gravity mode, the
        /// centre of radial acceleration) or the circle's centre (radial mode).
        Vec2 origin;
        Color4F color, deltaColor;  // straight RGBA; delta per second
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;  // degrees, clockwise
        float timeToLive = 0;                    // seconds left
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radial mode.
        float angle = 0, radiansPerSecond = 0;  // counter-clockwise
        float radius = 0, deltaRadius = 0;
    };

    /// From a particle property list (resource name or full path).
    static ParticleSystem* create(const std::string& plistName);
    /// From a dictionary of the same keys.
    static ParticleSystem* create(const ValueMap& dictionary);

    bool init() override;
    void initWithFile(const std::string& plistName);
    /// `sourceName` names the dictionary in log lines.
    void initWithDictionary(const ValueMap& dictionary, const std::string& sourceName);

    /// Adds "particles": the number alive.
    void describe(ValueMap& out) const override;
    void appendOwnTextures(std::vector<Texture*>& out) const override;

    // --- running -------------------------------------------------------------
    /// Emits again from the start of the duration; living particles stay.
    void startSystem();
    /// Emits no more; living particles finish their lives.
    void stopSystem();
    /// Removes every living particle and starts again.
    void resetSystem();
    /// True while emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return count_; }
    /// Whether the system takes itself out of its parent once it has stopped
    /// emitting and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- settings (emissions from now on take them) --------------------------
    const ParticleSettings& getSettings() const { return settings_; }
    /// Seconds of emission counted from the last start; -1 for ever.
    void setDuration(float seconds);
    float getDuration() const { return settings_.duration; }
    void setStartColor(const Color4F& color) { settings_.startColor = color; }
    void setStartColorVar(const Color4F& variance) { settings_.startColorVar = variance; }
    void setEndColor(const Color4F& color) { settings_.endColor = color; }
    void setEndColorVar(const Color4F& variance) { settings_.endColorVar = variance; }
    /// Set it before the first update: particles alive at a change are read
    /// in the new space without being carried over.
    void setPositionType(PositionType type) { settings_.positionType = type; }
    PositionType getPositionType() const { return settings_.positionType; }
    /// The pool size (0 to MAX_PARTICLES_LIMIT); particles beyond it die.
    void setTotalParticles(int count);
    int getTotalParticles() const { return settings_.maxParticles; }
    /// Particles per second (not negative).
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return settings_.emissionRate; }
    void setPosVar(const Vec2& variance) { settings_.posVar = variance; }
    /// Also pulls on the living particles (gravity mode).
    void setGravity(const Vec2& gravity) { settings_.gravity = gravity; }
    void setSpeed(float speed) { settings_.speed = speed; }
    /// Draws particles with the whole texture; nullptr draws plain squares.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { settings_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return settings_.blend; }

    // --- simulation and drawing -------------------------------------------------
    /// Ages and moves the living particles, then emits what is due.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    /// Living particle i (i < getParticleCount()).
    const Particle& getParticle(size_t i) const { return particles_[i]; }
    /// The quads draw() sends, with `transform` mapping this node's space to
    /// the target (getNodeToWorldTransform() gives world points). Returns the
    /// number of quads in getQuads().
    size_t fillQuads(const AffineTransform& transform);
    const Quad* getQuads() const { return quads_.data(); }

protected:
    ParticleSystem() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

private:
    void applySettings(const ParticleSettings& settings);
    void setTextureRect(Texture* texture, const Rect& rectInPixels, bool rotated);
    /// The emitter's point in the space of the position type.
    Vec2 emissionPoint() const;
    /// Maps the space of the position type into this node's space.
    AffineTransform particleSpaceToNode() const;
    void emitParticle(const Vec2& at);
    void advance(float dt);
    void finishIfDone();

    ParticleSettings settings_;
    std::vector<Particle> particles_;  // the pool; the first count_ are alive
    std::vector<Quad> quads_;          // one per pool slot, filled for drawing
    size_t count_ = 0;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0;      // seconds since the last start
    double emitOwed_ = 0;     // particles due but not yet emitted
    RefPtr<Texture> texture_;
    Quad texCoords_;  // texture coordinates of the four corners
};

}  // namespace eng
