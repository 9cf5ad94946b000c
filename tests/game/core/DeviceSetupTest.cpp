/*
 * Checks how a platform and a pixel size are turned into resource folders, scales, flags and a
 * design size. Each table row holds one screen with its full expected result, and a single loop
 * feeds the row to DeviceSetup::choose and compares field by field. Values that follow from the
 * platform or folder, such as the banner platform and the search paths, are worked out in the loop
 * instead of being stored in the table.
 */
#include <gtest/gtest.h>

#include "core/AppManager.h"

namespace {
struct Row {
    const char* what;
    DevicePlatform platform;
    // Passed to choose as they stand, so a portrait screen has w smaller than h.
    int w, h;
    float csf;  // 0: left at the default
    const char* folder;
    const char* spine;
    float assetScale, jumpScale;
    // These flags do not simply mirror the platform: the 2224x1668 iPad expects phone to be true,
    // while the 2732x2048 iPhone expects false.
    bool phone, compact, ipad;
    const char* imageSize;
    float bannerScale, raceZoom;
    // The longer side comes first: 720x1280 in portrait expects 1280x720.
    float designW, designH;
};

const Row kRows[] = {
    {"android 1920x1080", DevicePlatform::Android, 1920, 1080, 1280.f / 1920, "resources-ipad", "0.5", 0.75f, 1.0f,
     false, false, false, "medium", 1.12f, 0.85f, 1920, 1080},
    {"android 1280x720", DevicePlatform::Android, 1280, 720, 1.0f, "resources-ipad", "0.5", 0.5f, 1.0f, false, false,
     false, "medium", 1.12f, 0.85f, 1280, 720},
    {"android 2560x1440", DevicePlatform::Android, 2560, 1440, 0.5f, "resources-ipad", "0.5", 1.0f, 1.0f, false,
     false, false, "medium", 1.12f, 0.85f, 2560, 1440},
    {"android portrait 720x1280", DevicePlatform::Android, 720, 1280, 1.0f, "resources-ipad", "0.5", 0.5f, 1.0f,
     false, false, false, "medium", 1.12f, 0.85f, 1280, 720},
    {"ipad 2048x1536", DevicePlatform::IPad, 2048, 1536, 0, "resources-ipadhd", "1", 1.0f, 1.4f, false, true, true,
     "large", 0.96f, 0.65f, 2048, 1536},
    {"iphone 2048 side wins over 1380", DevicePlatform::IPhone, 2732, 2048, 0, "resources-ipadhd", "1", 1.0f, 1.4f,
     false, false, false, "large", 1.0f, 0.85f, 2732, 2048},
    {"ipad 1024x768", DevicePlatform::IPad, 1024, 768, 0, "resources-ipad", "0.5", 0.5f, 1.0f, false, true, true,
     "medium", 0.96f, 0.65f, 1024, 768},
    {"iphone 1334x750 medium", DevicePlatform::IPhone, 1334, 750, 1280.f / 1334, "resources-ipad", "0.5",
     0.5f * 1334 / 1280, 1.0f, true, false, false, "medium", 1.2f, 0.85f, 1334, 750},
    {"iphone 2208x1242 large", DevicePlatform::IPhone, 2208, 1242, 2560.f / 2208, "resources-ipadhd", "1",
     2208.f / 2560, 1.4f, true, false, false, "large", 1.2f, 0.85f, 2208, 1242},
    {"iphone 1136x640 small", DevicePlatform::IPhone, 1136, 640, 0, "resources-ipad", "0.5", 0.5f, 1.0f, true, true,
     false, "medium", 1.0f, 0.85f, 1136, 640},
    {"iphone 960x640 small", DevicePlatform::IPhone, 960, 640, 0, "resources-ipad", "0.5", 0.5f, 1.0f, true, true,
     false, "medium", 1.0f, 0.85f, 960, 640},
    {"ipad large 2732x2048 keeps 2048 class", DevicePlatform::IPad, 2732, 2048, 0, "resources-ipadhd", "1", 1.0f,
     1.4f, false, true, true, "large", 0.96f, 0.65f, 2732, 2048},
    {"ipad 2224x1668 large overrides banner scale", DevicePlatform::IPad, 2224, 1668, 2560.f / 2224,
     "resources-ipadhd", "1", 2224.f / 2560, 1.4f, true, true, true, "large", 1.2f, 0.65f, 2224, 1668},
};
}  // namespace

TEST(DeviceSetup, EveryDeviceClass) {
    for (const Row& r : kRows) {
        // The checks below do not stop the loop, so the trace is what ties a failure to its row.
        SCOPED_TRACE(r.what);
        DeviceSetup s = DeviceSetup::choose(r.platform, r.w, r.h);
        // A row with 0 expects the field itself to be 0. The tolerance absorbs rounding in the
        // quotients.
        EXPECT_NEAR(s.contentScaleFactor, r.csf, 1e-5);
        EXPECT_EQ(s.resolutionFolder, r.folder);
        EXPECT_EQ(s.spineFolder, r.spine);
        EXPECT_NEAR(s.assetScale, r.assetScale, 1e-5);
        EXPECT_FLOAT_EQ(s.jumpScale, r.jumpScale);
        EXPECT_EQ(s.isPhoneScreen, r.phone);
        EXPECT_EQ(s.isCompactOrTablet, r.compact);
        EXPECT_EQ(s.isIPad, r.ipad);
        EXPECT_EQ(s.isIOS, r.platform != DevicePlatform::Android);
        EXPECT_EQ(s.imageSize, r.imageSize);
        EXPECT_FLOAT_EQ(s.bannerScaleFactor, r.bannerScale);
        EXPECT_FLOAT_EQ(s.raceZoom, r.raceZoom);
        EXPECT_EQ(s.designWidth, r.designW);
        EXPECT_EQ(s.designHeight, r.designH);
        EXPECT_EQ(s.bannerPlatform, r.platform == DevicePlatform::Android ? "android" : "ios");
        // Vector equality also fixes the order, with the device folder ahead of its two
        // subfolders.
        const std::vector<std::string> paths = {"sounds", "fonts", r.folder, std::string(r.folder) + "/rate",
                                                std::string(r.folder) + "/banner"};
        EXPECT_EQ(s.searchPaths, paths);
    }
}
