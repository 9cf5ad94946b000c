#pragma once
// The parental gate's owner: builds the gate (a sum of two numbers with three
// answers) that stands between a young player and a grown-up action, and
// holds the touch handlers that keep touches from reaching what lies under it.
#include <functional>

namespace eng {
class Event;
class Ref;
class Touch;
}  // namespace eng

class ParentalGate;

class NSInappManager {
  public:
    using Action = std::function<void(eng::Ref*)>;

    static NSInappManager* getInstance();

    /// A new full-screen gate, not yet added anywhere. `onRight` runs when the
    /// sum is answered right, `onClose` when the gate is closed; either way the
    /// gate then removes itself. Both must be non-empty.
    static ParentalGate* createCalc(const Action& onRight, const Action& onClose);

    /// Claims every touch no button of the gate took.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  private:
    NSInappManager() = default;
};
