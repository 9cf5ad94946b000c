/*
 * Starts the game headless for a fuzz target, then gives it the means to step frames and replace
 * resource files. startGame() must run before the rest: overrideFolder() is empty until then. It
 * looks for the Resources before touching the engine, sets up folders and stores next, and starts
 * the scene last, once the managers have been reset.
 */
#include "FuzzGame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/AppManager.h"
#include "core/Coins.h"
#include "core/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "promo/BannerManager.h"

namespace tq::fuzz {

namespace {
std::string s_override;

std::string tempFolder(const std::string& name) {
    std::string pattern = "/tmp/fuzz-" + name + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so afterwards the string holds the real
    // folder name.
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary folder");
    return pattern + "/";
}
}  // namespace

void startGame(const std::string& name) {
    const char* given = std::getenv("TQ_FUZZ_RESOURCES");
    // A variable that is set but empty counts as unset and falls back to the build's folder.
    const std::string resources = given && *given ? given : TQ_FUZZ_RESOURCES;
    struct stat st {};
    // One known file stands for the whole set.
    if (::stat((resources + "/GarageScene.ccbi").c_str(), &st) != 0) {
        std::fprintf(stderr, "fuzz_%s: no generated Resources at %s (set TQ_FUZZ_RESOURCES); skipped\n",
                     name.c_str(), resources.c_str());
        std::exit(kSkipped);
    }
    // The final 0 keeps an audio driver that the caller has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::setLevel(eng::LogLevel::None);
    eng::HttpClient::getInstance().shutdown();
    eng::Application::getInstance().setHeadless(true);
    eng::Application::getInstance().setCurrentLanguageCode("en");

    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRootPath(resources + "/");
    const DeviceSetup setup = DeviceSetup::choose(DevicePlatform::Android, 1280, 720);
    setup.apply();
    s_override = tempFolder(name + "-res");
    files.addSearchPath(s_override, true);
    const std::string writable = tempFolder(name);
    files.setWritablePath(writable);
    // The store is reopened in this run's own folder, so nothing saved by an earlier run is read.
    eng::UserDefault::getInstance().reopen(writable);
    LocalizationManager::resetForTesting();
    BannerManager::getInstance()->resetForTesting();
    Coins::getInstance()->currentCoins = 100;

    director()->setDesignResolutionSize(eng::Size(setup.designWidth, setup.designHeight));
    director()->runWithScene(eng::Scene::create());
    frames(1);
}

const std::string& overrideFolder() {
    return s_override;
}

eng::Director* director() {
    return eng::Director::getInstance();
}

void frames(int count) {
    for (int i = 0; i < count; ++i) director()->mainLoop(eng::Director::VIRTUAL_FRAME_SECONDS);
}

void fail(const char* what) {
    // Aborting, unlike the plain exit used for a skip, makes libFuzzer report a crash and keep the
    // input.
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace tq::fuzz
