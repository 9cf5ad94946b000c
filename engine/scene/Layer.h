#pragma once
// Layer: a full-screen node (the visible size, placed by its bottom-left
// corner) that game screens derive from. It can hear the keyboard through the
// virtual onKeyPressed / onKeyReleased once setKeyboardEnabled(true) is called.
#include "engine/base/Ref.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/KeyCode.h"
#include "engine/scene/Node.h"

namespace eng {

class Event;

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    /// Registers (or removes) a keyboard listener with this layer's scene-graph priority.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    Layer() = default;

  private:
    RefPtr<EventListenerKeyboard> keyboardListener_;
};

}  // namespace eng
