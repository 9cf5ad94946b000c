/*
 * Holds the coin balance in memory and writes it through to the key-value store at each change. A
 * paid purchase checks the balance, stores the item's flag and then goes through minusCoins(),
 * which clamps, saves and notifies. The delegate may be null, and it hears of a new balance only
 * after the store has been flushed.
 */
#include "core/Coins.h"

#include <cstdint>
#include <cstdio>

#include "core/CoinsDelegate.h"
#include "engine/platform/UserDefault.h"

using eng::UserDefault;

Coins* Coins::getInstance() {
    static Coins wallet;  // created on first use, lives until the process ends
    return &wallet;
}

// Without a stored balance the wallet starts at 100 coins; that value is not written until the
// first change.
Coins::Coins() { currentCoins = UserDefault::getInstance().getIntegerForKey(kCoinsKey, kStartingCoins); }

void Coins::saveCurrentCoins() {
    UserDefault::getInstance().setIntegerForKey(kCoinsKey, currentCoins);
    UserDefault::getInstance().flush();
}

namespace {
// The balance never wraps around: a sum beyond the int range stops at its edge.
int clampedSum(int balance, int64_t change) {
    // Added in 64 bits, where two int-sized values cannot overflow: 2147483600 + 100 stops at
    // 2147483647.
    int64_t v = static_cast<int64_t>(balance) + change;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}
}  // namespace

void Coins::addCoins(int amount) {
    currentCoins = clampedSum(currentCoins, amount);
    saveCurrentCoins();
    if (delegate) delegate->onCoinsChange(false, 0.0f);
}

void Coins::minusCoins(int amount) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
    // bits.
    currentCoins = clampedSum(currentCoins, -static_cast<int64_t>(amount));
    saveCurrentCoins();
    if (delegate) delegate->onCoinsChange(false, 0.0f);
}

bool Coins::isItemPurchased(const std::string& id) { return UserDefault::getInstance().getBoolForKey(id.c_str(), false); }

bool Coins::purchaseItem(const std::string& id, int price) {
    Coins* wallet = getInstance();
    // Computed in 64 bits: a balance near the int limits must not wrap into a "yes".
    if (static_cast<int64_t>(wallet->currentCoins) - price < 0) {
        if (wallet->delegate) wallet->delegate->onNotEnoughCoins();
        return false;
    }
    // The flag is flushed before the coins are taken, so a process killed in between leaves the
    // player with the item and not with a loss.
    UserDefault::getInstance().setBoolForKey(id.c_str(), true);
    UserDefault::getInstance().flush();
    wallet->minusCoins(price);
    // The delegate is read again because onCoinsChange() has just run and may have cleared it.
    if (wallet->delegate) wallet->delegate->onItemPurchased(id);
    return true;
}

bool Coins::purchaseItem(const std::string& id) {
    UserDefault::getInstance().setBoolForKey(id.c_str(), true);
    UserDefault::getInstance().flush();
    return true;
}

float Coins::labelScaleForLength(size_t characters) {
    if (characters <= 5) return 1.0f;
    switch (characters) {
        case 6: return 0.9f;
        case 7: return 0.8f;
        case 8: return 0.75f;  // between seven digits (0.8) and nine (0.7)
        case 9: return 0.7f;
        default: return 0.5f;
    }
}

float Coins::labelScale() {
    char text[16];
    // The length includes a minus sign: 123456 and -12345 both count six characters and give 0.9.
    // The longest int takes 11, so the buffer suffices.
    int n = snprintf(text, sizeof text, "%i", getInstance()->currentCoins);
    return labelScaleForLength(n > 0 ? static_cast<size_t>(n) : 1);
}
