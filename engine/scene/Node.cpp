/*
 * Keeps a tree of retained children and passes state through it. Geometry and z-order changes mark
 * flags, and the transform or child order is rebuilt when something reads it; displayed opacity
 * and colour are instead computed at once and handed down. Adding to a running parent enters the
 * child immediately, while removal exits it, optionally cleans it up, then detaches and releases
 * it. Actions and schedules started while running_ is false are registered paused, and onEnter()
 * resumes them. Drawing walks the sorted children and composes transforms from parent to child.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ENG_HAS_CXXABI 1
#endif

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GlobalZOrderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
constexpr const char* kTag = "node";
// Arrival stamps are global so a reordered child always sorts after every
// child that arrived before the reorder, whatever its parent.
uint64_t g_nextArrival = 1;

// "eng::Sprite" -> "Sprite", "(anonymous namespace)::Probe" -> "Probe": the
// last name of a demangled type, ignoring "::" inside template arguments.
std::string unqualified(const std::string& name) {
    // depth counts open angle brackets and parentheses, so only a "::" outside them moves start:
    // in "eng::Box<a::B>" start ends at 5 and the result is "Box<a::B>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string readableTypeName(const std::type_info& type) {
#ifdef ENG_HAS_CXXABI
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the free deleter. If it fails, the raw type
    // name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) return unqualified(demangled.get());
#endif
    return unqualified(type.name());
}

bool drawsBefore(const Node* a, const Node* b) {
    // std::sort isn't stable, so equal z-orders need the arrival stamp to keep their order. With z
    // 0 and stamps 4 and 7, the child stamped 4 draws first.
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

namespace {
long liveNodes = 0;  // nodes are made and freed on the main thread only
}  // namespace

Node::Node() { ++liveNodes; }

long Node::getLiveCount() { return liveNodes; }

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    --liveNodes;
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, so its parent pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    // Entries registered for this node must go before its pointer dangles. peekInstance() may
    // yield null, in which case there is nothing to unregister from.
    if (Director* director = Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListenersForTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
    }
}

const char* Node::getClassName() const {
    // One demangling per class for the life of the process; dumps ask per node.
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::string> names;
    // typeid on a polymorphic object yields its dynamic class, so subclasses get their own entry.
    // Map elements keep their address across rehashes and are not erased here, so the returned
    // pointer stays valid after the lock is dropped.
    const std::type_info& type = typeid(*this);
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, readableTypeName(type)).first;
    return it->second.c_str();
}

void Node::describe(ValueMap&) const {}

void Node::collectTextures(std::vector<Texture*>& out) const {
    // Own textures come before those of the children. Nothing here filters duplicates, so a
    // texture shared by two nodes can appear twice.
    appendOwnTextures(out);
    for (const Node* child : children_) child->collectTextures(out);
}

void Node::appendOwnTextures(std::vector<Texture*>&) const {}

// --- hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) {
    // The short forms pass on the child's current z-order and tag and end in the overload taking a
    // tag, so an override of that one sees these adds too.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        ENG_LOGE(kTag, "addChild(nullptr) ignored");
        return;
    }
    if (child->parent_) {
        ENG_LOGE(kTag, "child already has a parent; remove it from there first");
        return;
    }
    if (child == this) {
        ENG_LOGE(kTag, "a node cannot be its own child");
        return;
    }
    // This is the parent's reference, given back by removeChild(), removeAllChildrenWithCleanup()
    // or the destructor.
    child->retain();
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    child->parent_ = this;
    child->setDirtyTransform();
    children_.push_back(child);
    childrenDirty_ = true;
    // The child still has the displayed values it had on its own, so a cascading parent recomputes
    // them before the child can be drawn.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // A parent that is already running has no onEnter() ahead to pass down, so the child is
    // entered here, once it is linked and its displayed values are set.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

Node* Node::getChildByTag(int tag) const {
    // getChildren() sorts first, so when several children share a tag the one drawn earliest wins.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Sorting happens on read, which is why the list is mutable. The reference is to the live
    // vector, so adding or removing children while iterating over it invalidates the iteration.
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), drawsBefore);
    childrenDirty_ = false;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) {
        // The exit calls run while the child is still linked, so its handlers can reach the parent
        // and the scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit call-ins may have changed the children; look the child up again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->setDirtyTransform();
    // Without the parent's factor the child falls back to its own opacity, and likewise to its own
    // colour below.
    if (cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
    // This comes last because it may free the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        ENG_LOGD(kTag, "removeChildByTag(%d): no such child", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Swapping the list out leaves children_ empty when the callbacks start: a handler that
    // removes its own node finds nothing to erase, and one that adds a node puts it in the new
    // list, which this loop doesn't touch.
    children.swap(children_);
    childrenDirty_ = false;
    for (Node* child : children) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->setDirtyTransform();
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    // Only a child of this node is accepted. It gets a new stamp even when z is unchanged, and the
    // sort waits for the next read or draw.
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Without a parent there are no siblings to order against; addChild(child) later picks up the
    // stored value.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The topmost ancestor counts only if it is a Scene, so a detached subtree gives nullptr.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- geometry --------------------------------------------------------------

void Node::setDirtyTransform() {
    // Descendants need no mark: a node caches just the transform to its parent, and world
    // transforms are composed on demand.
    transformDirty_ = true;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setNormalizedPosition(const Vec2& fraction) {
    // Converted to points once, so a later resize or change of parent doesn't move the node. In a
    // 200 x 100 parent, (0.5, 0.25) becomes (100, 25); without a parent the result is (0, 0).
    Size s = parent_ ? parent_->contentSize_ : Size::ZERO;
    setPosition(Vec2(fraction.x * s.width, fraction.y * s.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    // Goes through the virtual per-axis setters, so overrides of those see uniform scaling too.
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // p' = position + R(-rotation) * S * (p - anchor), where R turns
    // counter-clockwise, so a positive rotation turns clockwise on screen.
    // Ignoring the anchor for position puts the unrotated bottom-left corner
    // on the position: the anchor then lands on position + anchor.
    const Vec2 anchor = getAnchorPointInPoints();
    // With size 100 x 50, anchor (0.5, 0.5) and position (10, 20), ignoring the anchor gives
    // origin (60, 45). At scale 1 without rotation, tx = 60 - 50 = 10 and ty = 45 - 25 = 20, the
    // position itself. At scale 2, tx = 60 - 100 = -40, since the node grows about its centre.
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    float radians = -degreesToRadians(rotation_);
    float cs = 1.0f, sn = 0.0f;
    // An unrotated node skips the trigonometry and keeps cosine 1 and sine 0 exact.
    if (rotation_ != 0.0f) {
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform& t = transform_;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The point is measured from the bottom-left corner, then shifted: with the anchor at (50,
    // 25), local (60, 25) becomes (10, 0). convertToWorldSpaceAR() adds the same offset before
    // mapping.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// --- opacity and colour ------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // A parent that doesn't cascade counts as fully opaque, the same as having no parent.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is formed in int and the division truncates: 128 under a parent at 128 gives
    // 16384 / 255 = 64. A parent value of 255 leaves the node's own opacity unchanged.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Channels multiply separately, so a white parent is neutral and a black one turns the result
    // black.
    displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255);
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // The flag doesn't affect this node's own displayed value; the children either take it in or
    // return to the neutral 255.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- lifecycle -------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a node added by a handler is entered by addChild() itself.
    // The running_ test in the loop then keeps a copied child from entering twice.
    running_ = true;
    resume();
    // A copy: an entering child may add or remove its siblings.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // A separate pass after onEnter(), in the order addChild() uses, so the subtree has already
    // been entered when these handlers run.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The node is paused and marked as not running before its children exit, so a child added by
    // one of their handlers is not entered.
    pause();
    running_ = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Unlike pause(), this drops actions and schedules for good. It does not unregister event
    // listeners.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

// --- scheduling ------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Registered paused while the node isn't running; resume() in onEnter() starts it. schedule(),
    // scheduleOnce() and runAction() follow the same rule.
    getScheduler()->scheduleUpdate(this, priority, !running_);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // The key and this node together identify the callback, which is why unschedule() passes both.
    getScheduler()->schedule(std::move(callback), this, interval, Scheduler::REPEAT_FOREVER, 0.0f, !running_,
                             key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat count 0 leave a single call after the delay.
    getScheduler()->schedule(std::move(callback), this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
    // The per-frame update goes with the other callbacks, so its flag is cleared too.
    updateScheduled_ = false;
}

void Node::pause() {
    // Covers this node alone; children are paused as onExit() recurses into them.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_LOGE(kTag, "runAction(nullptr) ignored");
        return nullptr;
    }
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    // A node with a global z-order offers itself to the queue along with the parent transform
    // needed to draw it later. When defer() returns true, the whole subtree is left out of this
    // pass; when it returns false, drawing goes on here.
    if (globalZOrder_ != 0.0f && GlobalZOrderQueue::getInstance().defer(this, parentTransform)) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The first loop stops at the first child with z 0 or more, so the order must be current. With
    // children at -1, 0 and 3, the first is drawn, then this node, then the other two.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- user data and services --------------------------------------------------

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when it is set again while this node holds its last
    // reference.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

Scheduler* Node::getScheduler() const {
    // Fetched from the Director on each call, so nodes store no service pointers.
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace eng
