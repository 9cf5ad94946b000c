#pragma once
// EventListener: the base of every listener a dispatcher calls.
//
// A listener is registered either with a node (scene-graph priority: the node
// drawn on top hears first, and only while the node is running) or with a
// fixed priority. The dispatcher retains registered listeners.
#include "engine/base/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return type_; }
    /// A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    /// The node of a scene-graph listener; nullptr for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isPaused() const { return paused_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace eng
