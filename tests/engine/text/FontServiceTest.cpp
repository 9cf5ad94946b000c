// Font lookup: file fonts by resource name, system names by weight, the
// fallback chain and its CJK region, the font cache.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/FontService.h"
#include "support/TestEnv.h"

namespace eng {
namespace {

// Reads the weight from the font file itself through fontconfig, so the tests check FontService's
// choice against an independent source. The result stays -1 when the file can't be queried or
// gives no integer weight; that is below FC_WEIGHT_BOLD, so the bold checks then fail.
int weightOf(const FontFace& face) {
    int count = 0, weight = -1;
    FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.path.c_str()), unsigned(face.index),
                                   nullptr, &count);
    if (p) {
        FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
        // The caller owns the pattern that FcFreeTypeQuery returns.
        FcPatternDestroy(p);
    }
    return weight;
}

// Opens the face through the service's font cache, so the font is not closed here: the same
// pointer is handed out to later callers. A face that doesn't open gives an empty string.
std::string familyOf(const FontFace& face) {
    TTF_Font* font = FontService::getInstance().font(face, 16);
    const char* family = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return family ? family : "";
}

// Collects log messages for the length of a scope. The sink holds this object's address, so the
// destructor must remove it. It installs an empty sink rather than the previous one, so captures
// don't nest.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::setSink([this](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { Log::setSink({}); }
    size_t countContaining(const std::string& s) const {
        size_t n = 0;
        // Adds 0 or 1 per message, so a message that holds the text twice still counts once.
        for (const auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
};

TEST(FontService, ShapesWithHarfBuzz) {
    EXPECT_TRUE(FontService::getInstance().hasShaping());
}

TEST(FontService, SystemNamesMapToInstalledWeights) {
    FontService& fonts = FontService::getInstance();
    FontFace regular = fonts.defaultFace();
    FontFace bold = fonts.systemFace("HelveticaNeue-Bold");
    FontFace medium = fonts.systemFace("HelveticaNeue-Medium");
    FontFace light = fonts.systemFace("HelveticaNeue-Light");
    ASSERT_FALSE(regular.empty());
    EXPECT_GE(weightOf(bold), FC_WEIGHT_BOLD);
    // The nearest installed weight: never lighter than regular, never as heavy as bold.
    EXPECT_GE(weightOf(medium), weightOf(regular));
    EXPECT_LT(weightOf(medium), weightOf(bold));
    // Equality is allowed because a system with no lighter face may answer with regular.
    EXPECT_LE(weightOf(light), weightOf(regular));
    // A weight suffix on another family, or a suffix that merely starts with a known one, such as
    // Boldish, must fall back to regular.
    for (const char* unknown : {"", "Helvetica", "ComicSans-Bold", "HelveticaNeue-Boldish"}) {
        EXPECT_EQ(fonts.systemFace(unknown), regular) << unknown;
    }
    EXPECT_EQ(fonts.resolve("HelveticaNeue-Bold"), bold);
}

TEST(FontService, FontFileFoundThroughSearchPaths) {
    std::string dir = tq::test::makeTempDir("fonts");
    FontFace source = FontService::getInstance().systemFace("HelveticaNeue-Bold");
    // The copy gets a file name unlike its family name, so finding it proves lookup by file, while
    // the family still reads Noto Sans.
    std::filesystem::copy_file(source.path, dir + "/Franks.ttf");
    FileUtils& files = FileUtils::getInstance();
    auto saved = files.getSearchPaths();
    files.setSearchPaths({dir});
    FontFace face = FontService::getInstance().resolve("Franks.ttf");
    // The search paths are shared by the whole process, so they are put back before the checks.
    files.setSearchPaths(saved);
    EXPECT_EQ(std::filesystem::path(face.path).filename(), "Franks.ttf");
    EXPECT_EQ(familyOf(face), "Noto Sans");
}

TEST(FontService, MissingFontFileLogsOnceAndGivesDefaultSans) {
    LogCapture log;
    FontService& fonts = FontService::getInstance();
    EXPECT_EQ(fonts.resolve("no-such-font.ttf"), fonts.defaultFace());
    // The second lookup must give the same face without logging again.
    EXPECT_EQ(fonts.resolve("no-such-font.ttf"), fonts.defaultFace());
    EXPECT_EQ(log.countContaining("no-such-font.ttf"), 1u);
}

TEST(FontService, DamagedFontFileOpensAsNothing) {
    std::string path = tq::test::makeTempDir("badfont") + "/broken.ttf";
    FileUtils::getInstance().writeStringToFile("not a font at all", path);
    LogCapture log;
    EXPECT_EQ(FontService::getInstance().font(FontFace{path, 0}, 20), nullptr);
    // The failed open has to be remembered too: two calls, one message.
    EXPECT_EQ(FontService::getInstance().font(FontFace{path, 0}, 20), nullptr);
    EXPECT_EQ(log.countContaining(path), 1u);
}

TEST(FontService, OpensEachFaceAndSizeOnce) {
    FontService& fonts = FontService::getInstance();
    FontFace face = fonts.defaultFace();
    TTF_Font* a = fonts.font(face, 21);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts.font(face, 21), a);
    // Size is part of the cache key, so 22 gets its own font.
    EXPECT_NE(fonts.font(face, 22), a);
}

TEST(FontService, FallbackChainKeepsTheWeight) {
    FontService& fonts = FontService::getInstance();
    FontFace bold = fonts.systemFace("HelveticaNeue-Bold");
    const auto& chain = fonts.fallbackChain(bold, CjkRegion::SimplifiedChinese);
    ASSERT_GE(chain.size(), 4u);
    EXPECT_EQ(chain.front(), bold);
    std::vector<std::string> families;
    for (const auto& f : chain) families.push_back(familyOf(f));
    EXPECT_NE(std::find(families.begin(), families.end(), "Noto Sans Thai"), families.end());
    EXPECT_NE(std::find(families.begin(), families.end(), "Noto Sans CJK SC"), families.end());
    for (const auto& f : chain) {
        // rfind from position 0 is a prefix test, so it skips both Symbols and Symbols2.
        if (familyOf(f).rfind("Noto Sans Symbols", 0) == 0) continue;  // Symbols2 has one weight only
        EXPECT_GE(weightOf(f), FC_WEIGHT_BOLD) << f.path;
    }
}

// The same Han text gives TC, SC, JP or KR as the language changes. With an empty or non-CJK
// language the text decides: kana gives JP, Hangul gives KR, and Han alone gives SC.
TEST(FontService, CjkFaceFollowsLanguageThenText) {
    struct Case {
        const char* language;
        const char32_t* text;
        const char* family;
    } cases[] = {
        {"zh-Hant", U"你好", "Noto Sans CJK TC"},  {"zh-Hans", U"你好", "Noto Sans CJK SC"},
        {"zh", U"你好", "Noto Sans CJK SC"},       {"ja", U"你好", "Noto Sans CJK JP"},
        {"ko", U"你好", "Noto Sans CJK KR"},       {"", U"こんにちは", "Noto Sans CJK JP"},
        {"en", U"안녕하세요", "Noto Sans CJK KR"}, {"", U"你好", "Noto Sans CJK SC"},
    };
    FontService& fonts = FontService::getInstance();
    for (const Case& c : cases) {
        // Must come before cjkRegionFor, whose answer depends on the language set here.
        fonts.setLanguage(c.language);
        const auto& chain = fonts.fallbackChain(fonts.defaultFace(), fonts.cjkRegionFor(c.text));
        bool found = false;
        // Checks only that the family is somewhere in the chain, not its position.
        for (const auto& f : chain) found = found || familyOf(f) == c.family;
        EXPECT_TRUE(found) << c.language << " wants " << c.family;
    }
    // The service is a singleton, so the last case's language would otherwise carry over into
    // later tests.
    fonts.setLanguage("");
}

}  // namespace
}  // namespace eng
