#include "promo/BannerManager.h"

#include "core/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"

BannerManager* BannerManager::getInstance() {
    static BannerManager* instance = [] {
        static BannerManager manager;
        return manager.init() ? &manager : nullptr;
    }();
    return instance;
}

bool BannerManager::init() { return true; }

std::string BannerManager::basePath() const { return "/api/bundles/" + platform + "/" + packageId; }

void BannerManager::startLoad(const std::string& id) {
    packageId = id;
    eng::HttpRequest request(eng::HttpRequest::Method::Get, eng::Settings::get("backend") + basePath(), "BundleLoad");
    request.setHeaders({"Content-Language:" + LocalizationManager::getLocalizableLanguageCode()});
    eng::HttpClient::getInstance().send(std::move(request), [](const eng::HttpResponse& response) {
        // The feed itself is read by the banner code; a failed request is dropped.
        ENG_LOGD("banner", "feed answered %d", response.getStatusCode());
    });
}
