/*
 * Simulates and draws a pool of particles. Settings from a file or dictionary pass through
 * applySettings, which sizes the pool, and resetSystem then starts emission. Each update first
 * ages and moves the living particles, then emits the new ones that are due, then may remove the
 * node. draw has fillQuads turn the living particles into vertices and hands those to the
 * renderer. Living particles always fill the slots from 0 to count_ - 1, and particles_ and quads_
 * must keep equal sizes.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

namespace {

constexpr const char* kTag = "particles";

/// Uniform in [-1, 1) from the shared engine.
float spread() { return Random::randomRange(-1.0f, 1.0f); }

// A variance of 0 returns the value itself and takes no number from the shared random engine.
float varied(float value, float variance) { return variance != 0 ? value + variance * spread() : value; }

// Each channel is drawn on its own and clamped afterwards, so a red of 0.9 with variance 0.3 often
// ends up at exactly 1.
Color4F variedColor(const Color4F& c, const Color4F& v) {
    return Color4F(clampValue(varied(c.r, v.r), 0.0f, 1.0f), clampValue(varied(c.g, v.g), 0.0f, 1.0f),
                   clampValue(varied(c.b, v.b), 0.0f, 1.0f), clampValue(varied(c.a, v.a), 0.0f, 1.0f));
}

// Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the
// result within a byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(clampValue(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistName) {
    ParticleSystem* system = createAutoreleased<ParticleSystem>();
    if (system) system->initWithFile(plistName);
    return system;
}

ParticleSystem* ParticleSystem::create(const ValueMap& dictionary) {
    ParticleSystem* system = createAutoreleased<ParticleSystem>();
    if (system) system->initWithDictionary(dictionary, "particle dictionary");
    return system;
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    // Empty and inactive until given settings.
    ParticleSettings empty;
    // The default settings would allocate a pool of 50; zero leaves nothing to emit into or draw.
    empty.maxParticles = 0;
    empty.emissionRate = 0;
    applySettings(empty);
    active_ = false;
    scheduleUpdate();
    return true;
}

void ParticleSystem::initWithFile(const std::string& plistName) {
    FileUtils& files = FileUtils::getInstance();
    const std::string text = files.getStringFromFile(plistName);
    // An empty text covers both a missing and an empty file; isFileExist is asked only to word the
    // log line.
    if (text.empty()) {
        ENG_LOGW(kTag, "particle file '%s' is %s; showing nothing", plistName.c_str(),
                 files.isFileExist(plistName) ? "empty" : "missing");
        return;
    }
    Value root;
    std::string error;
    if (!PropertyList::parse(text, root, &error)) {
        ENG_LOGW(kTag, "particle file '%s' is damaged (%s); showing nothing", plistName.c_str(), error.c_str());
        return;
    }
    if (root.getType() != Value::Type::MAP || root.asValueMap().empty()) {
        ENG_LOGW(kTag, "particle file '%s' holds no settings dictionary; showing nothing", plistName.c_str());
        return;
    }
    initWithDictionary(root.asValueMap(), plistName);
}

void ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& sourceName) {
    applySettings(ParticleSettings::fromValueMap(dictionary, sourceName));

    texture_.reset();
    // Clears the old picture first, so when the new settings name none, or one that cannot be
    // found, plain squares are drawn instead of the previous texture.
    setTextureRect(nullptr, Rect(), false);
    const std::string& name = settings_.texture;
    if (!name.empty()) {
        // A sprite frame wins over a picture file of the same name, and the file is tried only
        // when no frame matches.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            setTextureRect(frame->getTexture(), frame->getRectInPixels(), frame->isRotated());
        } else if (Texture* texture = TextureCache::getInstance().addImage(name)) {  // logs a missing one
            setTexture(texture);
        }
    }
    resetSystem();
}

// Replaces both arrays and kills all living particles, so no particle made under the old mode or
// position type is ever advanced under the new one. It leaves active_ alone; init and
// initWithDictionary set that afterwards.
void ParticleSystem::applySettings(const ParticleSettings& settings) {
    settings_ = settings;
    const auto n = static_cast<size_t>(std::max(0, settings_.maxParticles));
    particles_.assign(n, Particle());
    quads_.assign(n, Quad());
    count_ = 0;
}

void ParticleSystem::appendOwnTextures(std::vector<Texture*>& out) const {
    if (texture_) out.push_back(texture_.get());
}

void ParticleSystem::describe(ValueMap& out) const { out["particles"] = Value(static_cast<int>(count_)); }

// --- running -----------------------------------------------------------------

void ParticleSystem::startSystem() {
    active_ = true;
    elapsed_ = 0;
    emitOwed_ = 0;
}

// Ends emission only. Living particles go on moving in update until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitOwed_ = 0;
}

// Starts over with no particles, while startSystem alone keeps the living ones and just restarts
// the clock and the emission debt.
void ParticleSystem::resetSystem() {
    count_ = 0;
    startSystem();
}

// --- settings ----------------------------------------------------------------

void ParticleSystem::setDuration(float seconds) {
    if (!std::isfinite(seconds) || (seconds < 0 && seconds != ParticleSettings::FOREVER)) {
        ENG_LOGW(kTag, "duration %g is not a number of seconds or -1; emitting for ever", double(seconds));
        seconds = ParticleSettings::FOREVER;
    }
    settings_.duration = seconds;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count < 0 || count > ParticleSettings::MAX_PARTICLES_LIMIT) {
        ENG_LOGW(kTag, "a pool of %d particles is out of range; using %d", count,
                 clampValue(count, 0, ParticleSettings::MAX_PARTICLES_LIMIT));
        count = clampValue(count, 0, ParticleSettings::MAX_PARTICLES_LIMIT);
    }
    settings_.maxParticles = count;
    const auto n = static_cast<size_t>(count);
    particles_.resize(n);
    quads_.resize(n);
    // Shrinking drops the particles in the highest slots. Without this line count_ could exceed
    // the pool, and update and fillQuads would index past its end.
    count_ = std::min(count_, n);
}

void ParticleSystem::setEmissionRate(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        ENG_LOGW(kTag, "emission rate %g is not a rate; emitting none", double(perSecond));
        perSecond = 0;
    }
    settings_.emissionRate = perSecond;
}

void ParticleSystem::setTexture(Texture* texture) {
    Rect whole;
    if (texture) whole.size = texture->getContentSizeInPixels();
    setTextureRect(texture, whole, false);
}

// The rectangle is in pixels, like the texture size it is related to. Without a usable texture the
// coordinates are reset, since there is no size to scale by.
void ParticleSystem::setTextureRect(Texture* texture, const Rect& r, bool rotated) {
    texture_ = texture;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        texCoords_ = Quad();
        return;
    }
    setQuadTexCoords(texCoords_, float(texture->getPixelsWide()), float(texture->getPixelsHigh()), r, rotated);
}

// --- simulation --------------------------------------------------------------

Vec2 ParticleSystem::emissionPoint() const {
    // The anchor point, expressed in the space the particles live in. Under Free the world
    // position is captured at emission, so moving the node later does not move particles already
    // out.
    const Vec2 anchor = getAnchorPointInPoints();
    switch (settings_.positionType) {
        case PositionType::Free: return getNodeToWorldTransform().apply(anchor);
        case PositionType::Relative: return getNodeToParentTransform().apply(anchor);
        case PositionType::Grouped: break;
    }
    return anchor;
}

// The way back from the space emissionPoint uses to the node's own space. The two switches must
// agree on each position type, or particles would be drawn away from where they were emitted.
AffineTransform ParticleSystem::particleSpaceToNode() const {
    switch (settings_.positionType) {
        case PositionType::Free: return getWorldToNodeTransform();
        case PositionType::Relative: return getParentToNodeTransform();
        case PositionType::Grouped: break;
    }
    return AffineTransform::IDENTITY;
}

void ParticleSystem::emitParticle(const Vec2& at) {
    const ParticleSettings& s = settings_;
    // Takes the first free slot without a check: the caller must make sure count_ is below the
    // pool size. The slot may hold a dead particle's data, so every field that advance reads in
    // the current mode has to be set below.
    Particle& p = particles_[count_++];

    p.timeToLive = std::max(0.0f, varied(s.life, s.lifeVar));
    // Turns whole-life changes into rates. With a life of 2 seconds, going from size 16 to 4 gives
    // (4 - 16) * 0.5 = -6 per second. A life of 0 gives rates of 0, and the particle dies in the
    // next advance.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    const Vec2 offset(varied(0.0f, s.posVar.x), varied(0.0f, s.posVar.y));

    const Color4F start = variedColor(s.startColor, s.startColorVar);
    const Color4F end = variedColor(s.endColor, s.endColorVar);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                           (end.b - start.b) * perSecond, (end.a - start.a) * perSecond);

    p.size = std::max(0.0f, varied(s.startSize, s.startSizeVar));
    // "Same as start" means this particle's own drawn size, not the setting, so the size stays
    // constant and endSizeVar has no effect.
    const float endSize = s.endSize == ParticleSettings::SAME_AS_START ? p.size
                                                                      : std::max(0.0f, varied(s.endSize, s.endSizeVar));
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = varied(s.startSpin, s.startSpinVar);
    p.deltaRotation = (varied(s.endSpin, s.endSpinVar) - p.rotation) * perSecond;

    const float angle = degreesToRadians(varied(s.angle, s.angleVar));
    if (s.mode == EmitterMode::Gravity) {
        // The origin leaves out the random offset, so radial and tangential acceleration act
        // relative to the emitter's point, even for particles that start away from it.
        p.origin = at;
        p.pos = at + offset;
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * varied(s.speed, s.speedVar);
        p.radialAccel = varied(s.radialAccel, s.radialAccelVar);
        p.tangentialAccel = varied(s.tangentialAccel, s.tangentialAccelVar);
    } else {
        // Here the offset belongs to the origin: each particle circles its own centre, and radius
        // and angle alone then determine its position.
        p.origin = at + offset;
        p.angle = angle;
        p.radius = std::max(0.0f, varied(s.startRadius, s.startRadiusVar));
        const float endRadius = s.endRadius == ParticleSettings::SAME_AS_START
                                    ? p.radius
                                    : std::max(0.0f, varied(s.endRadius, s.endRadiusVar));
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.radiansPerSecond = degreesToRadians(varied(s.rotatePerSecond, s.rotatePerSecondVar));
        p.pos = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
}

void ParticleSystem::advance(float dt) {
    const ParticleSettings& s = settings_;
    size_t i = 0;
    while (i < count_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last living particle takes the dead one's slot.
            if (i != count_ - 1) p = particles_[count_ - 1];
            --count_;
            // i stays put because the slot now holds a particle that has not been advanced yet;
            // stepping on would cost it this frame's time.
            continue;
        }
        if (s.mode == EmitterMode::Gravity) {
            const Vec2 radial = (p.pos - p.origin).getNormalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = s.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes before position, so the new acceleration already counts in this
            // frame's movement.
            p.velocity += accel * dt;
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            p.pos = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::update(float dt) {
    // Written as !(dt > 0) so that NaN is turned away too; a pause with dt 0 changes nothing.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Runs before emission, which frees the slots of dead particles for this frame and leaves new
    // particles at their full life until the next update.
    advance(dt);

    if (active_) {
        // In doubles, so that a duration of n frames emits exactly rate x duration.
        const double duration = settings_.duration;
        // Only the part of the frame that lies within the duration counts. With a duration of 1,
        // 0.99 elapsed and a dt of 0.02, emission runs for 0.01 seconds.
        const double emitting = duration < 0 ? double(dt) : std::clamp(duration - elapsed_, 0.0, double(dt));
        elapsed_ += dt;
        emitOwed_ += emitting * settings_.emissionRate;
        // Fractions carry over: at 0.8 particles per frame the first frame emits none, the second
        // owes 1.6, emits one and keeps 0.6. The tolerance absorbs rounding, since ten additions
        // of 0.1 in doubles end just under 1 and the particle would slip a frame.
        if (emitOwed_ >= 1.0 - 1e-6 && count_ < particles_.size()) {
            const Vec2 at = emissionPoint();
            while (emitOwed_ >= 1.0 - 1e-6 && count_ < particles_.size()) {
                emitParticle(at);
                emitOwed_ -= 1.0;
            }
        }
        // A full pool drops what it cannot take rather than bursting later.
        if (count_ == particles_.size() && emitOwed_ >= 1.0) emitOwed_ -= std::floor(emitOwed_);
        // Comes after emission so that the last partial frame still emits its share. A duration of
        // 0 stops at the first update with nothing emitted.
        if (duration >= 0 && elapsed_ >= duration) stopSystem();
    }
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    // Waits until emission has stopped and the last particle is gone. A system that was never
    // given settings is inactive and empty, so it meets this condition as well.
    if (!autoRemoveOnFinish_ || active_ || count_ != 0 || !parent_) return;
    // Removing may drop the parent's reference while this update is running;
    // the autorelease pool lets the node outlive the call.
    retain();
    removeFromParent();
    autorelease();
}

// --- drawing -----------------------------------------------------------------

size_t ParticleSystem::fillQuads(const AffineTransform& transform) {
    // Read right to left: particle space to node space, then the given transform. For Free
    // particles the node's own movement cancels out this way.
    const AffineTransform m = transform * particleSpaceToNode();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        Quad& q = quads_[i];
        q = texCoords_;

        // Premultiplied vertex colour.
        const float a = clampValue(p.color.a, 0.0f, 1.0f) * opacity;
        // Colour is multiplied by alpha, which already includes the node's opacity. A red of 1 at
        // alpha 0.5 under a white tint is stored as 128.
        const uint8_t r = toByte(p.color.r * tr * a), g = toByte(p.color.g * tg * a), b = toByte(p.color.b * tb * a);
        const uint8_t alpha = toByte(a);

        // A square of the particle's size about its position, turned clockwise by its spin.
        const float half = p.size * 0.5f;
        // The sign makes positive spin clockwise. For size 16 and rotation 90, cs is 0 and sn is
        // -8, so right is (0, -8) and up is (8, 0): the square's right side points down.
        const float rad = -degreesToRadians(p.rotation);
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        const Vec2 right(cs, sn), up(-sn, cs);
        const Vec2 corners[4] = {p.pos - right - up, p.pos + right - up, p.pos - right + up, p.pos + right + up};
        // Must list the vertices in the same order as corners, because the loop pairs them by
        // index and texCoords_ has already put the picture's matching corner in each.
        Vertex* vertices[4] = {&q.bl, &q.br, &q.tl, &q.tr};
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = m.apply(corners[k]);
            Vertex& v = *vertices[k];
            v.x = at.x;
            v.y = at.y;
            v.r = r, v.g = g, v.b = b, v.a = alpha;
        }
    }
    return count_;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (count_ == 0) return;
    const size_t n = fillQuads(transform);
    renderer.drawQuads(texture_.get(), settings_.blend, quads_.data(), n);
}

}  // namespace eng
