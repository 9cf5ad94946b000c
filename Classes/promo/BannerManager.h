#pragma once
// The banner feed client. At every start it fetches the maker's feed of other
// apps, saves the badge picture and each app's pictures in the writable
// directory, tells the selection scene when the badge is ready, builds the
// badge button that opens the more-games scene, and posts usage events.
//
// Everything in the feed comes from the network and is read defensively: a
// value of the wrong JSON type reads as missing (empty string, id 0), picture
// names are fixed ("badge.png", "icon-%i.png", "banner-%i.png"), bodies over
// a cap and pictures over kMaxPictureSide are dropped, and a failed request
// ends its chain silently. The rest of the game never waits on any of it.
//
// Main thread only; the singleton is never destroyed, so completions may
// capture it (and its banners, which are never removed) directly.
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "promo/Banner.h"

namespace eng {
class Button;
class HttpClient;
class HttpResponse;
class Ref;
}  // namespace eng

class BannerManager {
  public:
    /// Told (null, badge path, false) once the badge picture of this run is saved.
    using BadgeListener = std::function<void(eng::Ref*, const std::string&, bool)>;

    /// Feed bodies beyond this are not parsed.
    static constexpr size_t kMaxFeedBytes = 1u << 20;
    /// Picture bodies beyond this are not decoded.
    static constexpr size_t kMaxPictureBytes = 4u << 20;
    /// Pictures wider or taller than this are not decoded.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr int kGateZ = 9999920;

    static BannerManager* getInstance();
    virtual ~BannerManager() = default;

    /// Badge not ready, listener cleared. Always true.
    virtual bool init();
    /// Replaces the badge listener (an empty one clears it). When the badge is
    /// already saved, a non-empty listener is called at once, inside this call.
    virtual void addEventListener(const BadgeListener& listener);

    /// Stores the package id and sends the feed request. Called once, by the
    /// start-up, after `imageSize` and `platform` are set.
    void startLoad(const std::string& packageId);
    /// "/api/bundles/<platform>/<packageId>", read from the fields now.
    std::string basePath() const;

    /// The badge button, not yet added anywhere: the saved badge picture,
    /// anchored at its lower right corner in the lower right corner of a
    /// full-screen parent. On iOS its tap asks the parental gate first.
    eng::Button* createBadgeButton();
    /// The badge's action: reports the click and opens the more-games scene.
    void trueCalc(eng::Ref* sender);
    /// The gate's close action for the badge: nothing happens.
    void closeCalc(eng::Ref* sender);

    void sendBadgeClick();
    void sendBannerClick(int id);
    /// Posts the "LevelPlay" event; `level` goes into the body as it stands.
    void sendEventLevel(const std::string& level);
    /// Posts the "RateStar" event with 1 to 5 stars.
    void sendEventRateStar(int star);

    /// Completion of "BundleLoad", "Badge", "BadgeClick" and "BannerClick";
    /// a null response counts as a failed request.
    void onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response);
    /// Completion of the usage events: their answers change nothing.
    void onAnalyticsReqCompl(eng::HttpClient* client, const eng::HttpResponse* response);

    /// Back to the state of a fresh process (tests): drops pending requests'
    /// completions, the banners, the feed and the listener.
    void resetForTesting();

    /// "medium" or "large"; "large" picks the feed's large pictures.
    std::string imageSize;
    std::string packageId;
    /// "android" or "ios"; "ios" picks each banner's "link_ios".
    std::string platform;
    /// One per element of the feed's "banners", in order; filled once per run.
    std::vector<std::unique_ptr<Banner>> banners;
    rapidjson::Document feed;
    BadgeListener badgeListener;
    std::string badgePath;
    bool badgeReady = false;

  protected:
    BannerManager() = default;

  private:
    /// Sends `method` to base path + `suffix` with one completion for all the game's requests.
    void post(const std::string& suffix, const std::string& tag, const std::string& body, bool analytics);
    void onFeedLoaded(const std::string& body);
    void onBadgeLoaded(const std::string& body);
    void readBanners();
};

/// The one instance, made by BannerManager::getInstance().
extern BannerManager* s_sharedMoManager;
