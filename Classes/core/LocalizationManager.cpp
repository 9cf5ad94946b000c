/*
 * Turns the device's language code into a language number and uses it to choose folders, codes,
 * the font kind and texts. The number links the tables: kPrefixes yields it, kLanguages is indexed
 * by it, and the comeback texts in AppDelegate follow the same order. Paths and codes ask the
 * device at each call, whereas the text maps are loaded once, when the instance is first needed,
 * and keep that language until it is reset.
 */
#include "core/LocalizationManager.h"

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {
struct Language {
    // Used both as the folder name below "localization/" and as the name of the text file in
    // "lang/".
    const char* folder;
    const char* code;
    bool systemFont;
};

// The position of a row is its language number. A row inserted in the middle shifts those after
// it, so the numbers in kPrefixes and the comeback texts have to move with it.
const Language kLanguages[LocalizationManager::kLanguageCount] = {
    {"Danish", "da", false},
    {"Dutch", "nl", false},
    {"English", "en", false},
    {"Finnish", "fi", false},
    {"French", "fr", false},
    {"German", "de", false},
    {"Greek", "el", false},
    {"Italian", "it", false},
    {"Norwegian", "nb", false},
    {"Portuguese", "pt", false},
    {"Portuguese-Brazil", "pt-BR", false},
    {"Russian", "ru", false},
    {"Spanish", "es", false},
    {"Swedish", "sv", false},
    {"Vietnamese", "vi", false},
    {"Indonesian", "id", false},
    {"Chinese-Traditional", "zh-Hant", true},
    {"Chinese-Simplified", "zh-Hans", true},
    {"Korean", "ko", true},
    {"Malay", "ms", false},
    {"Thai", "th", true},
    {"Japanese", "ja", true},
    {"Turkish", "tr", false},
};

// Order matters: "pt-BR" before "pt", "zh-Hant" and "zh-Hans" before "zh".
const struct {
    const char* prefix;
    int type;
} kPrefixes[] = {
    {"pt-BR", 10}, {"da", 0},  {"nl", 1},  {"en", 2},       {"fi", 3},       {"fr", 4},  {"de", 5},  {"el", 6},
    {"it", 7},     {"nb", 8},  {"pt", 9},  {"ru", 11},      {"es", 12},      {"sv", 13}, {"vi", 14}, {"id", 15},
    {"zh-Hant", 16}, {"zh-Hans", 17}, {"zh", 17}, {"ko", 18}, {"ms", 19}, {"th", 20}, {"ja", 21}, {"tr", 22},
};

// Numbers outside the table get the English row, so the three lookups built on this need no check
// of their own. The reference is to a static table and stays valid.
const Language& languageFor(int type) {
    return (type >= 0 && type < LocalizationManager::kLanguageCount) ? kLanguages[type]
                                                                      : kLanguages[LocalizationManager::kEnglish];
}
}  // namespace

int LocalizationManager::languageTypeForCode(const std::string& code) {
    // The first matching prefix wins, so a region suffix is ignored unless it is listed: "en-GB"
    // gives 2, "pt-PT" gives 9 and "pt-BR" gives 10. An empty or unlisted code falls through to
    // English.
    for (const auto& p : kPrefixes) {
        if (code.compare(0, std::char_traits<char>::length(p.prefix), p.prefix) == 0) return p.type;
    }
    return kEnglish;
}

int LocalizationManager::getLanguageType() {
    return languageTypeForCode(eng::Application::getInstance().getCurrentLanguageCode());
}

std::string LocalizationManager::folderNameForType(int type) { return languageFor(type).folder; }
std::string LocalizationManager::languageCodeForType(int type) { return languageFor(type).code; }
bool LocalizationManager::isSystemFontForType(int type) { return languageFor(type).systemFont; }

std::string LocalizationManager::getLocalizableFolderName() { return folderNameForType(getLanguageType()); }
std::string LocalizationManager::getLocalizableLanguageCode() { return languageCodeForType(getLanguageType()); }
bool LocalizationManager::isSystemFont() { return isSystemFontForType(getLanguageType()); }

std::string LocalizationManager::getLocalizablePath(const std::string& path) {
    // Only the first "%s" is replaced, and a path without one comes back unchanged. On a German
    // device "lang/%s.plist" becomes "lang/German.plist".
    size_t at = path.find("%s");
    if (at == std::string::npos) return path;
    std::string result = path;
    result.replace(at, 2, getLocalizableFolderName());
    return result;
}

std::string LocalizationManager::getLocalizablePathForImage(const std::string& name) {
    // The marker in the prefix comes first, so a "%s" within the name itself would be left as it
    // is.
    return getLocalizablePath("localization/%s/" + name);
}

// Uses only static helpers that do not call getInstance(), which would otherwise recurse while the
// instance is still being built. On an English device both maps come from the same file.
LocalizationManager::LocalizationManager() {
    auto& files = eng::FileUtils::getInstance();
    englishTexts_ = files.getValueMapFromFile("lang/English.plist");
    currentTexts_ = files.getValueMapFromFile(getLocalizablePath("lang/%s.plist"));
}

// One slot shared by getInstance() and resetForTesting(). A reset destroys the object, so a
// pointer obtained earlier must not be used afterwards; the next getInstance() loads the files
// again.
std::unique_ptr<LocalizationManager>& LocalizationManager::instanceSlot() {
    static std::unique_ptr<LocalizationManager> instance;
    return instance;
}

LocalizationManager* LocalizationManager::getInstance() {
    std::unique_ptr<LocalizationManager>& instance = instanceSlot();
    if (!instance) instance.reset(new LocalizationManager());
    return instance.get();
}

void LocalizationManager::resetForTesting() { instanceSlot().reset(); }

std::string LocalizationManager::getLocalizedText(const std::string& key) {
    LocalizationManager* self = getInstance();
    // A text missing in the device's language is taken from English, and one missing there too
    // yields a fixed, visible string, so the caller always gets something to show. The first call
    // also loads both files.
    const eng::Value& current = eng::valueForKey(self->currentTexts_, key);
    if (!current.isNull()) return current.asString();
    const eng::Value& english = eng::valueForKey(self->englishTexts_, key);
    if (!english.isNull()) return english.asString();
    return "NO TEXT IN FILE";
}
