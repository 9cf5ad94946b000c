/*
 * Turns UTF-8 text into one coverage bitmap, a byte per pixel, with SDL_ttf fonts obtained from
 * FontService. rasterize decodes the text to code points, so that breaks, fonts and marks are
 * decided on whole characters, and wrapParagraph cuts each paragraph into lines by measuring
 * candidates with Shaper. Shaper splits a range into runs of one font and one writing system, and
 * the same split serves measuring, rendering and splitRuns. Rendered runs wait as SDL surfaces
 * until the final size is known, then are merged into the bitmap and freed. Lines and runs refer
 * to the text and the font chain by index, so both must stay unchanged while they are in use.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "text";
// Counts rasterize calls over the whole process, while each label keeps its own count. Atomic, so
// calls from several threads are not lost.
std::atomic<uint64_t> gRasterizations{0};

// --- UTF-8 ---------------------------------------------------------------------

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes, read from the leading bits. A stray continuation byte
        // or an impossible lead gives -1 and is rejected below.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the string is rejected here, before the loop could read
        // past it.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // ok is tested first because extra may be -1, which must not index kMin. The overlong pair
        // C0 80 decodes to 0, below the minimum of 0x80, and ends up as two replacement
        // characters.
        if (ok && (c < kMin[size_t(extra)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(c);
            i += extra + 1;
        } else {
            out.push_back(0xFFFD);
            i += 1;
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(const char32_t* begin, const char32_t* end) {
    std::string out;
    // Three bytes per character is only a reservation; characters from U+10000 up take four and
    // the string grows if needed.
    out.reserve(size_t(end - begin) * 3);
    for (const char32_t* p = begin; p != end; ++p) appendUtf8(out, *p);
    return out;
}

// --- character classes -----------------------------------------------------------

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0;
}
// Leaves out the no-break space U+00A0, which isSpace accepts. It counts as blank for choosing a
// font and for skipping rendering, but a line neither ends after it nor has it trimmed.
bool isBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Characters that attach to the one before: they must stay in its font and on its line.
bool isMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || c == 0x3099 ||
           c == 0x309A || c == 0x200C || c == 0x200D;
}

bool isThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}
bool isThaiConsonant(char32_t c) {
    return c >= 0x0E01 && c <= 0x0E2E;
}
bool isThaiLeadingVowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}

bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}
bool isHiragana(char32_t c) {
    return c >= 0x3040 && c <= 0x309F;
}
bool isKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
bool isCjkPunctuation(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

/// Scripts written without spaces between words: a line may end between any two of their characters.
bool breaksAnywhere(char32_t c) {
    return isHan(c) || isHiragana(c) || isKatakana(c) || isHangul(c) || isCjkPunctuation(c) || isThai(c);
}

// Characters that may not start a line, such as closing brackets and sentence punctuation.
// canBreakBetween consults this only when no breaking space stands between the two characters.
bool noBreakBefore(char32_t c) {
    switch (c) {
        case '!':
        case '?':
        case ':':
        case ';':
        case ',':
        case '.':
        case ')':
        case ']':
        case '}':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case 0x3005:
        // Thai vowels and signs that follow their consonant.
        case 0x0E30:
        case 0x0E32:
        case 0x0E33:
        case 0x0E45:
        case 0x0E46:
            return true;
        default:
            break;
    }
    // Small kana belong to the syllable before.
    switch (c) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
            return true;
        default:
            return false;
    }
}

// Characters that may not end a line. A Thai leading vowel is written before its consonant, so a
// break after it would split the syllable.
bool noBreakAfter(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3008:
        case 0x300A:
            return true;
        default:
            return isThaiLeadingVowel(c);
    }
}

/// May a line end between a and b?
bool canBreakBetween(char32_t a, char32_t b) {
    if (isBreakingSpace(b)) return false;  // the break comes after the spaces
    if (isBreakingSpace(a)) return true;
    if (isMark(b) || noBreakBefore(b) || noBreakAfter(a)) return false;
    // Without a dictionary, Thai breaks where a syllable can start.
    if (isThai(b)) return isThaiConsonant(b) || isThaiLeadingVowel(b);
    return breaksAnywhere(a) || breaksAnywhere(b);
}

/// The HarfBuzz script tag of a character, or nullptr for characters every
/// script shares (digits, punctuation, spaces, marks), which join their neighbours.
const char* scriptOf(char32_t c) {
    // Setting bit 0x20 folds upper case onto lower case, so a single range test covers both. The
    // neighbours of the letters stay outside: "@" becomes 0x60 and "[" becomes 0x7B.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? "Latn" : nullptr;
    if (isMark(c)) return nullptr;
    if ((c >= 0x00C0 && c <= 0x024F) || (c >= 0x1E00 && c <= 0x1EFF))
        return c == 0xD7 || c == 0xF7 ? nullptr : "Latn";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    if (c >= 0x1F00 && c <= 0x1FFF) return "Grek";
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if (isThai(c)) return "Thai";
    if (isHangul(c)) return "Hang";
    if (isHiragana(c)) return "Hira";
    if (isKatakana(c)) return "Kana";
    if (isHan(c)) return "Hani";
    return nullptr;
}

/// Whether two scripts may share a run: common characters join anything, and
/// Japanese mixes Han and both kana inside one word.
bool sameWritingSystem(const char* a, const char* b) {
    if (!a || !b || a == b) return true;
    auto cjk = [](const char* s) {
        return std::strcmp(s, "Hani") == 0 || std::strcmp(s, "Hira") == 0 || std::strcmp(s, "Kana") == 0;
    };
    return cjk(a) && cjk(b);
}

// --- fonts of a text -------------------------------------------------------------

struct ChainFont {
    FontFace face;
    TTF_Font* font;
};

// A half-open range of the text drawn in one call with one font. script is null while only shared
// characters have been seen.
struct Run {
    size_t begin, end;  // indices into the text
    int font;           // index into the chain
    const char* script;
};

// Picks fonts for characters and measures text with them. It does not close the fonts it gets from
// FontService. Apart from usable, its methods need a chain with at least one font, so callers
// check usable first.
class Shaper {
  public:
    Shaper(const std::u32string& text, const FontFace& face, int pixelSize) {
        FontService& fonts = FontService::getInstance();
        for (const FontFace& f : fonts.fallbackChain(face, fonts.cjkRegionFor(text))) {
            // A font that does not open is left out, so run indices count the fonts in chain_ and
            // not those in the fallback chain.
            if (TTF_Font* font = fonts.font(f, pixelSize)) chain_.push_back({f, font});
        }
    }

    bool usable() const { return !chain_.empty(); }
    const ChainFont& chainFont(int i) const { return chain_[size_t(i)]; }

    /// The first font of the chain that draws c; marks and spaces stay in the
    /// font before them when it has them, so a word is shaped as one piece.
    int fontFor(char32_t c, int previous) const {
        // Without this, a space or accent after a fallback character would return to the first
        // font that has it and split the word into extra runs.
        if (previous >= 0 && (isMark(c) || isSpace(c)) && TTF_GlyphIsProvided32(chain_[previous].font, c)) {
            return previous;
        }
        for (size_t i = 0; i < chain_.size(); ++i) {
            if (TTF_GlyphIsProvided32(chain_[i].font, c)) return int(i);
        }
        return previous >= 0 ? previous : 0;  // nobody has it: the first font draws its "missing" box
    }

    // Extends the last run while font and writing system agree, and otherwise starts a new one.
    // Font choice begins afresh at begin, so a line measured on its own gets the same runs when it
    // is rendered.
    std::vector<Run> runs(const std::u32string& text, size_t begin, size_t end) const {
        std::vector<Run> out;
        int previousFont = -1;
        for (size_t i = begin; i < end; ++i) {
            int font = fontFor(text[i], previousFont);
            const char* script = scriptOf(text[i]);
            bool join =
                !out.empty() && out.back().font == font && sameWritingSystem(out.back().script, script);
            if (join) {
                out.back().end = i + 1;
                // A run that began with shared characters takes the first script it meets: "12abc"
                // is one run that becomes "Latn" at the "a". A script once set is kept, so kana
                // after Han are shaped as "Hani".
                if (!out.back().script) out.back().script = script;
            } else {
                out.push_back({i, i + 1, font, script});
            }
            previousFont = font;
        }
        return out;
    }

    /// Prepares the font for shaping a run of this script.
    TTF_Font* fontForRun(const Run& run) const {
        TTF_Font* font = chain_[size_t(run.font)].font;
        // "Zzzz" (unknown) lets HarfBuzz guess from the run itself.
        if (FontService::getInstance().hasShaping())
            TTF_SetFontScriptName(font, run.script ? run.script : "Zzzz");
        return font;
    }

    int runWidth(const std::u32string& text, const Run& run) const {
        std::string utf8 = encodeUtf8(text.data() + run.begin, text.data() + run.end);
        int w = 0, h = 0;
        // A run that cannot be measured counts as zero wide, so wrapping continues with the rest.
        if (TTF_SizeUTF8(fontForRun(run), utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    int width(const std::u32string& text, size_t begin, size_t end) const {
        int total = 0;
        for (const Run& run : runs(text, begin, end)) total += runWidth(text, run);
        return total;
    }

  private:
    std::vector<ChainFont> chain_;
};

// --- line breaking ---------------------------------------------------------------

struct Line {
    size_t begin, end;
};

size_t trimEnd(const std::u32string& t, size_t begin, size_t end) {
    while (end > begin && isBreakingSpace(t[end - 1])) --end;
    return end;
}

size_t skipSpaces(const std::u32string& t, size_t begin, size_t end) {
    while (begin < end && isBreakingSpace(t[begin])) ++begin;
    return begin;
}

/// Greedy filling of one paragraph (no "\n" inside) into lines no wider than maxWidth.
void wrapParagraph(const std::u32string& t, size_t begin, size_t end, int maxWidth, const Shaper& shaper,
                   std::vector<Line>& lines) {
    // No wrapping is needed without a box width. An empty paragraph still yields a line, so blank
    // lines between two "\n" keep their height.
    if (maxWidth <= 0 || begin == end) {
        lines.push_back({begin, trimEnd(t, begin, end)});
        return;
    }
    // Each entry is the index where a next line could start. The paragraph's end is added last so
    // that the final word is measured too.
    std::vector<size_t> breaks;
    for (size_t i = begin + 1; i < end; ++i) {
        if (canBreakBetween(t[i - 1], t[i])) breaks.push_back(i);
    }
    breaks.push_back(end);

    size_t start = begin;
    size_t accepted = begin;  // the furthest break that still fits
    size_t b = 0;
    while (b < breaks.size()) {
        size_t candidate = breaks[b];
        if (candidate <= start) {  // already taken by the line before
            ++b;
            continue;
        }
        // Trailing spaces are not counted, so a space after the last word never pushes it to the
        // next line. The whole range is measured each time because kerning and shaping can make it
        // differ from the sum of its words.
        if (shaper.width(t, start, trimEnd(t, start, candidate)) <= maxWidth) {
            accepted = candidate;
            ++b;
            continue;
        }
        // For "aaa bbb ccc" the breaks are 4, 8 and 11. If the text up to 8 fits but the text up
        // to 11 does not, the line is 0 to 7 and the next starts at 8, where break 11 is tried
        // again.
        if (accepted > start) {
            lines.push_back({start, trimEnd(t, start, accepted)});
            start = skipSpaces(t, accepted, end);
            accepted = start;
            continue;  // the same break, measured from the new line's start
        }
        // One word is wider than the box: cut it between characters, keeping marks on their base.
        size_t cut = start + 1;
        while (cut < candidate && isMark(t[cut])) ++cut;
        for (size_t k = cut + 1; k < candidate; ++k) {
            // A cut before a mark would part it from its base, so such positions are not tried.
            if (isMark(t[k])) continue;
            if (shaper.width(t, start, k) > maxWidth) break;
            cut = k;
        }
        lines.push_back({start, cut});
        start = skipSpaces(t, cut, end);
        accepted = start;
        // If part of the word remains, the same break is kept and the rest is measured as a new
        // line.
        if (start >= candidate) ++b;
    }
    // Writes the last line, whose text has fitted so far but was not followed by an overflow.
    // Nothing is left when a cut used up the paragraph exactly.
    if (start < end || lines.empty()) lines.push_back({start, trimEnd(t, start, end)});
}

// Needs a surface with four bytes per pixel, which TTF_RenderUTF8_Blended produces. memcpy reads
// the pixel without alignment or aliasing trouble, and the mask and shift come from the surface's
// own format.
uint8_t surfaceAlpha(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    uint32_t pixel;
    std::memcpy(&pixel, row + size_t(x) * 4, 4);
    return uint8_t((pixel & s->format->Amask) >> s->format->Ashift);
}

}  // namespace

// Counts pixels with any coverage at all, so faint edge pixels weigh as much as solid ones.
size_t TextBitmap::inkPixels() const {
    return size_t(std::count_if(coverage.begin(), coverage.end(), [](uint8_t v) { return v != 0; }));
}

uint64_t TextRasterizer::totalRasterizations() {
    return gRasterizations.load();
}

// Shows which font draws which part of a text, without wrapping or rendering. The size is clamped
// as in rasterize, and the result is empty when no font opens.
std::vector<TextRun> TextRasterizer::splitRuns(const std::string& utf8, const FontFace& face, int pixelSize) {
    std::u32string text = decodeUtf8(utf8);
    Shaper shaper(text, face, std::clamp(pixelSize, 1, kMaxPixelSize));
    std::vector<TextRun> out;
    if (!shaper.usable()) return out;
    for (const Run& run : shaper.runs(text, 0, text.size())) {
        out.push_back(
            {encodeUtf8(text.data() + run.begin, text.data() + run.end), shaper.chainFont(run.font).face});
    }
    return out;
}

// Works in passes: lines, shared metrics, rendered runs, final size, then composition. Empty text
// or a chain without fonts gives no lines, so the bitmap is blank and has only the size the box
// asks for.
TextBitmap TextRasterizer::rasterize(const std::string& utf8, const TextStyle& style) {
    ++gRasterizations;
    TextBitmap bitmap;
    const int pixelSize = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    const std::u32string text = decodeUtf8(utf8);
    Shaper shaper(text, style.face, pixelSize);

    // Lines: explicit breaks first, then the box width.
    std::vector<Line> lines;
    if (shaper.usable() && !text.empty()) {
        size_t start = 0;
        // Runs one step past the last character so that the final paragraph, which has no "\n"
        // after it, is handled as well. "a\n" therefore gives two lines, the second empty.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n') {
                // Drops the "\r" of a "\r\n" pair. The test i > start keeps an empty paragraph
                // from looking back into the one before.
                size_t end = (i > start && text[i - 1] == '\r') ? i - 1 : i;
                wrapParagraph(text, start, end, style.boxWidth, shaper, lines);
                start = i + 1;
            }
        }
    }

    // Shared metrics: the tallest font in use sets every line's height, so
    // lines stay evenly spaced whichever fonts they need.
    std::vector<std::vector<Run>> lineRuns;
    int ascent = 0, descent = 0, lineSkip = 0;
    for (const Line& line : lines) {
        lineRuns.push_back(shaper.runs(text, line.begin, line.end));
        for (const Run& run : lineRuns.back()) {
            TTF_Font* font = shaper.chainFont(run.font).font;
            ascent = std::max(ascent, TTF_FontAscent(font));
            // SDL_ttf reports the descent as a negative number, so it is negated to give a
            // distance below the baseline.
            descent = std::max(descent, -TTF_FontDescent(font));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
        }
    }
    if (!lines.empty() && ascent == 0 && descent == 0) {  // only empty lines: the first font's metrics
        TTF_Font* font = shaper.chainFont(0).font;
        ascent = TTF_FontAscent(font);
        descent = -TTF_FontDescent(font);
        lineSkip = TTF_FontLineSkip(font);
    }
    // Some fonts may ask for a line skip smaller than their full height; taking the larger keeps
    // one line's box from overlapping the next.
    const int lineHeight = std::max(lineSkip, ascent + descent);
    const int lineCount = int(lines.size());
    // Spacing counts only between lines: three lines of 20 pixels with a spacing of -4 make 60 - 8
    // = 52.
    const int textHeight = lineCount > 0 ? lineCount * lineHeight + (lineCount - 1) * style.lineSpacing : 0;

    // Each line's runs, rendered once and kept until they are composed.
    struct RenderedRun {
        SDL_Surface* surface = nullptr;
        int width = 0;
        int baseline = 0;  // from the surface's top
    };
    std::vector<std::vector<RenderedRun>> rendered(lines.size());
    std::vector<int> lineWidths(lines.size(), 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        for (const Run& run : lineRuns[l]) {
            std::string utf8Run = encodeUtf8(text.data() + run.begin, text.data() + run.end);
            bitmap.runs.push_back({utf8Run, shaper.chainFont(run.font).face});
            TTF_Font* font = shaper.fontForRun(run);
            RenderedRun r;
            int h = 0;
            TTF_SizeUTF8(font, utf8Run.c_str(), &r.width, &h);
            // Blank runs get no surface, but their measured width still moves the following runs
            // along.
            bool blank = std::all_of(text.begin() + long(run.begin), text.begin() + long(run.end), isSpace);
            if (!blank && r.width > 0) {
                r.surface = TTF_RenderUTF8_Blended(font, utf8Run.c_str(), SDL_Color{255, 255, 255, 255});
                if (r.surface) {
                    // The surface's real width replaces the measured one, so alignment and the
                    // start of the next run match the pixels drawn.
                    r.width = r.surface->w;
                    // The surface grows upwards when marks rise above the ascent
                    // (stacked accents); its baseline moves down by as much.
                    r.baseline = TTF_FontAscent(font) + std::max(0, r.surface->h - TTF_FontHeight(font));
                }
            }
            lineWidths[l] += r.width;
            rendered[l].push_back(r);
        }
    }

    // A box width is kept even when every line is narrower, which gives alignment room to work.
    // Without one the widest line decides.
    int width = style.boxWidth;
    if (width <= 0) {
        width = 0;
        for (int w : lineWidths) width = std::max(width, w);
    }
    int height = style.boxHeight > 0 ? style.boxHeight : textHeight;
    // Limits both sides before the coverage buffer is allocated, so a huge text or box cannot
    // demand unbounded memory. Composition drops whatever falls outside.
    if (width > kMaxSide || height > kMaxSide) {
        ENG_LOGW(kTag, "text of %dx%d pixels clipped to %d a side", width, height, kMaxSide);
        width = std::min(width, kMaxSide);
        height = std::min(height, kMaxSide);
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.lineCount = lineCount;
    bitmap.coverage.assign(size_t(width) * size_t(height), 0);

    int top = 0;
    // Text taller than the box gives a negative top: 60 pixels in a box of 40 start at -10 when
    // centred, losing 10 rows at each end, and at -20 when bottom aligned, losing 20 at the top.
    if (style.vAlign == TextVAlignment::Center) top = (height - textHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = height - textHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        if (style.hAlign == TextHAlignment::Center) x = (width - lineWidths[l]) / 2;
        if (style.hAlign == TextHAlignment::Right) x = width - lineWidths[l];
        // All runs of a line sit on this one baseline, measured from the shared ascent, so fonts
        // of different heights line up.
        const int baseline = top + int(l) * (lineHeight + style.lineSpacing) + ascent;
        for (RenderedRun& r : rendered[l]) {
            if (SDL_Surface* s = r.surface) {
                if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
                const int y0 = baseline - r.baseline;
                for (int sy = 0; sy < s->h; ++sy) {
                    int dy = y0 + sy;
                    // Surfaces may stick out of the bitmap through clipping, negative offsets or
                    // tall marks, so rows and columns are tested before each write.
                    if (dy < 0 || dy >= height) continue;
                    uint8_t* dst = bitmap.coverage.data() + size_t(dy) * width;
                    for (int sx = 0; sx < s->w; ++sx) {
                        int dx = x + sx;
                        if (dx < 0 || dx >= width) continue;
                        // Keeps the stronger coverage where neighbouring runs or closely spaced
                        // lines overlap. Overwriting would let a transparent pixel erase ink, and
                        // adding could overflow the byte.
                        dst[dx] = std::max(dst[dx], surfaceAlpha(s, sx, sy));
                    }
                }
                if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
                // The only place where the surfaces are freed. A return added between rendering
                // and this point would leak them.
                SDL_FreeSurface(s);
            }
            // Advances for runs without a surface too, so spaces keep their gap.
            x += r.width;
        }
    }
    return bitmap;
}

}  // namespace eng
