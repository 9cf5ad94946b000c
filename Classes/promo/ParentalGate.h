#pragma once
// The parental gate's layer: dimmed screen, a panel asking "a + b = ?" in a
// localized picture, and three answer buttons in shuffled order. Only the
// right answer runs the caller's action; a wrong one shakes its button.
#include <array>

#include "engine/scene/LayerColor.h"
#include "promo/NSInappManager.h"

namespace eng {
class Button;
class Sprite;
}  // namespace eng

class ParentalGate : public eng::LayerColor {
  public:
    /// Font of every number on the gate.
    static constexpr const char* gateFontFile = "Franks.ttf";

    bool init(const NSInappManager::Action& onRight, const NSInappManager::Action& onClose);
    const char* getClassName() const override { return "ParentalGate"; }

    /// The options [s, s - 3, s + 3] shuffled with the platform's rand(), as
    /// the gate orders its buttons.
    static std::array<int, 3> shuffledOptions(int sum);

    int a = 0;
    int b = 0;
    /// What answer buttons 0, 1, 2 show.
    std::array<int, 3> options{};
    eng::Sprite* panel = nullptr;
    eng::Button* closeButton = nullptr;
    std::array<eng::Button*, 3> answerButtons{};

  private:
    void answerRight();
    void answerWrong(eng::Button* button);
    void close();
    /// Hides the gate and takes it off its parent; it lives to the end of the frame.
    void dismiss();

    NSInappManager::Action onRight_;
    NSInappManager::Action onClose_;
};
