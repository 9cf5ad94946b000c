#pragma once
// Event: what a dispatcher hands to listeners. Subclasses carry the payload.
namespace eng {

class Node;

class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    /// No listener after the current one receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// Node of the scene-graph listener being called; nullptr for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace eng
