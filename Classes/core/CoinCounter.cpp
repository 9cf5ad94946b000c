#include "core/CoinCounter.h"

#include <algorithm>

#include "core/Coins.h"
#include "engine/base/Geometry.h"
#include "engine/text/Label.h"

using eng::Label;

Label* CoinCounter::createLabel(const eng::Size& pill, const std::string& font, const std::string& text) {
    const float room = (kDigitsRight - kDigitsLeft) * pill.width;
    // The largest size whose height suits the pill, then smaller until the
    // widest run of digits of each length fits at its own scale.
    float size = 0.62f * pill.height;
    Label* label = Label::createWithSystemFont("0", font, size);
    float widest = 0.0f;
    for (int n = 1; n <= kLongestFitting; ++n) {
        label->setString(std::string(static_cast<size_t>(n), '0'));
        widest = std::max(widest, label->getContentSize().width * Coins::labelScaleForLength(n));
    }
    if (widest > room) label->setFontSize(size * room / widest);

    label->setString(text);
    label->setTextColor(eng::Color4B::WHITE);
    label->enableShadow(eng::Color4B::BLACK, eng::Size(2, -2));
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(0.5f * (kDigitsLeft + kDigitsRight) * pill.width, 0.52f * pill.height);
    label->setScale(Coins::labelScale());
    return label;
}
