/*
 * Downloads a banner's icon and side picture, checks them and stores them as files. loadImage
 * notes where a picture belongs and sends the request; the request's tag tells
 * onHttpRequestCompleted which of the two came back. The path and ready flag are set only once
 * savePicture has accepted and written the file.
 */
#include "promo/Banner.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "promo/BannerManager.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {
constexpr const char* kTag = "banner";
}  // namespace

void Banner::loadImage(const std::string& url, const std::string& fileName, bool isIcon) {
    if (isIcon) {
        // Stored before sending, because the completion handler takes the file name from here.
        iconUrl = url;
        iconFile = fileName;
    } else {
        sideImageUrl = url;
        sideImageFile = fileName;
    }
    // Banners live as long as the manager, which is never destroyed.
    HttpClient::getInstance().send(HttpRequest(HttpRequest::Method::Get, url, isIcon ? "Icon" : "Banner"),
                                   [this](const HttpResponse& response) {
                                       onHttpRequestCompleted(&HttpClient::getInstance(), &response);
                                   });
}

void Banner::onHttpRequestCompleted(HttpClient*, const HttpResponse* response) {
    // A failed download changes nothing: the paths and ready flags keep their earlier values.
    if (!response || response->getStatusCode() != 200) return;
    const bool icon = response->getTag() == "Icon";
    const std::string path =
        eng::FileUtils::getInstance().getWritablePath() + (icon ? iconFile : sideImageFile);
    if (!savePicture(response->getBody(), path)) return;
    if (icon) {
        iconPath = path;
        iconReady = true;
    } else {
        sideImagePath = path;
        sideImageReady = true;
    }
}

// Runs its checks from cheap to costly: byte count, size probe, then full decoding. A picture
// exactly at a limit passes.
bool Banner::savePicture(const std::string& body, const std::string& path) {
    if (body.size() > BannerManager::kMaxPictureBytes) {
        ENG_LOGW(kTag, "picture for %s is %zu bytes, over the cap; dropped", path.c_str(), body.size());
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    int width = 0, height = 0;
    if (!eng::Image::probeSize(bytes, body.size(), &width, &height)) {
        ENG_LOGW(kTag, "download for %s is not a picture; dropped", path.c_str());
        return false;
    }
    // Tested before decoding, since a small compressed file can unpack into a very large bitmap.
    if (width > BannerManager::kMaxPictureSide || height > BannerManager::kMaxPictureSide) {
        ENG_LOGW(kTag, "picture for %s is %dx%d, over %d px a side; dropped", path.c_str(), width, height,
                 BannerManager::kMaxPictureSide);
        return false;
    }
    eng::Image image;
    // Decoding comes first, so data that cannot be decoded is not written to disk.
    if (!image.initWithData(bytes, body.size(), path) || !image.saveToFile(path)) return false;
    // A picture of an earlier run (or test) under the same name must not be shown from the cache.
    eng::TextureCache::getInstance().removeTextureForKey(path);
    return true;
}
