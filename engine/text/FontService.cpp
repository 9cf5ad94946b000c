/*
 * Turns a font name into an open SDL_ttf font in two stages: resolve() settles on a face, a path
 * plus an index, and font() opens that face at a pixel size. System names become a weight and go
 * through fontconfig, while file names are looked up on disk and fall back to the default sans.
 * For mixed scripts, cjkRegionFor() picks a region and fallbackChain() lists the faces to try,
 * which font() can then open one by one. Lookups are remembered in maps, misses included, and
 * purge() empties only the map of open fonts.
 */
#include "engine/text/FontService.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
constexpr const char* kTag = "text";

// Regular leaves the switch and shares the final return, so a value outside the enum also gets a
// defined weight.
int fcWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::Light:
            return FC_WEIGHT_LIGHT;
        case FontWeight::Medium:
            return FC_WEIGHT_MEDIUM;
        case FontWeight::Bold:
            return FC_WEIGHT_BOLD;
        case FontWeight::Regular:
            break;
    }
    return FC_WEIGHT_REGULAR;
}

bool equalsIgnoreCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // std::tolower is undefined for negative values, and plain char may be signed, so bytes
        // above 0x7F need the cast.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool endsWithIgnoreCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test must come first: with a shorter string, s.size() - n would wrap around and
    // substr would throw.
    return s.size() >= n && equalsIgnoreCase(s.substr(s.size() - n), suffix);
}

/// Asks fontconfig for the best face of `family` at `weight`. With `exactFamily`
/// the match must really be that family (fontconfig otherwise answers with
/// whatever it has, which is no use for a fallback chain).
FontFace matchFace(const char* family, FontWeight weight, bool exactFamily) {
    FontFace result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight(weight));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: the first applies the configured rules and
    // aliases, the second fills in the properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
    // The match is a pattern of its own, so the query can go now; the match is destroyed
    // separately below.
    FcPatternDestroy(pattern);
    if (!match) return result;

    bool familyOk = !exactFamily;
    FcChar8* name = nullptr;
    // A face may carry several family names, for instance in different languages, so each is
    // compared until one fits or the list ends. Without exactFamily the loop is skipped.
    for (int i = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        familyOk = equalsIgnoreCase(reinterpret_cast<const char*>(name), family);
    }
    // The string fetched here belongs to the match, so it is copied into result.path before the
    // match is destroyed.
    FcChar8* file = nullptr;
    int index = 0;
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        result.path = reinterpret_cast<const char*>(file);
        result.index = index;
    }
    FcPatternDestroy(match);
    return result;
}

const char* cjkFamily(CjkRegion region) {
    switch (region) {
        case CjkRegion::TraditionalChinese:
            return "Noto Sans CJK TC";
        case CjkRegion::Japanese:
            return "Noto Sans CJK JP";
        case CjkRegion::Korean:
            return "Noto Sans CJK KR";
        case CjkRegion::SimplifiedChinese:
            break;
    }
    return "Noto Sans CJK SC";
}

bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
}  // namespace

void FontService::FontCloser::operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

FontService& FontService::getInstance() {
    static FontService instance;
    return instance;
}

FontService::FontService() {
    if (TTF_Init() != 0) {
        ENG_LOGE(kTag, "SDL_ttf failed to start (%s): labels stay empty", TTF_GetError());
    } else {
        ttfReady_ = true;
    }
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    shaping_ = major > 0;
    if (!shaping_) {
        ENG_LOGW(kTag, "SDL_ttf was built without HarfBuzz: complex scripts will not be shaped");
    }
    fcReady_ = FcInit();
    if (!fcReady_) ENG_LOGE(kTag, "fontconfig failed to start: system fonts cannot be found");
}

FontService::~FontService() {
    // Fonts must close while SDL_ttf is still running. Left to the member's own destructor, they
    // would close after TTF_Quit().
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
    // fontconfig keeps its configuration until told otherwise; leak checkers would report it.
    if (fcReady_) FcFini();
}

bool FontService::isFontFileName(const std::string& name) {
    return endsWithIgnoreCase(name, ".ttf") || endsWithIgnoreCase(name, ".otf") ||
           endsWithIgnoreCase(name, ".ttc");
}

FontWeight FontService::weightForSystemName(const std::string& name) {
    if (name == "HelveticaNeue-Bold") return FontWeight::Bold;
    if (name == "HelveticaNeue-Medium") return FontWeight::Medium;
    if (name == "HelveticaNeue-Light") return FontWeight::Light;
    return FontWeight::Regular;
}

FontFace FontService::resolve(const std::string& fontName) {
    if (!isFontFileName(fontName)) return systemFace(fontName);
    // An empty path means the file was not found. A font named by file always uses index 0, the
    // first face of a collection.
    std::string path = FileUtils::getInstance().fullPathForFilename(fontName);
    if (!path.empty()) return FontFace{path, 0};
    // insert().second is true only the first time a name is added, which limits the warning to one
    // per name.
    if (reportedMissing_.insert(fontName).second) {
        ENG_LOGW(kTag, "font file \"%s\" not found: using the default sans", fontName.c_str());
    }
    return defaultFace();
}

FontFace FontService::systemFace(const std::string& systemFontName) {
    return sansFace(weightForSystemName(systemFontName));
}

// Caches the answer under the weight asked for, even when it came from the Regular fallback or is
// empty, so fonts installed later go unnoticed.
FontFace FontService::sansFace(FontWeight weight) {
    auto it = sansFaces_.find(weight);
    if (it != sansFaces_.end()) return it->second;
    // Our own choice first, so every machine draws the same letters; then
    // whatever the system calls its sans.
    FontFace face = matchFace("Noto Sans", weight, true);
    if (face.empty()) face = matchFace("Liberation Sans", weight, true);
    // "sans-serif" is an alias, so the matched face has another family name and an exact check
    // would reject it.
    if (face.empty()) face = matchFace("sans-serif", weight, false);
    if (face.empty() && weight == FontWeight::Regular) {
        ENG_LOGE(kTag, "no sans font is installed: labels stay empty");
    }
    // Recurses once at most, since the Regular call cannot enter this branch.
    if (face.empty() && weight != FontWeight::Regular) face = sansFace(FontWeight::Regular);
    sansFaces_[weight] = face;
    return face;
}

FontFace FontService::familyFace(const std::string& family, FontWeight weight) {
    auto key = std::make_pair(family, weight);
    auto it = familyFaces_.find(key);
    if (it != familyFaces_.end()) return it->second;
    FontFace face = matchFace(family.c_str(), weight, true);
    familyFaces_[key] = face;
    return face;
}

// Reads the weight from the font file itself, so it also works for faces named by file. Demibold
// and heavier count as bold, Medium does not, and a file that cannot be read counts as not bold.
bool FontService::isBoldFace(const FontFace& face) {
    auto it = boldFaces_.find(face);
    if (it != boldFaces_.end()) return it->second;
    bool bold = false;
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.path.c_str()),
                                         static_cast<unsigned>(face.index), nullptr, &count);
    if (pattern) {
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
        FcPatternDestroy(pattern);
    }
    boldFaces_[face] = bold;
    return bold;
}

// The cache owns the returned font: callers must not close it, and the pointer dies at purge().
TTF_Font* FontService::font(const FontFace& face, int pixelSize) {
    if (!ttfReady_ || face.empty() || pixelSize <= 0) return nullptr;
    FontKey key{face.path, face.index, pixelSize};
    auto it = fonts_.find(key);
    // May return a stored nullptr from an earlier failed opening.
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* opened = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!opened) {
        // Remember the failure so a damaged file is reported (and tried) once per size.
        ENG_LOGW(kTag, "cannot open font \"%s\" (%s)", face.path.c_str(), TTF_GetError());
    } else if (shaping_) {
        TTF_SetFontDirection(opened, TTF_DIRECTION_LTR);
    }
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(opened));
    return opened;
}

// The reference stays valid while other chains are added, because std::map does not move its
// elements, and purge() leaves chains alone.
const std::vector<FontFace>& FontService::fallbackChain(const FontFace& face, CjkRegion region) {
    auto key = std::make_pair(face, region);
    auto it = chains_.find(key);
    if (it != chains_.end()) return it->second;

    FontWeight weight = (!face.empty() && isBoldFace(face)) ? FontWeight::Bold : FontWeight::Regular;
    std::vector<FontFace> chain;
    // Skips missing and repeated faces, keeping the first position. If `face` is itself the
    // regular Noto Sans, the sans entry that follows adds nothing.
    auto add = [&chain](const FontFace& f) {
        if (!f.empty() && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
    };
    add(face);
    add(sansFace(weight));
    add(familyFace("Noto Sans Thai", weight));
    add(familyFace(cjkFamily(region), weight));
    add(familyFace("Noto Sans Symbols", weight));
    add(familyFace("Noto Sans Symbols2", FontWeight::Regular));
    return chains_.emplace(key, std::move(chain)).first->second;
}

void FontService::setLanguage(const std::string& languageCode) {
    // Turns "zh_TW" into "zh-TW", the form the prefix tests in cjkRegionFor() expect.
    language_ = languageCode;
    std::replace(language_.begin(), language_.end(), '_', '-');
}

CjkRegion FontService::cjkRegionFor(const std::u32string& text) const {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    auto startsWith = [this](const char* prefix) { return language_.rfind(prefix, 0) == 0; };
    if (startsWith("ja")) return CjkRegion::Japanese;
    if (startsWith("ko")) return CjkRegion::Korean;
    // These must precede the plain "zh" test, which would also match "zh-TW" and give Simplified.
    if (startsWith("zh-Hant") || startsWith("zh-TW") || startsWith("zh-HK") || startsWith("zh-MO"))
        return CjkRegion::TraditionalChinese;
    if (startsWith("zh")) return CjkRegion::SimplifiedChinese;
    // The first kana or Hangul character decides. Han characters are passed over, so two Han
    // followed by one kana gives Japanese, and Han alone gives Simplified.
    for (char32_t c : text) {
        if (isKana(c)) return CjkRegion::Japanese;
        if (isHangul(c)) return CjkRegion::Korean;
    }
    return CjkRegion::SimplifiedChinese;
}

// Pointers handed out by font() dangle after this. Remembered failures go too, so a file that
// would not open is tried again.
void FontService::purge() {
    fonts_.clear();
}

}  // namespace eng
