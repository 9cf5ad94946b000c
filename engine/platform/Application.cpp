/*
 * Answers what the game asks of its device and hands links to the system. The language code is the
 * one set by the host when there is one; otherwise a locale name is read from the environment and
 * cut down to language and region, or to language and script for Chinese. A link must pass
 * isOpenableURL before openURL does anything with it. After that it is either printed, when
 * headless, or given to a separately started opener process that a detached thread waits for.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/FrameCounter.h"
#include "engine/base/Log.h"

extern char** environ;

namespace eng {

namespace {

const char* const kTag = "Application";

// An empty string gives false, so an empty locale part never counts as letters or digits.
// Characters go through unsigned char because the ctype functions are undefined for negative
// values.
bool allOf(const std::string& s, int (*pred)(int)) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

}  // namespace

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

bool Application::platformFromName(const std::string& name, Platform& out) {
    if (name == "android") out = Platform::Android;
    else if (name == "iphone") out = Platform::IPhone;
    else if (name == "ipad") out = Platform::IPad;
    else return false;
    return true;
}

const char* Application::platformName(Platform platform) {
    switch (platform) {
        case Platform::Android: return "android";
        case Platform::IPhone: return "iphone";
        case Platform::IPad: return "ipad";
    }
    return "android";
}

std::string Application::getCurrentLanguageCode() const {
    // A code set by the host is returned as it stands, without being normalised.
    if (!languageCode_.empty()) return languageCode_;
    return languageCodeFromLocale(localeFromEnvironment());
}

std::string Application::localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is skipped like an unset one, so LC_ALL="" falls
        // through to the next name.
        if (value && *value) return value;
    }
    return {};
}

// language[_territory][.codeset][@modifier], with an optional script in
// between (sr_Latn_RS); the game only needs language, region and, for
// Chinese, which script.
std::string Application::languageCodeFromLocale(const std::string& locale) {
    // Cuts off codeset and modifier: "pt_BR.UTF-8" becomes "pt_BR". Without any of these
    // characters the whole name is kept.
    std::string name = locale.substr(0, locale.find_first_of(".@:"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";

    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets a trailing separator, or an empty name, still yield a last empty part; start
    // then becomes size + 1 and ends the loop. So parts[0] exists for any input.
    while (start <= name.size()) {
        size_t end = name.find_first_of("_-", start);
        if (end == std::string::npos) end = name.size();
        parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    std::string language = lower(parts[0]);
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isalpha)) return "en";

    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // A script counts only before the region, as four letters. A region is two letters or
        // three digits, so "es_419" gives "es-419". Parts of any other shape are ignored.
        if (script.empty() && region.empty() && p.size() == 4 && allOf(p, isalpha))
            script = lower(p);
        else if (region.empty() && ((p.size() == 2 && allOf(p, isalpha)) || (p.size() == 3 && allOf(p, isdigit))))
            region = upper(p);
    }

    // An explicit script wins over the region: "zh_Hans_HK" gives "zh-Hans", while "zh_HK" gives
    // "zh-Hant".
    if (language == "zh") {
        if (script == "hant") return "zh-Hant";
        if (script == "hans") return "zh-Hans";
        if (region == "TW" || region == "HK" || region == "MO") return "zh-Hant";
        return "zh-Hans";
    }
    // The script is dropped for other languages: "sr_Latn_RS" gives "sr-RS".
    return region.empty() ? language : language + "-" + region;
}

bool Application::isOpenableURL(const std::string& url) {
    static const char* const kSchemes[] = {"http://", "https://", "market:", "itms-apps:"};
    bool known = false;
    for (const char* scheme : kSchemes) {
        if (startsWithNoCase(url, scheme) && url.size() > std::strlen(scheme)) known = true;
    }
    if (!known || url.size() > 8192) return false;
    // A link never holds raw spaces or control characters; refusing them also
    // keeps the "open-url" line a single line.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        // Shown safely: the refused text may hold anything, line breaks included.
        std::string shown = url.substr(0, 200);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        ENG_LOGW(kTag, "refused to open '%s': only http, https, market: and itms-apps: links are opened",
                 shown.c_str());
        return false;
    }
    if (headless_) {
        std::printf("open-url %s frame=%lld\n", url.c_str(), static_cast<long long>(FrameCounter::current()));
        // Flushed so that a program reading the output through a pipe sees the line at once.
        std::fflush(stdout);
        return true;
    }
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    // The argument array needs writable char pointers, hence the two local strings, which must
    // outlive the spawn call.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, so rc is what
    // strerror gets.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        ENG_LOGE(kTag, "cannot start xdg-open: %s", std::strerror(rc));
        return false;
    }
    // Reap the opener whenever it ends so it does not linger as a zombie;
    // the game does not wait for the browser.
    std::thread([pid] {
        // The pid is captured by value because this thread outlives the call. The exit status is
        // dropped, so true from openURL means only that the opener was started.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
