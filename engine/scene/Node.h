#pragma once
// Node: the element of the scene graph.
//
// A node has a position in its parent's space, an anchor point (a fraction of
// its content size that sits on the position and about which it scales and
// rotates), scale x/y, a rotation in degrees (clockwise positive), a local
// z-order, visibility, opacity and colour. Children are kept sorted by z-order;
// children with the same z-order are drawn in the order they were added
// (or last reordered). Opacity and colour cascade to children when enabled.
//
// Lifecycle: onEnter() when the node becomes part of the running scene,
// onExit() when it leaves it; cleanup() stops its actions and schedules.
// A parent retains its children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace eng {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class Scene;
class Texture;
class Touch;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;
    /// Nodes made and not yet freed in the process (a leak check between scenes).
    static long getLiveCount();

    /// Class name shown in scene dumps. By default it is the object's own C++
    /// class without its namespace ("Sprite", "Layer", and for a game layer
    /// such as `class CarSelect : public eng::Layer` simply "CarSelect"), so a
    /// new scene, layer or popup dumps under its own name with nothing to add.
    /// Override it only to show another name (a helper class standing in for
    /// a public one); the returned text must outlive the node.
    virtual const char* getClassName() const;
    /// Adds what a scene dump shows beyond the common fields (a sprite's
    /// "frame", a label's "text"); the base adds nothing.
    virtual void describe(ValueMap& out) const;
    /// Appends the textures this node and everything beneath it draw from;
    /// the Director lets those of covered scenes go (Texture::releasePixels).
    void collectTextures(std::vector<Texture*>& out) const;
    /// This node's own textures for collectTextures(); the base has none.
    virtual void appendOwnTextures(std::vector<Texture*>& out) const;

    // --- hierarchy ---------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// First child with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    /// First child with the name, or nullptr.
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (sorted by z-order, ties in arrival order).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Removes this node from its parent, stopping its actions and schedules.
    void removeFromParent();
    /// Removes this node from its parent; with cleanup false its actions keep
    /// running when it is added elsewhere.
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Gives a child a new z-order; it becomes the last among its equals.
    virtual void reorderChild(Node* child, int localZOrder);
    /// The scene this node is in, or nullptr when it is not in one.
    Scene* getScene() const;

    // --- identity ----------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    /// Also reorders this node among its parent's children.
    void setLocalZOrder(int z);
    /// Arrival stamp used to break z-order ties.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    /// Not 0: the node and its subtree are drawn after the rest of the frame,
    /// ordered by this value across the whole scene (see GlobalZOrderQueue).
    float getGlobalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }

    // --- geometry ----------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    /// Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& fraction);

    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    /// The anchor in points: anchor * content size.
    Vec2 getAnchorPointInPoints() const;
    /// When set (scenes and layers) the node is placed by its bottom-left
    /// corner whatever its anchor; rotation and scale still use the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);

    /// getScale() is scaleX (meaningful when both are equal).
    float getScale() const { return scaleX_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);

    /// Degrees, clockwise positive.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);

    /// Bounding box of the content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    /// Maps this node's space to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- opacity and colour --------------------------------------------------
    uint8_t getOpacity() const { return realOpacity_; }
    /// Opacity after cascading: own opacity times the parent's displayed one.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(uint8_t opacity);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& color);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled);
    /// Recomputes displayed values from the parent's and passes them down.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- lifecycle ---------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops every action and schedule of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- scheduling --------------------------------------------------------
    /// update(dt) is called once per frame while the node is running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls `callback` every `interval` seconds (0: every frame) under `key`.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses and resumes this node's actions, schedules and event listeners.
    virtual void pause();
    virtual void resume();

    // --- actions -----------------------------------------------------------
    /// Runs the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing -----------------------------------------------------------
    /// Draws this node and its children: children below z 0 first, then this
    /// node's own draw(), then the rest. `parentTransform` maps the parent's
    /// space to the framebuffer's.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node's own content; `transform` maps its space to the framebuffer's.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // --- user data ---------------------------------------------------------
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_; }
    /// Retained while set.
    void setUserObject(Ref* object);

    // --- services ------------------------------------------------------------
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

  protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Node();
    /// Keeps children sorted; called lazily before children are drawn or listed.
    void sortAllChildren() const;
    void setDirtyTransform();

    // Children (drawing order after sortAllChildren()).
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    Node* parent_ = nullptr;

    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0.0f;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool updateScheduled_ = false;

    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
};

}  // namespace eng
