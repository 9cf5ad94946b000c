// libFuzzer target for the text files as the game reads them. The first byte
// picks a file and a language, the rest replaces the file (through a folder
// searched before the Resources):
//   0  "lang/English.plist", the fallback of every language
//   1  "lang/<Folder>.plist" of the language
//   2  "localization_rate.plist", the rating prompt's texts
// The language's texts are then looked up by every key of the Resources'
// English file; each that differs from the Resources' own is set in a small
// wrapped label as the popups set them (the Resources' texts are known good,
// and shaping every text of every input would slow the run tenfold), and the
// no-coins popup and the rating prompt are built on them.
// Needs the generated Resources (see FuzzGame.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "core/LocalizationManager.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "garage/NoCoinsPopup.h"
#include "promo/RateUs.h"

namespace {

constexpr int kFiles = 3;

std::vector<std::string> englishKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : eng::FileUtils::getInstance().getValueMapFromFile("lang/English.plist"))
        keys.push_back(key);
    if (keys.empty()) tq::fuzz::fail("no English texts in the Resources");
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> keys = [] {
        tq::fuzz::startGame("texts");
        eng::FileUtils::getInstance().createDirectory(tq::fuzz::overrideFolder() + "lang");
        return englishKeys();
    }();
    if (size == 0) return 0;
    const int file = data[0] % kFiles;
    const int language = data[0] / kFiles % LocalizationManager::kLanguageCount;
    eng::Application::getInstance().setCurrentLanguageCode(
        LocalizationManager::languageCodeForType(language));
    const std::string name = file == 0   ? std::string("lang/English.plist")
                             : file == 1 ? LocalizationManager::getLocalizablePath("lang/%s.plist")
                                         : std::string("localization_rate.plist");
    // The language's own texts, read once from the Resources.
    static std::vector<std::string> originals[LocalizationManager::kLanguageCount];
    if (originals[language].empty()) {
        LocalizationManager::resetForTesting();
        for (const std::string& key : keys)
            originals[language].push_back(LocalizationManager::getLocalizedText(key));
    }
    const std::string path = tq::fuzz::overrideFolder() + name;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.writeDataToFile(std::vector<uint8_t>(data + 1, data + size), path))
        tq::fuzz::fail("cannot write");
    files.purgeCachedEntries();
    LocalizationManager::resetForTesting();

    eng::Node* parent = tq::fuzz::director()->getRunningScene();
    if (file < 2) {
        eng::Node* labels = eng::Node::create();
        parent->addChild(labels);
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string text = LocalizationManager::getLocalizedText(keys[k]);
            if (text == originals[language][k]) continue;
            labels->addChild(
                eng::Label::createWithSystemFont(text, "HelveticaNeue-Bold", 8, eng::Size(140, 0)));
        }
        if (NoCoinsPopup* popup = NoCoinsPopup::create()) labels->addChild(popup);
        tq::fuzz::frames(1);
        labels->removeFromParent();
    } else {
        RateUs* prompt = eng::createAutoreleased<RateUs>();
        if (!prompt) tq::fuzz::fail("no rating prompt");
        parent->addChild(prompt);
        tq::fuzz::frames(2);
        prompt->removeFromParent();
    }
    tq::fuzz::frames(1);
    files.removeFile(path);
    files.purgeCachedEntries();
    return 0;
}
