/*
 * Runs the feed as a chain in which each answer starts the next step: startLoad asks for the feed,
 * the feed names the badge picture, and once that picture is saved the listener is told and the
 * banners are read. A step that fails ends the chain there, so banners stay empty until a badge
 * has been saved. Feed, badge and click requests share one completion that tells them apart by
 * tag; usage events go to another that ignores the answer. The badge button leads through trueCalc
 * to the more-games scene, which reads the banners filled here.
 */
#include "promo/BannerManager.h"

#include <cstdio>

#include "core/AppManager.h"
#include "core/LocalizationManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "promo/BannerScene.h"
#include "promo/FeedJson.h"
#include "promo/NSInappManager.h"
#include "promo/ParentalGate.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

BannerManager* s_sharedMoManager = nullptr;

namespace {

constexpr const char* kTag = "banner";
constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";

// Sends through the game's client; the manager is never destroyed, so the
// completion may call it directly.
void sendRequest(HttpRequest request, void (BannerManager::*completion)(HttpClient*, const HttpResponse*)) {
    // The completion is a member pointer applied to the singleton when the answer arrives, so a
    // request carries no object pointer of its own.
    HttpClient& client = HttpClient::getInstance();
    client.send(std::move(request), [completion](const HttpResponse& response) {
        (BannerManager::getInstance()->*completion)(&HttpClient::getInstance(), &response);
    });
}

}  // namespace

// Creates the manager on first use. make_unique cannot call the protected constructor, but the
// derived struct can. Should init fail, the unique_ptr deletes the object, null is returned and
// the next call tries again.
BannerManager* BannerManager::getInstance() {
    if (!s_sharedMoManager) {
        struct Made : BannerManager {};
        auto manager = std::make_unique<Made>();
        // Never destroyed: completions and the badge button reach it until the process ends.
        if (manager->init()) s_sharedMoManager = manager.release();
    }
    return s_sharedMoManager;
}

bool BannerManager::init() {
    badgeReady = false;
    badgeListener = nullptr;
    return true;
}

// Works in either order: a listener set before the badge is saved is called by onBadgeLoaded, one
// set afterwards is called here.
void BannerManager::addEventListener(const BadgeListener& listener) {
    badgeListener = listener;
    if (badgeReady && badgeListener) {
        BadgeListener call = badgeListener;  // the listener may register again while it runs
        call(nullptr, badgePath, false);
    }
}

std::string BannerManager::basePath() const {
    return "/api/bundles/" + platform + "/" + packageId;
}

void BannerManager::startLoad(const std::string& id) {
    // Must be stored before basePath is read on the next line, since the path is built from this
    // field.
    packageId = id;
    HttpRequest request(HttpRequest::Method::Get, eng::Settings::get("backend") + basePath(), "BundleLoad");
    request.setHeaders({"Content-Language:" + LocalizationManager::getLocalizableLanguageCode()});
    sendRequest(std::move(request), &BannerManager::onHttpRequestCompleted);
}

// Needs badgePath, so call it only after the listener has been told. The click handler holds the
// button as a plain pointer, which works because the button itself owns that handler.
eng::Button* BannerManager::createBadgeButton() {
    eng::Button* button = eng::Button::create(badgePath);
    button->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
    button->setPosition(eng::Vec2(eng::Director::getInstance()->getVisibleSize().width, 0.0f));
    button->setName("badge");
    button->addClickEventListener([button](eng::Ref*) {
        eng::AudioEngine::play2d("click.mp3", false, 1.0f);
        BannerManager* manager = BannerManager::getInstance();
        if (AppManager::getInstance()->isIOS) {
            eng::Node* parent = button->getParent();
            if (!parent) return;
            // The gate becomes a sibling of the button, not its child, so it is laid out in the
            // parent's full-screen coordinates and kGateZ can lift it over the parent's other
            // children.
            eng::Node* gate = NSInappManager::createCalc([manager](eng::Ref* s) { manager->trueCalc(s); },
                                                         [manager](eng::Ref* s) { manager->closeCalc(s); });
            if (gate) parent->addChild(gate, kGateZ);
        } else {
            manager->trueCalc(nullptr);
        }
    });
    return button;
}

// Reached from the gate's right answer on iOS and straight from the tap elsewhere, always with a
// null sender. The scene is pushed, not replaced, so closing it pops back to the one that showed
// the badge.
void BannerManager::trueCalc(eng::Ref*) {
    sendBadgeClick();
    eng::Director::getInstance()->pushScene(eng::TransitionFade::create(0.5f, BannerScene::createScene()));
}

void BannerManager::closeCalc(eng::Ref*) {}

// The analytics flag picks two things together: the JSON content type and the completion that
// ignores the answer. Each suffix starts with a slash, as basePath does, so the pieces join
// without a separator.
void BannerManager::post(const std::string& suffix, const std::string& tag, const std::string& body,
                         bool analytics) {
    HttpRequest request(HttpRequest::Method::Post, eng::Settings::get("backend") + basePath() + suffix, tag);
    if (analytics) request.setHeaders({kJsonHeader});
    request.setBody(body);
    sendRequest(std::move(request),
                analytics ? &BannerManager::onAnalyticsReqCompl : &BannerManager::onHttpRequestCompleted);
}

void BannerManager::sendBadgeClick() {
    post("/click", "BadgeClick", "", false);
}

void BannerManager::sendBannerClick(int id) {
    post("/banner-click/" + std::to_string(id), "BannerClick", "", false);
}

// For level "12" the body is {"event":"LevelPlay","properties":{"level":"12"}}.
void BannerManager::sendEventLevel(const std::string& level) {
    // Our own labels go in as they stand (they hold no quote or backslash).
    post("/event", "EventLevel", R"({"event":"LevelPlay","properties":{"level":")" + level + R"("}})", true);
}

// The number is sent as a JSON string: 4 stars give "star":"4".
void BannerManager::sendEventRateStar(int star) {
    post("/event", "EventRateStar",
         R"({"event":"RateStar","properties":{"star":")" + std::to_string(star) + R"("}})", true);
}

// Tags are checked before the status, so a failed click is dropped without a log line. The error
// text follows the status only when there is one: a plain 404 logs "(status 404)".
void BannerManager::onHttpRequestCompleted(HttpClient*, const HttpResponse* response) {
    if (!response) return;
    const std::string& tag = response->getTag();
    if (tag != "BundleLoad" && tag != "Badge") return;  // click answers carry nothing we read
    if (response->getStatusCode() != 200) {
        ENG_LOGI(kTag, "%s request failed (status %d%s%s); no badge this run", tag.c_str(),
                 response->getStatusCode(), response->getError().empty() ? "" : ", ",
                 response->getError().c_str());
        return;
    }
    if (tag == "BundleLoad")
        onFeedLoaded(response->getBody());
    else
        onBadgeLoaded(response->getBody());
}

void BannerManager::onAnalyticsReqCompl(HttpClient*, const HttpResponse*) {}

void BannerManager::onFeedLoaded(const std::string& body) {
    // A body of exactly 1048576 bytes still passes.
    if (body.size() > kMaxFeedBytes) {
        ENG_LOGW(kTag, "feed of %zu bytes is over the %zu byte cap; ignored", body.size(), kMaxFeedBytes);
        return;
    }
    // A network body is not zero-terminated: parse exactly its bytes.
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        ENG_LOGW(kTag, "feed is not a JSON object; ignored");
        return;
    }
    const rapidjson::Value* badge = feedjson::member(&document, "badge");
    if (!badge || badge->IsNull()) {
        ENG_LOGI(kTag, "feed has no badge");
        return;
    }
    std::string url = feedjson::picture(badge, "image", imageSize);
    // Kept for readBanners, which needs the "banners" list only after the badge download has
    // finished.
    feed = std::move(document);
    sendRequest(HttpRequest(HttpRequest::Method::Get, url, "Badge"), &BannerManager::onHttpRequestCompleted);
}

// If the picture cannot be saved, badgeReady stays false, the listener hears nothing and the
// banners are not read.
void BannerManager::onBadgeLoaded(const std::string& body) {
    std::string path = eng::FileUtils::getInstance().getWritablePath() + "badge.png";
    if (!Banner::savePicture(body, path)) return;
    // Path and flag are set before the listener runs, because it may build the button from
    // badgePath at once. The banners are read after it returns.
    badgePath = path;
    badgeReady = true;
    if (badgeListener) {
        BadgeListener call = badgeListener;  // the listener may register again while it runs
        call(nullptr, badgePath, false);
    }
    readBanners();
}

// Makes one Banner for each list element, even one that is not an object: its fields then read as
// empty or 0. Positions in banners therefore match positions in the feed, and the index names the
// icon file.
void BannerManager::readBanners() {
    const rapidjson::Value* list = feedjson::member(&feed, "banners");
    if (!list || !list->IsArray()) return;
    const bool ios = platform == "ios";
    char name[32];
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value* entry = &(*list)[i];
        auto banner = std::make_unique<Banner>();
        banner->link = feedjson::string(feedjson::member(entry, ios ? "link_ios" : "link_android"));
        banner->id = feedjson::integer(feedjson::member(entry, "id"));
        banner->title = feedjson::string(feedjson::member(entry, "title"));
        banner->subTitle = feedjson::string(feedjson::member(entry, "sub_title"));
        // Element 2 gives "icon-2". Even a ten-digit index needs only 16 bytes with the
        // terminator.
        std::snprintf(name, sizeof name, "icon-%u", static_cast<unsigned>(i));
        banner->loadImage(feedjson::picture(entry, "icon", imageSize), std::string(name) + ".png", true);
        // Only the first banner gets a wide picture; BannerScene::isContentReady waits for the
        // same one.
        if (i == 0) {
            banner->loadImage(feedjson::picture(entry, "side_image", imageSize), "banner-0.png", false);
        }
        // Moving the unique_ptr leaves the Banner at its address, so downloads already started
        // stay valid while the vector grows.
        banners.push_back(std::move(banner));
    }
}

void BannerManager::resetForTesting() {
    // Comes first, so that no completion can reach a banner destroyed on the next line.
    HttpClient::getInstance().cancelAll();
    banners.clear();
    feed = rapidjson::Document();
    imageSize.clear();
    packageId.clear();
    platform.clear();
    badgePath.clear();
    init();
}
