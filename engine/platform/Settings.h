#pragma once
// Settings: the build's named string settings, each with a default that the
// host's command line may override:
//   "backend"     base URL of the banner feed's backend (--backend)
//   "packageId"   the application's identifier, sent to the banner feed
//   "productKey"  the rating prompt's product key (icon and store link)
//   "storeLink.<platform>.<productKey>"   the store page the rating prompt opens
//
// Depends on: engine/base (Log).
#include <string>

namespace eng {

class Settings {
public:
    /// The value of a setting; "" with a log line for a name nobody defined.
    static std::string get(const std::string& name);
    /// Overrides a setting (or defines a new one) for the rest of the run.
    static void set(const std::string& name, const std::string& value);
    /// Back to the built-in defaults (tests).
    static void restoreDefaults();
};

}  // namespace eng
