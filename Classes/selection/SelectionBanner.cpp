/*
 * Ignores both listener calls, returns a null badge button that callers must check for, and logs
 * the level label.
 */
#include "selection/SelectionBanner.h"

#include "engine/base/Log.h"

namespace selection_banner {

void addBadgeListener(const BadgeListener&) {}
void clearBadgeListener() {}
eng::Button* createBadgeButton() {
    return nullptr;
}
void sendEventLevel(const std::string& label) {
    ENG_LOGI("selection", "usage event LevelPlay '%s'", label.c_str());
}

}  // namespace selection_banner
