/*
 * Checks how a language code becomes a numeric type and a folder name, and how texts and resource
 * paths are then looked up for the current language. The second test writes small English and
 * German plists into a temporary resource root, points the file utilities at it, and switches the
 * application language. After each switch the manager is reset before the next lookup.
 */
#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

TEST(Localization, LanguageNumbersByPrefix) {
    // The more specific prefix has to win: "pt-BR" is 10, while "pt-PT" falls back to "pt" and 9.
    // Likewise "zh-Hant-TW" is 16 and other "zh" codes are 17. Unknown codes such as "xx" give 2.
    const std::pair<const char*, int> cases[] = {
        {"pt-BR", 10}, {"pt", 9},       {"pt-PT", 9},  {"zh-Hant", 16}, {"zh-Hant-TW", 16}, {"zh-Hans", 17},
        {"zh-Hans-CN", 17}, {"zh", 17}, {"de-AT", 5},  {"en-GB", 2},    {"nn", 2},          {"no", 2},
        {"nb", 8},     {"ms", 19},      {"", 2},       {"xx", 2},       {"ja", 21},         {"tr", 22},
    };
    for (auto [code, type] : cases) EXPECT_EQ(LocalizationManager::languageTypeForCode(code), type) << code;
    EXPECT_EQ(LocalizationManager::folderNameForType(10), "Portuguese-Brazil");
    EXPECT_EQ(LocalizationManager::languageCodeForType(10), "pt-BR");
    EXPECT_TRUE(LocalizationManager::isSystemFontForType(16));
    EXPECT_TRUE(LocalizationManager::isSystemFontForType(17));
    EXPECT_FALSE(LocalizationManager::isSystemFontForType(19));
    // A type outside the known range falls back to the English folder.
    EXPECT_EQ(LocalizationManager::folderNameForType(99), "English");
}

TEST(Localization, PathsAndTextFallbackChain) {
    std::string root = tq::test::makeTempDir("lang") + "/";
    auto& files = eng::FileUtils::getInstance();
    files.createDirectory(root + "lang");
    // "english_only" is left out of the German file to force the fallback, and "number" is stored
    // as an integer to show that it comes back as text.
    files.writeToFile({{"both", eng::Value("Hello")}, {"english_only", eng::Value("Only English")},
                       {"number", eng::Value(12)}},
                      root + "lang/English.plist");
    files.writeToFile({{"both", eng::Value("Hallo")}}, root + "lang/German.plist");
    files.setResourceRootPath(root);
    files.setSearchPaths({""});
    files.setSearchResolutionsOrder({});

    eng::Application::getInstance().setCurrentLanguageCode("de-DE");
    LocalizationManager::resetForTesting();
    EXPECT_EQ(LocalizationManager::getLocalizedText("both"), "Hallo");
    EXPECT_EQ(LocalizationManager::getLocalizedText("english_only"), "Only English");
    EXPECT_EQ(LocalizationManager::getLocalizedText("number"), "12");
    EXPECT_EQ(LocalizationManager::getLocalizedText("absent"), "NO TEXT IN FILE");
    EXPECT_EQ(LocalizationManager::getLocalizablePathForImage("parents-txt.png"), "localization/German/parents-txt.png");
    EXPECT_EQ(LocalizationManager::getLocalizablePath("plain.png"), "plain.png");
    // Only the first %s takes the language folder; the second is left for the caller to fill.
    EXPECT_EQ(LocalizationManager::getLocalizablePath("a/%s/%s.png"), "a/German/%s.png");

    // A language without a file of its own reads English.
    eng::Application::getInstance().setCurrentLanguageCode("fi");
    LocalizationManager::resetForTesting();
    EXPECT_EQ(LocalizationManager::getLocalizedText("both"), "Hello");
}
