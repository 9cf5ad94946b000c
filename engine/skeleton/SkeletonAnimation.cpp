/*
 * Plays one shared SkeletonData through two members: the animation state holds the tracks, the
 * skeleton holds the pose. Changing tracks or advancing time only sets poseDirty_; the next
 * reader, whether drawing, bounds or getSkeleton(), calls ensurePose(), which applies the state to
 * the skeleton. Several changes between two reads therefore cost one posing. New code that reads
 * the pose has to go through ensurePose() first, or it sees the previous one.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace eng {

namespace {
const char* const kTag = "Skeleton";
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    return createWithData(SkeletonDataCache::getInstance().get(json, atlas, scale));  // logs what failed
}

void SkeletonAnimation::purgeSkeletonDataCache() {
    SkeletonDataCache::getInstance().purge();
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    SkeletonAnimation* node = createAutoreleased<SkeletonAnimation>();
    if (node) node->setData(std::move(data));
    return node;
}

bool SkeletonAnimation::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setData(std::shared_ptr<const SkeletonData> data) {
    // Copies the pointer because the next line moves it away; in the other order the skeleton
    // would get null and the node would count as empty.
    skeleton_ = Skeleton(data);
    state_ = AnimationState(std::move(data));
    poseDirty_ = true;
}

void SkeletonAnimation::appendOwnTextures(std::vector<Texture*>& out) const {
    if (const SkeletonData* data = skeleton_.getData())
        for (const AtlasPage& page : data->atlas.getPages())
            if (page.texture) out.push_back(page.texture.get());
}

void SkeletonAnimation::describe(ValueMap& out) const {
    Node::describe(out);
    out["animation"] = Value(getCurrentAnimationName(0));
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry* entry = state_.setAnimation(track, name, loop);
    if (entry) poseDirty_ = true;
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntry* entry = state_.addAnimation(track, name, loop, delay);
    if (entry) poseDirty_ = true;
    return entry;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const TrackEntry* entry = state_.getCurrent(track);
    return entry ? entry->getAnimationName() : std::string();
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
    poseDirty_ = true;
}

void SkeletonAnimation::clearTrack(int track) {
    state_.clearTrack(track);
    poseDirty_ = true;
}

void SkeletonAnimation::setTimeScale(float scale) {
    // Infinity and NaN both fail isfinite(), so neither can reach the tracks' time; 0 passes.
    if (!std::isfinite(scale) || scale < 0) {
        ENG_LOGW(kTag, "time scale %g is not a speed; 1 used", double(scale));
        scale = 1.0f;
    }
    timeScale_ = scale;
}

void SkeletonAnimation::update(float dt) {
    if (isEmpty()) return;
    state_.update(dt * timeScale_);
    poseDirty_ = true;
}

// Const so that const readers can pose on demand; the members it changes are mutable for this
// reason.
void SkeletonAnimation::ensurePose() const {
    if (!poseDirty_) return;
    state_.apply(skeleton_);
    poseDirty_ = false;
}

const Skeleton& SkeletonAnimation::getSkeleton() const {
    ensurePose();
    return skeleton_;
}

Rect SkeletonAnimation::getBoundingBox() const {
    ensurePose();
    Rect local;
    if (!skeleton_.getBounds(local)) return Rect(getPosition(), Size::ZERO);
    return getNodeToParentTransform().apply(local);
}

size_t SkeletonAnimation::appendQuads(const AffineTransform& transform, std::vector<Quad>& quads,
                                      std::vector<Texture*>& textures) const {
    ensurePose();
    const Color3B& c = getDisplayedColor();
    const Color4F tint(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
    return skeleton_.appendQuads(transform, tint, quads, textures);
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
    if (isEmpty()) return;
    // A fully transparent node is skipped, but while a clip mask is being written its quads are
    // still collected.
    if (getDisplayedOpacity() == 0 && !renderer.isWritingClipMask()) return;
    quads_.clear();
    textures_.clear();
    appendQuads(transform, quads_, textures_);
    // One call per run of quads on the same page; the renderer batches runs further.
    size_t start = 0;
    // The index runs one past the last quad so that the final run is sent too. Pages A, A, B give
    // a call for quads 0 and 1 at i = 2, then one for quad 2 at i = 3. The size test comes first
    // because textures_[i] would be out of range there. With no quads the body is not entered.
    for (size_t i = 1; i <= quads_.size(); ++i) {
        if (i == quads_.size() || textures_[i] != textures_[start]) {
            renderer.drawQuads(textures_[start], BlendFunc::NORMAL, quads_.data() + start, i - start);
            start = i;
        }
    }
}

}  // namespace eng
