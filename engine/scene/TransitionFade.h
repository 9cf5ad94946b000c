#pragma once
// TransitionFade: a scene change through black.
//
// Over the first half of the duration the outgoing scene is shown under a
// black cover that grows opaque; over the second half the incoming scene is
// shown while the cover fades away. Then the incoming scene takes the
// transition's place on the Director's stack. Give it to pushScene or
// replaceScene like any scene.
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* incoming);
    using Node::init;  // the plain init stays callable beside this one
    bool init(float duration, Scene* incoming);
    ~TransitionFade() override;

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    /// Opacity of the black cover now (0 to 255).
    uint8_t getCoverOpacity() const { return coverOpacity_; }
    bool isFinished() const { return finished_; }
    /// Ends the transition at once, as if its time were up.
    void finish();

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    TransitionFade() = default;

  private:
    friend class Director;
    /// Called by the Director as the transition starts, with the scene it covers.
    void start(Scene* outgoing, bool cleanupOutgoing);
    void updateCover();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    bool cleanupOut_ = false;
    bool finished_ = false;
    float duration_ = 0;
    double elapsed_ = 0;
    uint8_t coverOpacity_ = 0;
};

}  // namespace eng
