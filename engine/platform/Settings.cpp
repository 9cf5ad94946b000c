/*
 * Keeps named string settings in one process-wide map that starts as a copy of the built-in table
 * and is read and changed only under its mutex.
 */
#include "engine/platform/Settings.h"

#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace eng {

namespace {

const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> d{
        {"backend", "https://api.dashvale-games.example"},
        {"packageId", "com.dashvale.torquella"},
        {"productKey", "torquella-android"},
        {"storeLink.android.torquella-android", "market://details?id=com.dashvale.torquella"},
    };
    return d;
}

// Read from the HTTP worker as well as the main thread.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::string> values = defaults();
};

Registry& registry() {
    // Built on the first call; C++ makes that construction thread-safe, so threads arriving
    // together still share one map.
    static Registry r;
    return r;
}

}  // namespace

std::string Settings::get(const std::string& name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.values.find(name);
    if (it == r.values.end()) {
        ENG_LOGW("Settings", "no setting named '%s'", name.c_str());
        return {};
    }
    // The copy is made while the lock is held, so a later set cannot change the caller's string.
    return it->second;
}

void Settings::set(const std::string& name, const std::string& value) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.values[name] = value;
}

void Settings::restoreDefaults() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Replaces the whole map, so names added through set vanish too.
    r.values = defaults();
}

}  // namespace eng
