#pragma once
// FontService: where the fonts of labels come from.
//
// A font name is either a font file (a resource name ending in .ttf, .otf or
// .ttc, found through FileUtils) or a system font name, which is mapped to an
// installed family of the same weight through fontconfig:
//   "HelveticaNeue-Bold"   -> a bold sans       "HelveticaNeue-Medium" -> a medium sans
//   "HelveticaNeue-Light"  -> a light sans      anything else          -> the regular sans
// (fontconfig picks the nearest weight installed, so Medium and Light become
// Regular on a machine that has only Regular and Bold.)
//
// Fonts are opened once per (face, pixel size) and kept until purge(). Each
// face has a fallback chain that text layout walks glyph by glyph, so a label
// in any of the game's languages finds a font for every character: the face
// itself, then Noto Sans, Noto Sans Thai, one Noto Sans CJK face (its region
// picked by the language), Noto Sans Symbols and Symbols2, each of the face's
// weight class where installed.
//
// Depends on SDL_ttf (built with HarfBuzz for shaping) and fontconfig.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

namespace eng {

/// One face in a font file: collections (.ttc) hold several.
struct FontFace {
    std::string path;  ///< full path; empty when no font could be found at all
    long index = 0;

    bool empty() const { return path.empty(); }
    bool operator==(const FontFace& o) const { return path == o.path && index == o.index; }
    bool operator!=(const FontFace& o) const { return !(*this == o); }
    bool operator<(const FontFace& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
};

enum class FontWeight { Light, Regular, Medium, Bold };

/// The regional forms of the CJK faces: the same characters, drawn the way
/// each country's readers expect.
enum class CjkRegion { SimplifiedChinese, TraditionalChinese, Japanese, Korean };

class FontService {
  public:
    static FontService& getInstance();
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    /// True when SDL_ttf shapes text with HarfBuzz; without it Thai marks and
    /// Vietnamese stacked accents are placed badly (logged once at start).
    bool hasShaping() const { return shaping_; }

    /// True for names that denote a font file rather than a system font.
    static bool isFontFileName(const std::string& name);
    /// The weight a system font name asks for; unknown names are Regular.
    static FontWeight weightForSystemName(const std::string& name);

    /// A font file by resource name, or a system font (see above). A missing
    /// file logs one line naming it (once per name) and gives the default sans.
    FontFace resolve(const std::string& fontName);
    /// The installed sans of the weight the system name asks for.
    FontFace systemFace(const std::string& systemFontName);
    /// The regular sans every missing font falls back to.
    FontFace defaultFace() { return sansFace(FontWeight::Regular); }

    /// The font at a size in pixels, opened on first use and cached; nullptr
    /// when the face cannot be opened (logged once).
    TTF_Font* font(const FontFace& face, int pixelSize);

    /// The faces tried in turn for each character of a text in `face`.
    const std::vector<FontFace>& fallbackChain(const FontFace& face, CjkRegion region);

    /// The device language code ("ja", "zh-Hant", ...): decides which CJK
    /// face Han characters take. Empty: decided from the text itself.
    void setLanguage(const std::string& languageCode);
    const std::string& getLanguage() const { return language_; }
    /// The region set by the language, or guessed from the text when the
    /// language is not a CJK one: kana means Japanese, Hangul Korean, else Simplified.
    CjkRegion cjkRegionFor(const std::u32string& text) const;

    /// Closes every open font (they reopen on demand).
    void purge();
    size_t openFontCount() const { return fonts_.size(); }

  private:
    FontService();
    FontFace sansFace(FontWeight weight);
    /// The installed face of exactly this family, or an empty face.
    FontFace familyFace(const std::string& family, FontWeight weight);
    bool isBoldFace(const FontFace& face);

    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    using FontKey = std::tuple<std::string, long, int>;

    bool shaping_ = false;
    bool ttfReady_ = false;
    bool fcReady_ = false;
    std::string language_;
    std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::map<FontWeight, FontFace> sansFaces_;
    std::map<std::pair<std::string, FontWeight>, FontFace> familyFaces_;
    std::map<FontFace, bool> boldFaces_;
    std::map<std::pair<FontFace, CjkRegion>, std::vector<FontFace>> chains_;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
