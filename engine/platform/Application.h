#pragma once
// Application: what the game asks of the device it runs on: the target
// platform and frame size, the language code, and opening links.
//
// On the desktop the host fills these in from its command line (--platform,
// --frame, --lang, --headless) before the game starts.
//
// Depends on: engine/base (Geometry, Log).
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

class Application {
public:
    enum class Platform { Android, IPhone, IPad };

    static Application& getInstance();

    Platform getTargetPlatform() const { return platform_; }
    void setTargetPlatform(Platform platform) { platform_ = platform; }
    /// "android", "iphone" or "ipad" (as on the host's command line); false
    /// and `out` untouched for anything else.
    static bool platformFromName(const std::string& name, Platform& out);
    static const char* platformName(Platform platform);

    /// The frame of the view in pixels, as the device reports it (not sorted
    /// into landscape). Defaults to 1280 x 720.
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }

    /// The device language code ("en", "pt-BR", "zh-Hans", ...): the one the
    /// host set, else the one derived from the environment's locale.
    std::string getCurrentLanguageCode() const;
    /// An empty code goes back to the environment's locale.
    void setCurrentLanguageCode(const std::string& code) { languageCode_ = code; }
    /// Maps a POSIX locale name to a language code: "pt_BR.UTF-8" -> "pt-BR",
    /// "zh_CN" -> "zh-Hans", "zh_TW" -> "zh-Hant", "C" or "" -> "en".
    static std::string languageCodeFromLocale(const std::string& locale);
    /// The first non-empty of LC_ALL, LC_MESSAGES and LANG, as POSIX orders them.
    static std::string localeFromEnvironment();

    /// Opens a link in the browser or store. Only http, https, market: and
    /// itms-apps: links are opened; anything else is refused with a log line
    /// and false. Headless, the link is only printed as "open-url URL frame=F"
    /// (F: FrameCounter) on standard output; on the desktop `xdg-open` is started with the link as
    /// its one argument, without a shell. True when the link was handed on.
    bool openURL(const std::string& url);
    static bool isOpenableURL(const std::string& url);

    bool isHeadless() const { return headless_; }
    void setHeadless(bool headless) { headless_ = headless; }

private:
    Application() = default;

    Platform platform_ = Platform::Android;
    Size frameSize_{1280, 720};
    std::string languageCode_;
    bool headless_ = false;
};

}  // namespace eng
