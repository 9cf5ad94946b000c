#pragma once
// The number on the coin counter's purple pill ("inapp/coins-icon-bg.png"),
// built the same way in every scene that shows the balance. The coin covers
// the pill's left third, so the digits get the rest: their font size is chosen
// so that every balance up to eight digits, at the wallet's scale for its
// length (Coins::labelScaleForLength), stays between the coin and the pill's
// rounded right end.
#include <string>

namespace eng {
class Label;
struct Size;
}  // namespace eng

class CoinCounter {
  public:
    /// A white, shadowed label placed on a pill of the given size, showing
    /// `text` at the wallet's scale for the current balance; the caller adds
    /// it to the pill with the z-order its scene needs.
    static eng::Label* createLabel(const eng::Size& pill, const std::string& font, const std::string& text);

    /// Where the digits may go, as fractions of the pill's width.
    static constexpr float kDigitsLeft = 0.34f;
    static constexpr float kDigitsRight = 0.92f;
    /// The longest balance that must fit at its scale.
    static constexpr int kLongestFitting = 8;
};
