// promo_gallery: the more-games scene, the parental gate and the rating prompt
// on the game's own device set-up, fed by the sample feed from an in-process
// loopback server, as a window or as a headless screenshot.
//
//   promo_gallery --page banners --headless --frames 200 --screenshot built.png
//   promo_gallery --page loading ...          the feed never answers: the loading dots
//   promo_gallery --page gate --lang ja ...   the gate over the title
//   promo_gallery --page rate ...             the rating prompt over the title
//   ... --platform ipad --frame 2048x1536     the 2x art
#include <SDL.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FeedServer.h"
#include "core/EnterScene.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontService.h"
#include "promo/BannerManager.h"
#include "promo/BannerScene.h"
#include "promo/NSInappManager.h"
#include "promo/ParentalGate.h"
#include "promo/RateUs.h"
#include "tests/support/DeviceGallery.h"

namespace {

eng::Scene* buildPage(const std::string& page) {
    if (page == "banners" || page == "loading") {
        // As the badge would: the scene opens once the feed's badge is saved.
        eng::Scene* start = eng::Scene::create();
        BannerManager::getInstance()->addEventListener([](eng::Ref*, const std::string&, bool) {
            eng::Director::getInstance()->pushScene(BannerScene::createScene());
        });
        return start;
    }
    if (page == "rate") {
        RateUs::appName = eng::Settings::get("productKey");
        RateUs::isNeedToRate = true;
        return EnterScene::createScene();
    }
    eng::Scene* scene = EnterScene::createScene();
    eng::Node* title = scene->getChildren().empty() ? scene : scene->getChildren().front();
    auto nothing = [](eng::Ref*) {};
    if (ParentalGate* gate = NSInappManager::createCalc(nothing, nothing))
        title->addChild(gate, BannerManager::kGateZ);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tq::test;
    std::string page = "banners", lang = "en";
    DeviceOptions device{.assets = TQ_DEFAULT_RESOURCES};
    FeedServer server;
    bool headless = false;

    GalleryProgram program;
    program.name = "promo_gallery";
    program.usage =
        "usage: promo_gallery [--page banners|loading|gate|rate] [--platform android|iphone|ipad] [--frame WxH]\n"
        "                     [--lang CODE] [--assets DIR] [--headless] [--frames N] [--screenshot FILE]\n";
    program.headlessFrames = 200;
    program.landscape = false;
    program.valued = {"--page", "--lang"};
    program.option = [&](const std::string& option, const std::string& value) {
        if (option == "--lang") {
            lang = value;
            return true;
        }
        page = value;
        return page == "banners" || page == "loading" || page == "gate" || page == "rate";
    };
    addDeviceOptions(program, device);
    program.setUp = [&](const GalleryOptions& options, eng::Size& design) {
        headless = options.headless;
        const std::string root = std::filesystem::absolute(device.assets).string() + "/";
        if (!server.loadPictures("medium", root + "resources-ipad/feed-sample") ||
            !server.loadPictures("large", root + "resources-ipadhd/feed-sample") || !server.start()) {
            std::fprintf(stderr, "promo_gallery: cannot serve the sample feed from %s\n", root.c_str());
            return false;
        }
        if (page == "loading") server.setHangingPicture("featured.png");
        auto& application = eng::Application::getInstance();
        application.setCurrentLanguageCode(lang);
        application.setHeadless(options.headless);
        eng::FontService::getInstance().setLanguage(lang);
        eng::Random::seed(7);
        std::srand(7);
        eng::FileUtils::getInstance().setWritablePath(
            (std::filesystem::temp_directory_path() / ("promo-gallery-" + std::to_string(getpid()))).string() +
            "/");
        DeviceSetup setup;
        if (!applyDeviceSetup("promo_gallery", device, options, setup, design)) return false;
        BannerScene::scaleFactor = setup.bannerScaleFactor;
        BannerManager* banners = BannerManager::getInstance();
        banners->imageSize = setup.imageSize;
        banners->platform = setup.bannerPlatform;
        eng::Settings::set("backend", server.baseUrl());
        return true;
    };
    program.scene = [&] {
        BannerManager::getInstance()->startLoad("com.dashvale.torquella");
        return buildPage(page);
    };
    // Headless frames take no time at all: give the loopback transfers a moment.
    program.beforeFrame = [&](int) {
        if (headless) SDL_Delay(2);
    };
    program.tearDown = [&] {
        eng::HttpClient::getInstance().shutdown();
        server.stop();
    };
    return runGallery(program, argc, argv);
}
