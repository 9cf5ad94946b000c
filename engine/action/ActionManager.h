#pragma once
// ActionManager: runs every action of every node, one step per frame.
// The Director calls update(dt) once per frame. Actions are retained while
// they run; a target's actions can be paused (while the node is off screen)
// and resumed. Steps run in the order actions were added for a target; an
// action started or stopped during a step takes effect safely.
#include <cstddef>
#include <memory>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (calls startWithTarget) and retains it.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    /// Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Steps every running action by dt seconds and removes the finished ones.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
