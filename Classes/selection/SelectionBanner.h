#pragma once
// The selection scene's calls into the banner feed client, in one place: the
// badge-ready listener, the badge button and the hero usage event.
//
// Stand-in: the feed client's listener, badge button and usage events have not
// reached this branch yet, so these keep the call sites ready and do nothing
// (no listener is kept, no badge is made, the event is only logged). Each body
// becomes the one BannerManager call named beside it.
#include <functional>
#include <string>

namespace eng {
class Button;
class Ref;
}  // namespace eng

namespace selection_banner {

using BadgeListener = std::function<void(eng::Ref*, const std::string&, bool)>;

/// BannerManager::getInstance()->addEventListener(listener).
void addBadgeListener(const BadgeListener& listener);
/// BannerManager::getInstance()->addEventListener(an empty listener).
void clearBadgeListener();
/// BannerManager::getInstance()->createBadgeButton(); null while there is none.
eng::Button* createBadgeButton();
/// BannerManager::getInstance()->sendEventLevel(label).
void sendEventLevel(const std::string& label);

}  // namespace selection_banner
