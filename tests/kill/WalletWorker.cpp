// A process that spends and earns coins through the game's wallet for as long
// as it lives (the kill test ends it with SIGKILL at a random moment), and the
// check of what it left behind.
//
//   kill_wallet_worker run DIR     buy item k for price(k), then earn(k), k = 0, 1, ...
//   kill_wallet_worker check DIR   exit 0 when the store in DIR is a state the
//                                  run could have been in between two writes
//
// The wallet writes one key per step: a purchase stores the item's flag, then
// the lowered balance; a race's coins store the raised balance. So a kill can
// only leave the store just after one of those writes:
//   k items flagged, balance = B(k)            (before the flag of item k)
//   k+1 items flagged, balance = B(k)          (flag stored, coins not yet taken)
//   k+1 items flagged, balance = B(k) - price  (coins taken, not yet earned)
// where B(k) is the balance after k whole rounds. Coins taken without their
// flag, a flag without a prefix of the earlier ones, or any other balance
// means the wallet lost or reordered a write.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Coins.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

int price(int k) { return 10 + (k * 37) % 90; }
int earn(int k) { return 5 + (k * 53) % 120; }
std::string itemId(int k) { return "kill-item-" + std::to_string(k); }
// Enough to pay for every round: balances stay far from zero.
constexpr int kStartBalance = 1000000;

int run() {
    eng::UserDefault::getInstance().setIntegerForKey(Coins::kCoinsKey, kStartBalance);
    Coins* wallet = Coins::getInstance();
    wallet->currentCoins = kStartBalance;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int k = 0;; ++k) {
        if (!Coins::purchaseItem(itemId(k), price(k))) return 2;
        wallet->addCoins(earn(k));
    }
}

int check() {
    auto& store = eng::UserDefault::getInstance();
    const int balance = store.getIntegerForKey(Coins::kCoinsKey, -1);
    int flagged = 0;
    while (store.getBoolForKey(itemId(flagged), false)) ++flagged;
    // No flag may stand after the first missing one.
    for (int k = flagged + 1; k < flagged + 50; ++k) {
        if (store.getBoolForKey(itemId(k), false)) {
            std::printf("item %d is flagged but item %d is not\n", k, flagged);
            return 1;
        }
    }
    long long whole = kStartBalance;  // B(k)
    for (int k = 0; k + 1 < flagged; ++k) whole += earn(k) - price(k);
    bool fits = false;
    if (flagged == 0) {
        fits = balance == kStartBalance || balance == -1;  // killed before or at the first write
    } else {
        const int k = flagged - 1;
        const long long before = whole;             // flag of item k stored, coins not yet taken
        const long long paid = whole - price(k);    // coins taken, not yet earned
        const long long earned = paid + earn(k);    // the round complete
        fits = balance == before || balance == paid || balance == earned;
    }
    std::printf("%d items flagged, balance %d: %s\n", flagged, balance, fits ? "consistent" : "INCONSISTENT");
    return fits ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s run|check DIR\n", argv[0]);
        return 64;
    }
    eng::Log::setLevel(eng::LogLevel::Warning);
    eng::FileUtils::getInstance().setWritablePath(argv[2]);
    const std::string mode = argv[1];
    if (mode == "run") return run();
    if (mode == "check") return check();
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 64;
}
