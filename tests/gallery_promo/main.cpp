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
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FeedServer.h"
#include "core/AppManager.h"
#include "core/EnterScene.h"
#include "core/LocalizationManager.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/FontService.h"
#include "promo/BannerManager.h"
#include "promo/BannerScene.h"
#include "promo/NSInappManager.h"
#include "promo/ParentalGate.h"
#include "promo/RateUs.h"

namespace {

const char* const kUsage =
    "usage: promo_gallery [--page banners|loading|gate|rate] [--platform android|iphone|ipad] [--frame WxH]\n"
    "                     [--lang CODE] [--assets DIR] [--headless] [--frames N] [--screenshot FILE]\n";

struct Options {
    std::string page = "banners";
    eng::Application::Platform platform = eng::Application::Platform::Android;
    int width = 1280, height = 720;
    std::string lang = "en";
    std::string assets = TQ_DEFAULT_RESOURCES;
    bool headless = false;
    int frames = -1;
    std::string screenshot;
};

bool parseInt(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        bool ok = true;
        if (arg == "--page") {
            out.page = v;
            ok = v == "banners" || v == "loading" || v == "gate" || v == "rate";
        } else if (arg == "--platform") {
            ok = eng::Application::platformFromName(v, out.platform);
        } else if (arg == "--lang") {
            out.lang = v;
        } else if (arg == "--assets") {
            out.assets = v;
        } else if (arg == "--screenshot") {
            out.screenshot = v;
        } else if (arg == "--frames") {
            ok = parseInt(v, out.frames) && out.frames > 0;
        } else if (arg == "--frame") {
            const size_t x = v.find('x');
            ok = x != std::string::npos && parseInt(std::string_view(v).substr(0, x), out.width) &&
                 parseInt(std::string_view(v).substr(x + 1), out.height) && out.width >= 16 &&
                 out.height >= 16;
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    if (out.headless && out.frames < 0) out.frames = 200;
    return true;
}

DevicePlatform devicePlatform(eng::Application::Platform p) {
    return p == eng::Application::Platform::IPad     ? DevicePlatform::IPad
           : p == eng::Application::Platform::IPhone ? DevicePlatform::IPhone
                                                     : DevicePlatform::Android;
}

eng::Scene* buildPage(const Options& options) {
    if (options.page == "banners" || options.page == "loading") {
        // As the badge would: the scene opens once the feed's badge is saved.
        eng::Scene* start = eng::Scene::create();
        BannerManager::getInstance()->addEventListener([](eng::Ref*, const std::string&, bool) {
            eng::Director::getInstance()->pushScene(BannerScene::createScene());
        });
        return start;
    }
    if (options.page == "rate") {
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

int run(const Options& options) {
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const std::string root = std::filesystem::absolute(options.assets).string() + "/";
    FeedServer server;
    if (!server.loadPictures("medium", root + "resources-ipad/feed-sample") ||
        !server.loadPictures("large", root + "resources-ipadhd/feed-sample") || !server.start()) {
        std::fprintf(stderr, "promo_gallery: cannot serve the sample feed from %s\n", root.c_str());
        return 1;
    }
    if (options.page == "loading") server.setHangingPicture("featured.png");

    eng::GLViewConfig config;
    config.title = "promo gallery";
    config.width = options.width;
    config.height = options.height;
    config.vsync = !options.headless;
    std::unique_ptr<eng::GLView> view = eng::GLView::create(config);
    if (!view) {
        std::fprintf(stderr, "promo_gallery: no OpenGL ES 3.0 window could be opened\n");
        return 1;
    }
    auto& application = eng::Application::getInstance();
    application.setCurrentLanguageCode(options.lang);
    application.setHeadless(options.headless);
    eng::FontService::getInstance().setLanguage(options.lang);
    eng::Random::seed(7);
    std::srand(7);
    eng::FileUtils::getInstance().setResourceRootPath(root);
    eng::FileUtils::getInstance().setWritablePath(
        (std::filesystem::temp_directory_path() / ("promo-gallery-" + std::to_string(getpid()))).string() +
        "/");
    const DeviceSetup setup =
        DeviceSetup::choose(devicePlatform(options.platform), options.width, options.height);
    setup.apply();
    BannerScene::scaleFactor = setup.bannerScaleFactor;
    BannerManager* banners = BannerManager::getInstance();
    banners->imageSize = setup.imageSize;
    banners->platform = setup.bannerPlatform;
    eng::Settings::set("backend", server.baseUrl());

    const eng::Size design(setup.designWidth, setup.designHeight);
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(design);
    director->setFrameSize(eng::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director->setVirtualClock(options.headless);
    eng::Renderer& renderer = eng::Renderer::getInstance();
    director->setRenderer(&renderer);
    renderer.setDesignResolution(design);
    int dw = 0, dh = 0;
    view->getDrawableSize(dw, dh);
    renderer.setViewport(0, 0, dw, dh);
    banners->startLoad("com.dashvale.torquella");
    director->runWithScene(buildPage(options));

    int status = 0;
    bool quit = false;
    for (int frame = 0; !quit && (options.frames < 0 || frame < options.frames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
        }
        // Headless frames take no time at all: give the loopback transfers a moment.
        if (options.headless) SDL_Delay(2);
        director->mainLoop();
        if (frame == options.frames - 1 && !options.screenshot.empty() &&
            !view->saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "promo_gallery: could not write %s\n", options.screenshot.c_str());
            status = 1;
        }
        view->swapBuffers();
    }
    eng::HttpClient::getInstance().shutdown();
    server.stop();
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    view.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return run(options);
}
