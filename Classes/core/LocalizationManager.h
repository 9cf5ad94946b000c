#pragma once
// The game's 23 languages: the language number from the device's language
// code, the folder and code of each language, localized paths and texts.
// Texts come from "lang/<Folder>.plist" with "lang/English.plist" as the
// fallback and "NO TEXT IN FILE" when neither has the key.
#include <memory>
#include <string>

#include "engine/base/Value.h"

class LocalizationManager {
public:
    static constexpr int kLanguageCount = 23;
    static constexpr int kEnglish = 2;

    /// The language number (0..22) of the device's current language code.
    static int getLanguageType();
    /// The number for a language code, by prefix: "pt-BR" -> 10, "pt-PT" -> 9, "zh" -> 17...
    static int languageTypeForCode(const std::string& code);
    static std::string getLocalizableFolderName();
    static std::string getLocalizableLanguageCode();
    /// Folder name and code of a language number; English for a number outside the table.
    static std::string folderNameForType(int type);
    static std::string languageCodeForType(int type);
    /// Whether the current language's labels use a system font rather than a font file.
    static bool isSystemFont();
    static bool isSystemFontForType(int type);
    /// The path with its first "%s" replaced by the current folder name.
    static std::string getLocalizablePath(const std::string& path);
    /// "localization/<Folder>/<name>".
    static std::string getLocalizablePathForImage(const std::string& name);
    static std::string getLocalizedText(const std::string& key);

    /// Forgets the loaded texts so the next lookup reads them again (tests only:
    /// the game fixes its language for the life of the process).
    static void resetForTesting();

private:
    LocalizationManager();
    static std::unique_ptr<LocalizationManager>& instanceSlot();
    static LocalizationManager* getInstance();

    eng::ValueMap currentTexts_;
    eng::ValueMap englishTexts_;
};
