// Application services: language codes, the link filter and how links are opened.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/FrameCounter.h"
#include "support/TestEnv.h"

using eng::Application;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value clears the variable, while an empty string sets it to empty. Only the name's
    // pointer is kept, so it must outlive the object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv() may stop being valid
        // when the environment changes.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set, so each is
    // restored as it was.
    bool hadOld_ = false;
};

}  // namespace

TEST(ApplicationTest, LanguageCodeFromLocale) {
    // Encoding and modifier are dropped and letter case is normalised. Chinese becomes a script
    // instead of a region: CN, SG or no region gives Hans, TW, HK and MO give Hant, and a script
    // that is spelled out wins over the region, as in zh_Hant_CN. Names that are no language fall
    // back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT.UTF-8", "pt-PT"}, {"pt", "pt"},
        {"zh_CN", "zh-Hans"},     {"zh_SG.GB2312", "zh-Hans"}, {"zh", "zh-Hans"},
        {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"},    {"zh_MO", "zh-Hant"},
        {"zh_Hant_CN", "zh-Hant"}, {"de_AT", "de-AT"},       {"de_DE.UTF-8@euro", "de-DE"},
        {"en_GB.utf8", "en-GB"},  {"en", "en"},               {"nb_NO.UTF-8", "nb-NO"},
        {"sr_RS@latin", "sr-RS"}, {"es_419", "es-419"},       {"EN_us", "en-US"},
        {"C", "en"},              {"C.UTF-8", "en"},          {"POSIX", "en"},
        {"", "en"},               {"../../etc", "en"},        {"x", "en"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(Application::languageCodeFromLocale(locale), code) << locale;
}

TEST(ApplicationTest, LanguageCodeComesFromHostElseEnvironmentInPosixOrder) {
    auto& app = Application::getInstance();
    // An empty code means the host has set none, so the environment decides.
    app.setCurrentLanguageCode("");
    {
        ScopedEnv all("LC_ALL", "fr_FR.UTF-8"), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ja_JP");
        EXPECT_EQ(app.getCurrentLanguageCode(), "fr-FR");
        app.setCurrentLanguageCode("zh-Hant");
        EXPECT_EQ(app.getCurrentLanguageCode(), "zh-Hant");
        // The application object is shared, so the host's code must be cleared or it would hide
        // the variables in the blocks below.
        app.setCurrentLanguageCode("");
    }
    {
        // An empty LC_ALL counts as not set, so the search goes on to LC_MESSAGES.
        ScopedEnv all("LC_ALL", ""), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ja_JP");
        EXPECT_EQ(app.getCurrentLanguageCode(), "de-DE");
    }
    {
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "ja_JP");
        EXPECT_EQ(app.getCurrentLanguageCode(), "ja-JP");
    }
    {
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
        EXPECT_EQ(app.getCurrentLanguageCode(), "en");
    }
}

TEST(ApplicationTest, PlatformNames) {
    // Starts at a value that none of the names below stand for, so the first success is visible.
    Application::Platform p = Application::Platform::Android;
    EXPECT_TRUE(Application::platformFromName("ipad", p));
    EXPECT_EQ(p, Application::Platform::IPad);
    EXPECT_TRUE(Application::platformFromName("iphone", p));
    EXPECT_EQ(p, Application::Platform::IPhone);
    EXPECT_FALSE(Application::platformFromName("IPad", p));
    EXPECT_FALSE(Application::platformFromName("windows", p));
    // Failed lookups leave the output alone, so it still holds the last match. Names are matched
    // with their case.
    EXPECT_EQ(p, Application::Platform::IPhone);
    EXPECT_STREQ(Application::platformName(Application::Platform::Android), "android");
}

TEST(ApplicationTest, OnlyWebAndStoreLinksAreOpenable) {
    // The scheme must be one of a short list, in any letter case, and something must follow it. A
    // longer word such as httpx does not match http. Spaces and line breaks are refused; a line
    // break would also split the one-line record that openURL() prints.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example/store/apps/details?id=com.x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.dashvale.torquella", true},
        {"itms-apps://itunes.example/app/id123", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:a@b.c", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"httpx://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nopen-url https://evil.example", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Application::isOpenableURL(url), ok) << url;
}

TEST(ApplicationTest, HeadlessOpenOnlyPrintsTheLine) {
    auto& app = Application::getInstance();
    app.setHeadless(true);
    testing::internal::CaptureStdout();
    // The printed line carries the current frame number, so a known one is set and put back to 0
    // afterwards.
    eng::FrameCounter::set(3);
    EXPECT_TRUE(app.openURL("market://details?id=com.dashvale.torquella"));
    eng::FrameCounter::set(0);
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL(""));
    // Comparing the whole output also shows that the two refused links printed nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "open-url market://details?id=com.dashvale.torquella frame=3\n");
    app.setHeadless(false);
}

// The desktop path starts whatever "xdg-open" is first on PATH; a stand-in
// records its arguments, which shows the link arrives as one argument, untouched by a shell.
TEST(ApplicationTest, DesktopOpenPassesTheLinkAsOneArgument) {
    std::string dir = tq::test::makeTempDir("xdg");
    std::string record = dir + "/args";
    {
        // The script writes the argument count and then each argument on its own line. It writes
        // to a temporary name and renames it, so the record is complete as soon as it exists. The
        // stream closes with this block, before the script is run.
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".tmp' && mv '" << record << ".tmp' '"
               << record << "'\n";
    }
    chmod((dir + "/xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // The new directory goes in front and the old path stays behind it, since the script itself
    // needs mv.
    ScopedEnv path("PATH", (dir + ":" + (oldPath ? oldPath : "/usr/bin:/bin")).c_str());

    auto& app = Application::getInstance();
    app.setHeadless(false);
    // Has characters a shell would act on: &, $( ), ; and quotes. A shell would cut the link short
    // or create the file "pwned".
    const std::string url = "https://example.com/?a=1&b=$(touch%20pwned);c='x'";
    ASSERT_TRUE(app.openURL(url));
    // openURL() does not wait for the program it starts, so the record is polled for up to 500 x
    // 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}
