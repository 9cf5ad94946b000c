/*
 * Runs a scene change as a scene of its own that holds both the old and the new one. The order is
 * start, onEnter, repeated update calls, then finish, which hands the incoming scene to the
 * Director. Elapsed time drives both the cover's opacity and the choice of scene that visit draws.
 * Touches are suspended from onEnter until finish.
 */
#include "engine/scene/GlobalZOrderQueue.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    return createAutoreleased<TransitionFade>(duration, incoming);
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::init(float duration, Scene* incoming) {
    if (!incoming) {
        ENG_LOGE("director", "a fade needs the scene it leads to");
        return false;
    }
    if (!Scene::init()) return false;
    in_ = incoming;
    // A negative duration becomes 0, which shows the incoming scene without a cover and finishes
    // on the first update.
    duration_ = std::max(0.0f, duration);
    scheduleUpdate();
    return true;
}

// Has to come before onEnter, which notifies out_.
void TransitionFade::start(Scene* outgoing, bool cleanupOutgoing) {
    out_ = outgoing;
    cleanupOut_ = cleanupOutgoing;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    getEventDispatcher()->setTouchesSuspended(true);
    if (out_) out_->onExitTransitionDidStart();
    // The incoming scene is entered now, although it is not drawn until half-time.
    in_->onEnter();
    updateCover();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    if (elapsed_ + 1e-6 >= duration_)
        finish();
    else
        updateCover();
}

void TransitionFade::updateCover() {
    // Up to half-time the cover darkens over the old scene, then clears over the new one.
    double p = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    // With duration 1, elapsed 0.25 gives alpha 0.5 and opacity 128; 0.5 gives 255, and 0.9 gives
    // 51.
    double alpha = p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
    coverOpacity_ = static_cast<uint8_t>(std::lround(alpha * 255.0));
}

void TransitionFade::finish() {
    if (finished_) return;
    RefPtr<TransitionFade> keep(this);  // the Director drops its references below
    // Set before the callbacks below, so a nested finish() returns at once.
    finished_ = true;
    elapsed_ = duration_;
    coverOpacity_ = 0;
    if (out_) {
        out_->onExit();
        if (cleanupOut_) out_->cleanup();
    }
    in_->onEnterTransitionDidFinish();
    getEventDispatcher()->setTouchesSuspended(false);
    if (Director* director = Director::peekInstance()) director->transitionFinished(this, in_.get());
    out_.reset();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Same halfway point as in updateCover, so the scenes swap where the cover peaks.
    bool firstHalf = duration_ > 0 && elapsed_ < duration_ * 0.5 && !finished_;
    Scene* shown = firstHalf ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentTransform);
    // The shown scene's global z-order nodes belong under the cover too.
    GlobalZOrderQueue& globalZ = GlobalZOrderQueue::getInstance();
    // Drained now so those nodes are drawn before the cover; begin() then resumes collecting.
    if (globalZ.isCollecting()) {
        globalZ.drain(renderer);
        globalZ.begin();
    }
    if (coverOpacity_ == 0) return;
    // The cover: one black quad over the whole scene, premultiplied.
    const AffineTransform t = parentTransform * getNodeToParentTransform();
    const Size size = getContentSize();
    auto corner = [&](float x, float y) {
        Vertex v;
        Vec2 p = t.apply(Vec2(x, y));
        v.x = p.x;
        v.y = p.y;
        // Premultiplied black is zero at any alpha, so only alpha varies.
        v.r = v.g = v.b = 0;
        v.a = coverOpacity_;
        return v;
    };
    Quad quad{corner(0, 0), corner(size.width, 0), corner(0, size.height), corner(size.width, size.height)};
    renderer.drawQuad(nullptr, BlendFunc::NORMAL, quad);
}

}  // namespace eng
