// libFuzzer target for the banner feed as the game reads it: the bytes are the
// body of a "BundleLoad" answer handed to BannerManager's completion, as the
// HTTP client would hand it over. When the feed names a badge, its picture and
// the first apps' pictures are answered with a small PNG, so the banners are
// read and saved too. The client is shut down first: nothing goes to the
// network and no worker thread runs.
//
// Whatever the feed says, the manager keeps one banner per element of an
// array "banners", and the only files it writes are its fixed picture names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/render/Image.h"
#include "promo/Banner.h"
#include "promo/BannerManager.h"
#include "promo/FeedJson.h"

namespace {

using eng::HttpRequest;
using eng::HttpResponse;

struct Setup {
    std::string folder;
    std::string picture;  // a 6x4 PNG
};

Setup makeSetup() {
    eng::Log::setLevel(eng::LogLevel::None);
    eng::HttpClient::getInstance().shutdown();
    char pattern[] = "/tmp/fuzz-feed-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    Setup setup{std::string(dir) + "/", {}};
    eng::FileUtils::getInstance().setWritablePath(setup.folder);
    std::vector<uint8_t> pixels(6 * 4 * 4, 180);
    eng::Image image;
    image.initWithRGBA(6, 4, pixels.data());
    std::vector<uint8_t> png = image.encodePNG();
    setup.picture.assign(png.begin(), png.end());
    return setup;
}

HttpResponse answer(const std::string& tag, const std::string& body) {
    return HttpResponse(HttpRequest(HttpRequest::Method::Get, "http://127.0.0.1:9/", tag), 200, body, "");
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setup setup = makeSetup();
    static const std::regex allowed(R"((badge|banner-0|icon-[0-9]+)\.png)");

    for (const auto& entry : std::filesystem::directory_iterator(setup.folder))
        std::filesystem::remove(entry.path());
    BannerManager* manager = BannerManager::getInstance();
    manager->resetForTesting();
    // Both platforms and picture sizes, chosen by the input so each seed tries one.
    manager->platform = size % 2 ? "ios" : "android";
    manager->imageSize = size % 4 >= 2 ? "large" : "medium";

    const std::string body(reinterpret_cast<const char*>(data), size);
    HttpResponse feed = answer("BundleLoad", body);
    manager->onHttpRequestCompleted(&eng::HttpClient::getInstance(), &feed);

    size_t expected = 0;
    const bool badgeAsked = manager->feed.IsObject();
    if (badgeAsked) {
        HttpResponse badge = answer("Badge", setup.picture);
        manager->onHttpRequestCompleted(&eng::HttpClient::getInstance(), &badge);
        if (!manager->badgeReady) fail("a good badge picture was not taken");
        const rapidjson::Value* list = feedjson::member(&manager->feed, "banners");
        if (list && list->IsArray()) expected = list->Size();
    }
    if (manager->banners.size() != expected) fail("banner count differs from the feed's array");

    // The pictures of the first apps, as their downloads would complete.
    for (size_t i = 0; i < manager->banners.size() && i < 3; ++i) {
        Banner* banner = manager->banners[i].get();
        HttpResponse icon = answer("Icon", setup.picture);
        banner->onHttpRequestCompleted(&eng::HttpClient::getInstance(), &icon);
        if (i == 0) {
            HttpResponse side = answer("Banner", setup.picture);
            banner->onHttpRequestCompleted(&eng::HttpClient::getInstance(), &side);
            if (!banner->sideImageReady) fail("the featured picture was not taken");
        }
        if (!banner->iconReady) fail("an icon was not taken");
    }
    for (const auto& entry : std::filesystem::directory_iterator(setup.folder)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, allowed)) {
            std::fprintf(stderr, "the feed wrote '%s'\n", name.c_str());
            std::abort();
        }
    }
    return 0;
}
