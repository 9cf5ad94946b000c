#pragma once
// Director: drives every frame and owns the scene stack.
//
// One per process (getInstance()). It owns the scheduler, the action manager
// and the event dispatcher, and optionally draws through a Renderer (without
// one, as in logic tests, nothing is drawn but everything else runs).
//
// A frame (mainLoop): run the finished HTTP completions; apply a pending
// scene change; run the scheduler, then the actions; draw the running scene;
// run the callbacks waiting for the end of the frame; drain the autorelease pool.
//
// Scene stack. Changes take effect at the start of the next frame.
// - pushScene(B): the running scene A stays on the stack (retained). A gets
//   onExit when B takes over; B gets onEnter and onEnterTransitionDidFinish.
// - popScene(): the top scene gets onExit and cleanup and is released; the
//   scene below gets onEnter and onEnterTransitionDidFinish again.
// - replaceScene(B): like push, but A is removed: onExit, cleanup, released.
// - With a transition (a TransitionFade wrapping B) the incoming scene is
//   entered when the transition starts; the outgoing one gets
//   onExitTransitionDidStart then, and onExit (plus cleanup when it was
//   replaced) when the transition ends; B gets onEnterTransitionDidFinish at
//   the end. Touches are ignored during a transition, and live touches are
//   cancelled when it starts. A scene change asked for during a transition
//   first finishes the transition.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Node;
class Scene;
class Scheduler;
class TransitionFade;

class Director {
  public:
    /// Length of one frame on the virtual clock.
    static constexpr float VIRTUAL_FRAME_SECONDS = 1.0f / 60.0f;

    static Director* getInstance();
    /// The instance if one exists (for destructors that run late); never creates one.
    static Director* peekInstance();
    /// Releases every scene and service; the next getInstance() starts afresh.
    static void destroyInstance();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- services ------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    /// Not owned; nullptr (the default) draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    /// Whether the host shows frame statistics (off unless asked for).
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    /// Caches (textures, sprite frames) register how to drop what nothing uses.
    void addCachePurger(std::function<void()> purger);
    /// Asks every registered cache to drop its unused entries, then drops the
    /// sprite frames and textures nothing holds any more (a dropped sheet frame
    /// is read again when next asked for by name), and gives the freed pages
    /// back to the system.
    void purgeCachedData();
    /// Lets go of the pictures `root`'s tree draws (Texture::releasePixels),
    /// for a scene built to lie beneath another before it is ever shown; they
    /// come back when it runs. The Director does the same by itself for every
    /// covered scene once a new scene has settled in (see mainLoop()).
    void releaseTexturesOf(Node* root);
    /// Draws the running scene now, outside the frame loop, so that what an
    /// event handler just showed (a loading overlay) is in the back buffer
    /// before long work that follows; nothing moves. No renderer: nothing.
    void renderOnce();

    // --- screen metrics (set by the host, read by the game) -----------------------
    /// The coordinate space the game is laid out in; also resets the visible
    /// rectangle to the whole of it.
    void setDesignResolutionSize(const Size& size);
    const Size& getDesignResolutionSize() const { return designSize_; }
    /// Same as the design resolution size.
    const Size& getWinSize() const { return designSize_; }
    /// The part of the design space that is on screen.
    void setVisibleRect(const Vec2& origin, const Size& size);
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    /// The window's (device screen's) size in pixels.
    void setFrameSize(const Size& size) { frameSize_ = size; }
    const Size& getFrameSize() const { return frameSize_; }
    /// Pixels of the art per design point.
    /// Pixels of a picture per design point. Textures hold the one value that
    /// sprites, labels and render textures size themselves by; this forwards to it.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const;

    // --- scenes --------------------------------------------------------------
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    /// Pops the top scene; popping the last one ends the Director.
    void popScene();
    void replaceScene(Scene* scene);
    /// The scene being shown (a transition while one runs); nullptr before the first frame.
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    /// True while a transition is running or waiting for the next frame.
    bool isInTransition() const;

    // --- the frame loop -----------------------------------------------------------
    /// Ends the loop: on the next frame every scene is exited, cleaned up and
    /// released, and isEnded() becomes true.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }
    /// While stopped, mainLoop does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    /// Seconds per frame the host aims for (real clock only).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// With the virtual clock every frame lasts exactly VIRTUAL_FRAME_SECONDS.
    void setVirtualClock(bool enabled) { virtualClock_ = enabled; }
    bool isVirtualClock() const { return virtualClock_; }
    /// One frame, its length taken from the clock.
    void mainLoop();
    /// One frame of dt seconds.
    void mainLoop(float dt);
    /// Runs `callback` once, right after the next frame has been drawn.
    void runAfterNextFrame(std::function<void()> callback);
    /// Length of the last frame in seconds.
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    /// Only getInstance() can make one.
    struct Key {
        explicit Key() = default;
    };
    explicit Director(Key);

  private:
    friend class TransitionFade;
    void applyPendingScene();
    /// Called by a transition at its end: it hands its place over to `incoming`.
    void transitionFinished(Scene* transition, Scene* incoming);
    void purge();
    /// Once the running scene is in place (no transition): the pictures only
    /// covered scenes draw are let go, the running scene's released ones
    /// decoded again together, and freed pages given back.
    void settleRunningScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;
    Color4F clearColor_ = Color4F::BLACK;
    bool displayStats_ = false;
    std::vector<std::function<void()>> cachePurgers_;

    Size designSize_{1280, 720};
    Size visibleSize_{1280, 720};
    Vec2 visibleOrigin_;
    Size frameSize_{1280, 720};

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    // Counts changes of running_; settleRunningScene() has seen settled_ of them.
    uint64_t sceneChanges_ = 0, settled_ = 0;

    bool endRequested_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool virtualClock_ = false;
    double animationInterval_ = 1.0 / 60.0;
    std::chrono::steady_clock::time_point lastFrame_;
    bool haveLastFrame_ = false;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    std::vector<std::function<void()>> afterFrame_;
};

}  // namespace eng
