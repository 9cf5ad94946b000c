/*
 * Runs the frame loop and turns edits of the scene stack into enter, exit and cleanup calls. Push,
 * pop and replace touch only the stack; running_ keeps the scene being shown until
 * applyPendingScene() sees that the top differs and switches over. Each switch raises
 * sceneChanges_, which later makes settleRunningScene() swap picture memory once no transition is
 * running. A requested end goes through purge(), which tears the scenes down and leaves the loop
 * inert.
 */
#include "engine/scene/Director.h"

#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GlobalZOrderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

namespace {
constexpr const char* kTag = "director";
std::unique_ptr<Director> g_director;

// A finished transition gives nullptr, as does a null scene, so callers treat it like any plain
// scene.
TransitionFade* asRunningTransition(Scene* scene) {
    auto* t = dynamic_cast<TransitionFade*>(scene);
    return t && !t->isFinished() ? t : nullptr;
}
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = std::make_unique<Director>(Key{});
    return g_director.get();
}

Director* Director::peekInstance() {
    return g_director.get();
}

void Director::destroyInstance() {
    if (!g_director) return;
    // Purging comes before the reset because unique_ptr clears its pointer before deleting: exit
    // code calling getInstance() during the destructor would create a second Director.
    if (!g_director->ended_) g_director->purge();
    // Objects still waiting in the pool may be nodes; free them while their
    // services still exist.
    AutoreleasePool::getInstance().clear();
    g_director.reset();
}

Director::Director(Key)
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
    if (!ended_) purge();
}

void Director::setDesignResolutionSize(const Size& size) {
    designSize_ = size;
    // This overwrites the visible rectangle, so setVisibleRect() has to be called afterwards to
    // have an effect.
    visibleSize_ = size;
    visibleOrigin_ = Vec2::ZERO;
}

void Director::setVisibleRect(const Vec2& origin, const Size& size) {
    visibleOrigin_ = origin;
    visibleSize_ = size;
}

void Director::runWithScene(Scene* scene) {
    if (!stack_.empty()) {
        ENG_LOGW(kTag, "runWithScene while scenes are running; replacing the top scene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE(kTag, "pushScene(nullptr) ignored");
        return;
    }
    stack_.emplace_back(scene);
}

void Director::popScene() {
    // The last scene stays on the stack here; purge() exits and releases it on the next frame.
    if (stack_.size() <= 1) {
        end();
        return;
    }
    // A popped scene that never became the running one was never entered: it is just released.
    stack_.pop_back();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE(kTag, "replaceScene(nullptr) ignored");
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // The outgoing scene survives this assignment if it is the running one, since running_ still
    // holds a reference for its exit calls.
    stack_.back() = scene;
}

bool Director::isInTransition() const {
    if (asRunningTransition(running_.get())) return true;
    return !stack_.empty() && stack_.back() != running_ && asRunningTransition(stack_.back().get());
}

void Director::applyPendingScene() {
    auto top = [this]() -> Scene* { return stack_.empty() ? nullptr : stack_.back().get(); };
    // Only the difference between top and running scene counts, so a push and a pop within one
    // frame cancel out.
    if (top() == running_.get()) return;
    if (TransitionFade* t = asRunningTransition(running_.get())) {
        t->finish();  // running_ becomes its incoming scene
        // This happens when the scene asked for is the one the transition was bringing in:
        // finishing it already put that scene in place.
        if (top() == running_.get()) return;
    }
    Scene* target = top();
    RefPtr<Scene> old = running_;
    // A pushed-over scene is still on the stack and will be entered again, so it must not be
    // cleaned up; a popped or replaced one is.
    bool oldStays = old && std::find(stack_.begin(), stack_.end(), old) != stack_.end();
    // A touch held on the old scene ends here: its claimer hears a cancellation
    // while it is still the running scene.
    eventDispatcher_->cancelAllTouches();
    if (TransitionFade* t = asRunningTransition(target)) {
        // The transition decides when the old scene exits.
        eventDispatcher_->setTouchesSuspended(true);
        t->start(old.get(), !oldStays);
        running_ = target;
        ++sceneChanges_;
        old.reset();
        target->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (!oldStays) old->cleanup();
    }
    running_ = target;
    ++sceneChanges_;
    old.reset();  // a popped or replaced scene goes before the next one is entered
    if (target) {
        target->onEnter();
        target->onEnterTransitionDidFinish();
    }
}

void Director::transitionFinished(Scene* transition, Scene* incoming) {
    // The assignments below may drop the last references to the transition, which still has to
    // receive onExit() and cleanup().
    RefPtr<Scene> keep(transition);
    // Stack and running_ are changed together; otherwise the next frame would take the difference
    // for a new scene change.
    for (auto& s : stack_)
        if (s.get() == transition) s = incoming;
    if (running_.get() == transition) {
        running_ = incoming;
        ++sceneChanges_;
    }
    transition->onExit();
    transition->cleanup();
}

void Director::startAnimation() {
    animating_ = true;
    haveLastFrame_ = false;  // the pause must not count as one long frame
}

void Director::mainLoop() {
    if (ended_ || !animating_) return;
    float dt = VIRTUAL_FRAME_SECONDS;
    if (!virtualClock_) {
        auto now = std::chrono::steady_clock::now();
        // The first frame after a start has no predecessor to measure from, so it lasts the target
        // interval.
        dt = haveLastFrame_ ? std::chrono::duration<float>(now - lastFrame_).count()
                            : static_cast<float>(animationInterval_);
        // A stall (debugger, window drag) must not make the game jump.
        dt = std::clamp(dt, 0.0f, 0.25f);
        lastFrame_ = now;
        haveLastFrame_ = true;
    }
    mainLoop(dt);
}

void Director::mainLoop(float dt) {
    if (ended_ || !animating_) return;
    // The teardown waits for the start of a frame, so code that calls end() from an update or
    // action does not lose its scene while still running.
    if (endRequested_) {
        purge();
        return;
    }
    deltaTime_ = dt;
    HttpClient::getInstance().dispatchCompletions();
    // Completions run before this, so a scene change they ask for takes effect in the same frame;
    // one asked for by the scheduler or an action waits for the next.
    applyPendingScene();
    // Runs once per scene change, and before drawing, so released pictures are back when the scene
    // is visited.
    if (running_ && settled_ != sceneChanges_ && !asRunningTransition(running_.get())) settleRunningScene();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (renderer_ && running_) {
        renderer_->beginFrame(clearColor_);
        GlobalZOrderQueue& globalZ = GlobalZOrderQueue::getInstance();
        globalZ.begin();
        running_->visit(*renderer_, AffineTransform::IDENTITY);
        globalZ.drain(*renderer_);
        renderer_->endFrame();
    }
    ++totalFrames_;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(afterFrame_);  // callbacks added now wait for the next frame
    for (auto& callback : callbacks) callback();
    AutoreleasePool::getInstance().clear();
}

void Director::addCachePurger(std::function<void()> purger) {
    // An empty function is refused because calling it in purgeCachedData() would throw.
    if (purger) cachePurgers_.push_back(std::move(purger));
}

void Director::purgeCachedData() {
    for (auto& purger : cachePurgers_) purger();
    // Frames hold their sheets' textures, so they go first.
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
    Memory::releaseFreePages();
}

void Director::releaseTexturesOf(Node* root) {
    if (!root) return;
    std::vector<Texture*> textures;
    root->collectTextures(textures);
    for (Texture* texture : textures) texture->releasePixels();
}

void Director::settleRunningScene() {
    settled_ = sceneChanges_;
    std::vector<Texture*> shown, covered;
    running_->collectTextures(shown);
    // Sorting serves the binary search below, and removing duplicates passes each texture to
    // restorePixels() once.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (const RefPtr<Scene>& scene : stack_)
        if (scene != running_) scene->collectTextures(covered);
    // A covered scene's picture that the running one shows too stays.
    bool released = false;
    for (Texture* texture : covered)
        if (!std::binary_search(shown.begin(), shown.end(), texture) && !texture->isReleased())
            released = texture->releasePixels() || released;
    // Restoring comes after releasing, so the covered scenes' pixels need not share memory with
    // the newly decoded ones.
    Texture::restorePixels(shown);
    if (released) Memory::releaseFreePages();
}

void Director::renderOnce() {
    // A scene change still pending is not applied here: the scene drawn is the one already
    // running.
    if (!renderer_ || !running_) return;
    renderer_->beginFrame(clearColor_);
    GlobalZOrderQueue& globalZ = GlobalZOrderQueue::getInstance();
    globalZ.begin();
    running_->visit(*renderer_, AffineTransform::IDENTITY);
    globalZ.drain(*renderer_);
    renderer_->endFrame();
}

void Director::runAfterNextFrame(std::function<void()> callback) {
    if (callback) afterFrame_.push_back(std::move(callback));
}

void Director::purge() {
    eventDispatcher_->cancelAllTouches();
    // Finishing first makes running_ the incoming scene, so the exit calls below reach that scene
    // and not the transition.
    if (TransitionFade* t = asRunningTransition(running_.get())) t->finish();
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        // A running scene already popped or replaced is missing from the stack, so the loop below
        // would not clean it up; one still there gets its cleanup from the loop, not twice.
        if (std::find(stack_.begin(), stack_.end(), running_) == stack_.end()) running_->cleanup();
    }
    // Covered scenes were exited when they were covered; all of them are cleaned up now.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) (*it)->cleanup();
    running_.reset();
    while (!stack_.empty()) stack_.pop_back();  // top first
    // Callbacks still waiting are dropped without being run.
    afterFrame_.clear();
    endRequested_ = false;
    ended_ = true;
    AutoreleasePool::getInstance().clear();
}

void Director::setContentScaleFactor(float factor) {
    Texture::setContentScaleFactor(factor);
}

float Director::getContentScaleFactor() const {
    return Texture::getContentScaleFactor();
}

}  // namespace eng
