#pragma once
// The banner feed client: fetches the maker's feed of other apps at start-up.
#include <string>

class BannerManager {
public:
    static BannerManager* getInstance();
    virtual bool init();
    virtual ~BannerManager() = default;

    /// Stores the package id and sends the feed request.
    void startLoad(const std::string& packageId);
    /// The feed's base path: "/api/bundles/<platform>/<packageId>".
    std::string basePath() const;

    /// "medium" or "large": which picture urls of the feed to use.
    std::string imageSize;
    std::string packageId;
    /// "android" or "ios".
    std::string platform;

protected:
    BannerManager() = default;
};
