#pragma once
// What a coin scene hears from the wallet. Every operation does nothing by
// default; a scene overrides the ones it shows.
#include <string>

class CoinsDelegate {
public:
    /// The balance changed. The wallet always passes (false, 0): no animation, no delay.
    virtual void onCoinsChange(bool animated, float delay) {
        (void)animated;
        (void)delay;
    }
    /// An item was bought with coins.
    virtual void onItemPurchased(std::string id) { (void)id; }
    /// A purchase was refused because the balance was too small.
    virtual void onNotEnoughCoins() {}

protected:
    // Not deleted through this interface: the wallet never owns its delegate.
    ~CoinsDelegate() = default;
};
