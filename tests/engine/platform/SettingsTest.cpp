/*
 * Reads settings by name and checks that overriding one value leaves another alone until
 * restoreDefaults takes the override back.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

using eng::Settings;

TEST(SettingsTest, DefaultsOverridesAndUnknownNames) {
    Settings::restoreDefaults();
    EXPECT_EQ(Settings::get("backend"), "https://api.dashvale-games.example");
    EXPECT_EQ(Settings::get("packageId"), "com.dashvale.torquella");
    EXPECT_EQ(Settings::get("productKey"), "torquella-android");
    Settings::set("backend", "http://127.0.0.1:8080");
    EXPECT_EQ(Settings::get("backend"), "http://127.0.0.1:8080");
    EXPECT_EQ(Settings::get("packageId"), "com.dashvale.torquella");
    EXPECT_EQ(Settings::get("nosuch"), "");
    // Settings are static, so an override left behind would reach later tests in the same process.
    Settings::restoreDefaults();
    EXPECT_EQ(Settings::get("backend"), "https://api.dashvale-games.example");
}
