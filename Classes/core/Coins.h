#pragma once
// The coin wallet: the balance and the purchase flags, kept in the key-value
// store and saved at every change, so a killed process loses nothing.
#include <string>

class CoinsDelegate;

class Coins {
public:
    static Coins* getInstance();

    int getCurrentCoins() const { return currentCoins; }
    /// Adds to the balance, saves it and tells the delegate.
    void addCoins(int amount);
    /// Takes from the balance, saves it and tells the delegate.
    void minusCoins(int amount);
    /// Writes the balance under "coins" and flushes the store.
    void saveCurrentCoins();

    static bool isItemPurchased(const std::string& id);
    /// Buys an item: false (and onNotEnoughCoins) when the balance would go
    /// below zero; otherwise the flag is stored, the coins are taken, and the
    /// delegate hears the balance change and then the purchase.
    static bool purchaseItem(const std::string& id, int price);
    /// Gives an item without coins; tells nobody.
    static bool purchaseItem(const std::string& id);
    /// Scale of a coin counter showing the current balance: smaller as it grows longer.
    static float labelScale();
    /// The scale for a balance of the given number of digits (signs count as characters).
    static float labelScaleForLength(size_t characters);

    /// The scene to tell; not owned. A scene clears it before it is destroyed.
    CoinsDelegate* delegate = nullptr;
    int currentCoins = 0;

    /// Store key of the balance and its first-launch value.
    static constexpr const char* kCoinsKey = "coins";
    static constexpr int kStartingCoins = 100;

private:
    Coins();
};
