/*
 * Derives a device class from the platform and the frame size, puts it in force, and keeps track
 * of the one looping music track. choose() touches no shared state and returns its result by
 * value; apply() then writes it to the AppManager singleton, the Director and the file lookup. The
 * music functions share a static id, so starting a track first stops the one before it.
 */
#include "core/AppManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

int AppManager::bgSoundID = 0;
// Starts at zero, so music played before the title's init() sets it to 1.0 is silent.
float AppManager::bgSoundVolume = 0.0f;

AppManager* AppManager::getInstance() {
    static AppManager settings;  // created on first use, lives until the process ends
    return &settings;
}

void AppManager::stopBackgroundMusic() {
    // Only a positive id is passed on, and it is zeroed afterwards, so a second call does nothing.
    if (bgSoundID > 0) eng::AudioEngine::stop(bgSoundID);
    bgSoundID = 0;
}

void AppManager::playBackgroundMusic(const std::string& file) {
    stopBackgroundMusic();
    // At volume 0 the track is started all the same, which lets the title's sound switch bring it
    // back by changing the volume alone.
    bgSoundID = eng::AudioEngine::play2d(file, true, bgSoundVolume);
}

namespace {
// Appends to the list, so the folder and its two subfolders are searched after "sounds" and
// "fonts", the folder itself first.
void addResolutionFolder(DeviceSetup& s, const std::string& folder) {
    s.resolutionFolder = folder;
    s.searchPaths.push_back(folder);
    s.searchPaths.push_back(folder + "/rate");
    s.searchPaths.push_back(folder + "/banner");
}
}  // namespace

DeviceSetup DeviceSetup::choose(DevicePlatform platform, int frameWidth, int frameHeight) {
    DeviceSetup s;
    const int longSide = std::max(frameWidth, frameHeight);
    const int shortSide = std::min(frameWidth, frameHeight);
    s.designWidth = static_cast<float>(longSide);
    s.designHeight = static_cast<float>(shortSide);
    s.searchPaths = {"sounds", "fonts"};
    s.spineFolder = "0.5";
    s.assetScale = 0.5f;
    s.jumpScale = 1.0f;

    if (platform == DevicePlatform::Android) {
        s.bannerScaleFactor = 1.12f;
        // Must be set before assetScale, which divides by it. A 1920 x 1080 frame gives 1280 /
        // 1920 = 0.667 and an asset scale of 0.5 / 0.667 = 0.75.
        s.contentScaleFactor = 1280.0f / static_cast<float>(longSide);
        addResolutionFolder(s, "resources-ipad");
        s.assetScale = 0.5f / s.contentScaleFactor;
        s.imageSize = "medium";
        s.bannerPlatform = "android";
        // Leaves before the iOS part, so all the iOS flags stay false and raceZoom keeps its
        // default of 0.85.
        return s;
    }

    s.isIOS = true;
    // These values are set ahead of the size tests, two of which replace bannerScaleFactor with
    // 1.2; none of them changes raceZoom.
    if (platform == DevicePlatform::IPad) {
        s.isIPad = true;
        s.isCompactOrTablet = true;
        s.raceZoom = 0.65f;
        s.bannerScaleFactor = 0.96f;
    }
    // The tests run on the frame as reported, in this order: an exact 2048 or
    // 1024 side wins over the size tests.
    if (frameWidth == 2048 || frameHeight == 2048) {
        addResolutionFolder(s, "resources-ipadhd");
        s.spineFolder = "1";
        s.assetScale = 1.0f;
        s.jumpScale = 1.4f;
        s.imageSize = "large";
    } else if (frameWidth == 1024 || frameHeight == 1024) {
        addResolutionFolder(s, "resources-ipad");
        s.imageSize = "medium";
    } else if (frameWidth >= 1380 || frameHeight >= 1380) {
        // An iOS frame of 1920 x 1080 lands here: 2560 / 1920 = 1.333, and the asset scale becomes
        // 1 / 1.333 = 0.75.
        s.contentScaleFactor = 2560.0f / static_cast<float>(longSide);
        addResolutionFolder(s, "resources-ipadhd");
        s.spineFolder = "1";
        s.assetScale = 1.0f / s.contentScaleFactor;
        s.jumpScale = 1.4f;
        s.isPhoneScreen = true;
        s.imageSize = "large";
        s.bannerScaleFactor = 1.2f;
    } else if (frameWidth < 1330 && frameHeight < 1330) {
        addResolutionFolder(s, "resources-ipad");
        s.isPhoneScreen = true;
        s.isCompactOrTablet = true;
        s.imageSize = "medium";
    } else {
        // What remains is a long side from 1330 to 1379. For 1334 x 750 the factor is 1280 / 1334
        // = 0.96 and the asset scale about 0.52.
        s.contentScaleFactor = 1280.0f / static_cast<float>(longSide);
        addResolutionFolder(s, "resources-ipad");
        s.assetScale = 0.5f / s.contentScaleFactor;
        s.isPhoneScreen = true;
        s.imageSize = "medium";
        s.bannerScaleFactor = 1.2f;
    }
    s.bannerPlatform = "ios";
    return s;
}

void DeviceSetup::apply() const {
    AppManager* settings = AppManager::getInstance();
    settings->spineFolder = spineFolder;
    settings->assetScale = assetScale;
    settings->jumpScale = jumpScale;
    settings->isIOS = isIOS;
    settings->isIPad = isIPad;
    settings->isPhoneScreen = isPhoneScreen;
    settings->isCompactOrTablet = isCompactOrTablet;
    settings->raceZoom = raceZoom;
    // The classes that set no factor carry 0, which is turned into 1 here and never reaches the
    // Director.
    eng::Director::getInstance()->setContentScaleFactor(contentScaleFactor > 0 ? contentScaleFactor : 1.0f);

    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = {""};  // the resource root comes first
    paths.insert(paths.end(), searchPaths.begin(), searchPaths.end());
    files.setSearchPaths(paths);
    files.setSearchResolutionsOrder({resolutionFolder});
}
