// Text layout and rasterising on the CPU: every language shows, fallback
// fonts per run, wrapping, line breaks, alignment, bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FontService.h"
#include "engine/text/TextRasterizer.h"

namespace eng {
namespace {

// Lays out and rasterises strings without a renderer, then inspects the TextBitmap: its size, line
// count, coverage values and the runs it was built from. Each run carries its text and the font
// face that drew it, so joining the runs shows whether any text was lost, and asking the face's
// font shows whether it has the glyphs. The helpers decode UTF-8, name a face's family, measure
// ink and build a default style. The font service is shared by the tests, so a language set in one
// is reset at its end.
std::u32string utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes, read from the lead byte. The input must be
        // well-formed, since the bytes that follow are not checked.
        int n = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // The mask keeps the payload bits of the lead byte: 0x1F for n = 1, 0x0F for 2, 0x07 for
        // 3. For E0 B8 81 the value goes 0, then 0x38, then 0xE01, the Thai letter ก.
        char32_t c = n == 0 ? b : b & (0x3F >> n);
        for (int k = 1; k <= n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

// Opens the face at an arbitrary size just to read its family name. A font that cannot be opened,
// or has no name, gives an empty string, which then fails the comparison in the calling test.
std::string familyOf(const FontFace& face) {
    TTF_Font* font = FontService::getInstance().font(face, 16);
    const char* family = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return family ? family : "";
}

/// Columns and rows that hold ink: {minX, maxX, minY, maxY}, or all -1.
struct Ink {
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
};
Ink inkBounds(const TextBitmap& b) {
    Ink ink;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            // Pixels under half coverage are skipped, so faint antialiased edges don't widen the
            // bounds.
            if (b.at(x, y) < 128) continue;
            if (ink.minX < 0 || x < ink.minX) ink.minX = x;
            if (x > ink.maxX) ink.maxX = x;
            // Rows are visited top to bottom, so the first inked row is the minimum and the latest
            // one is the maximum.
            if (ink.minY < 0) ink.minY = y;
            ink.maxY = y;
        }
    }
    return ink;
}

// Sets no box, so text is not wrapped unless a test gives the style a width or the string holds
// line breaks.
TextStyle style(const char* systemFont = "HelveticaNeue-Bold", int pixels = 32) {
    TextStyle s;
    s.face = FontService::getInstance().resolve(systemFont);
    s.pixelSize = pixels;
    return s;
}

// --- every language --------------------------------------------------------------

struct Phrase {
    const char* language;
    const char* text;
};

const Phrase kPhrases[] = {
    {"da", "Hej! Køb nu: æøå"},
    {"nl", "Hallo! Nu kopen: één"},
    {"en", "Hello! Buy now: 123"},
    {"fi", "Hei! Osta nyt: äö"},
    {"fr", "Bonjour ! Acheter : çàéû"},
    {"de", "Hallo! Jetzt kaufen: äöüß"},
    {"el", "Γειά σου! Αγόρασε τώρα:"},
    {"it", "Ciao! Compra ora: è"},
    {"nb", "Hei! Kjøp nå: æøå"},
    {"pt", "Olá! Comprar agora: ção"},
    {"pt-BR", "Oi! Comprar já: ção"},
    {"ru", "Привет! Купить сейчас: ё"},
    {"es", "¡Hola! ¿Comprar ahora?: ñ"},
    {"sv", "Hej! Köp nu: åäö"},
    {"vi", "Xin chào! Mua ngay: Việt Nam ữ ặ"},
    {"id", "Halo! Beli sekarang:"},
    {"zh-Hant", "你好！立即購買：車"},
    {"zh-Hans", "你好！立即购买：车"},
    {"ko", "안녕하세요! 지금 구매:"},
    {"ms", "Helo! Beli sekarang:"},
    {"th", "สวัสดี: ซื้อเลย!"},
    {"ja", "こんにちは！今すぐ購入：カー"},
    {"tr", "Merhaba! Şimdi satın al: ğış"},
};

class EveryLanguage : public ::testing::TestWithParam<Phrase> {};

TEST_P(EveryLanguage, RendersEveryCharacterFromAFontThatHasIt) {
    const Phrase& p = GetParam();
    FontService& fonts = FontService::getInstance();
    fonts.setLanguage(p.language);
    for (const char* font : {"HelveticaNeue-Bold", "HelveticaNeue-Medium"}) {
        TextStyle s = style(font, 28);
        TextBitmap b = TextRasterizer::rasterize(p.text, s);
        // No box and no line break in the phrases, so a second line would mean an unwanted wrap.
        EXPECT_EQ(b.lineCount, 1);
        EXPECT_GT(b.inkPixels(), 200u) << p.language;
        std::string joined;
        for (const TextRun& run : b.runs) {
            joined += run.text;
            TTF_Font* f = fonts.font(run.face, s.pixelSize);
            ASSERT_NE(f, nullptr);
            // Checks each character against the face of its own run rather than the requested one,
            // since fallback may have picked another font for that run.
            for (char32_t c : utf32(run.text)) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(f, c))
                    << p.language << ": U+" << std::hex << unsigned(c) << " in " << run.face.path;
            }
        }
        // Without this, a character dropped from every run would go unnoticed by the glyph check
        // above.
        EXPECT_EQ(joined, p.text);
    }
    // Puts the shared service back, so later tests don't choose fonts for the last phrase's
    // language.
    fonts.setLanguage("");
}

INSTANTIATE_TEST_SUITE_P(Text, EveryLanguage, ::testing::ValuesIn(kPhrases), [](const auto& info) {
    std::string name = info.param.language;
    // GoogleTest allows only letters, digits and underscores in parameter names, so "pt-BR"
    // becomes "pt_BR".
    for (char& c : name) c = c == '-' ? '_' : c;
    return name;
});

// --- fallback runs ---------------------------------------------------------------

TEST(TextRuns, ThaiPunctuationComesFromTheLatinFont) {
    // Noto Sans Thai has no ':' or '!': they must not fall to a missing-glyph box.
    auto runs = TextRasterizer::splitRuns("สวัสดี: ซื้อเลย!", style().face, 32);
    // The space after the colon stays in the colon's run; a run of its own would make five.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "สวัสดี");
    EXPECT_EQ(runs[1].text, ": ");
    EXPECT_EQ(runs[2].text, "ซื้อเลย");
    EXPECT_EQ(runs[3].text, "!");
    EXPECT_EQ(familyOf(runs[0].face), "Noto Sans Thai");
    EXPECT_EQ(familyOf(runs[1].face), "Noto Sans");
    EXPECT_EQ(familyOf(runs[2].face), "Noto Sans Thai");
    EXPECT_EQ(familyOf(runs[3].face), "Noto Sans");
}

TEST(TextRuns, SplitByFontAndScript) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        // Parallel to runs: entry i is the family expected for run i.
        std::vector<std::string> families;
    } cases[] = {
        {"Coins: 1500", {"Coins: 1500"}, {"Noto Sans"}},
        {"Việt Nam", {"Việt Nam"}, {"Noto Sans"}},  // combining forms stay with their letters
        {"Score 100 点", {"Score 100 ", "点"}, {"Noto Sans", "Noto Sans CJK SC"}},
        {"Go Привет", {"Go ", "Привет"}, {"Noto Sans", "Noto Sans"}},  // one font, two scripts
    };
    for (const Case& c : cases) {
        auto runs = TextRasterizer::splitRuns(c.text, style().face, 32);
        // Fatal, because the loop below indexes both expected lists by the actual number of runs.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i]) << c.text;
            EXPECT_EQ(familyOf(runs[i].face), c.families[i]) << c.text;
        }
    }
}

TEST(TextRuns, MixedFontsShareOneBaseline) {
    // The Latin "!" after Thai text sits on the Thai baseline: its bottom is
    // level with the bottom of the Thai consonants before it.
    TextBitmap thai = TextRasterizer::rasterize("กกก", style());
    TextBitmap mixed = TextRasterizer::rasterize("กกก!", style());
    // The width of the Thai text alone marks the border: columns left of it belong to the Thai
    // letters, the rest to the "!". Rows are scanned downwards, so the last row written to each
    // variable is the lowest one with ink.
    int thaiBottom = -1, bangBottom = -1;
    for (int y = 0; y < mixed.height; ++y) {
        for (int x = 0; x < mixed.width; ++x) {
            if (mixed.at(x, y) < 128) continue;
            (x < thai.width ? thaiBottom : bangBottom) = y;
        }
    }
    // Still -1 if the "!" left no ink, which could otherwise pass for a bottom row.
    ASSERT_GT(bangBottom, 0);
    EXPECT_NEAR(bangBottom, thaiBottom, 1);
}

// --- sizes and lines -------------------------------------------------------------

TEST(TextLayout, WiderTextAndLargerFontsGrow) {
    int previous = 0;
    for (const char* t : {"1", "12", "123", "1234", "12345"}) {
        TextBitmap b = TextRasterizer::rasterize(t, style());
        EXPECT_GT(b.width, previous) << t;
        previous = b.width;
    }
    TextBitmap small = TextRasterizer::rasterize("Coins", style("HelveticaNeue-Bold", 20));
    TextBitmap large = TextRasterizer::rasterize("Coins", style("HelveticaNeue-Bold", 40));
    // Doubling the pixel size should roughly double the box. Asking for more than one and a half
    // times leaves room for rounding.
    EXPECT_GT(large.height, small.height * 3 / 2);
    EXPECT_GT(large.width, small.width * 3 / 2);
}

TEST(TextLayout, WrapsAtWordsInsideTheBox) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    TextStyle s = style();
    TextBitmap one = TextRasterizer::rasterize(sentence, s);
    s.boxWidth = 200;
    TextBitmap wrapped = TextRasterizer::rasterize(sentence, s);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GE(wrapped.lineCount, 3);
    // The bitmap takes the full box width, not the width of its longest line.
    EXPECT_EQ(wrapped.width, 200);
    EXPECT_GT(wrapped.height, one.height * 2);
    // One run per line here: whole words, no spaces at the ends, nothing lost.
    ASSERT_EQ(wrapped.runs.size(), size_t(wrapped.lineCount));
    // The spaces at the line breaks are dropped, so putting one space between runs must give back
    // the sentence.
    std::string rejoined;
    for (const TextRun& run : wrapped.runs) {
        EXPECT_NE(run.text.front(), ' ');
        EXPECT_NE(run.text.back(), ' ');
        // Rasterised again without a box, the run shows its natural width, which the fixed bitmap
        // width would hide.
        EXPECT_LE(TextRasterizer::rasterize(run.text, style()).width, 200) << run.text;
        rejoined += (rejoined.empty() ? "" : " ") + run.text;
    }
    EXPECT_EQ(rejoined, sentence);
}

TEST(TextLayout, WrapsScriptsWithoutSpacesBetweenCharacters) {
    struct Case {
        const char* text;
        int box;
    } cases[] = {
        {"你好世界。你好世界。你好世界。", 150},
        {"こんにちは、ようこそ。ゲームをはじめよう！", 150},
        {"สวัสดีครับยินดีต้อนรับสู่เกมของเรา", 150},
    };
    // Closing punctuation, and Thai vowels and marks that belong to the letter before them. The
    // combining marks are written as escapes because typed directly they would attach to their
    // neighbour.
    const std::u32string cannotStart =
        U"。、！：ะาำๅๆ\u0E31\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C";
    for (const Case& c : cases) {
        TextStyle s = style();
        s.boxWidth = c.box;
        TextBitmap b = TextRasterizer::rasterize(c.text, s);
        EXPECT_GE(b.lineCount, 2) << c.text;
        std::string rejoined;
        for (const TextRun& run : b.runs) {
            // These texts hold no spaces to drop at a break, so the runs join directly.
            rejoined += run.text;
            EXPECT_LE(TextRasterizer::rasterize(run.text, style()).width, c.box) << run.text;
        }
        EXPECT_EQ(rejoined, c.text);
        // Runs here are one per line: none may start with a mark or closing punctuation.
        ASSERT_EQ(b.runs.size(), size_t(b.lineCount)) << c.text;
        for (const TextRun& run : b.runs) {
            EXPECT_EQ(cannotStart.find(utf32(run.text).front()), std::u32string::npos) << run.text;
        }
    }
}

TEST(TextLayout, CutsAWordWiderThanTheBox) {
    TextStyle s = style();
    s.boxWidth = 80;
    // The long word needs at least two lines and "go" takes another. The four spaces between them
    // fall at a break and must vanish, so they appear in no run.
    TextBitmap b = TextRasterizer::rasterize("Supercalifragilistic    go", s);
    EXPECT_GE(b.lineCount, 3);
    std::string rejoined;
    for (const TextRun& run : b.runs) {
        // Each piece of the cut word must fit by itself, with no overhang past 80 pixels.
        EXPECT_LE(TextRasterizer::rasterize(run.text, style()).width, 80) << run.text;
        rejoined += run.text;
    }
    EXPECT_EQ(rejoined, "Supercalifragilisticgo");
}

TEST(TextLayout, ExplicitLineBreaksAndLineSpacing) {
    TextStyle s = style();
    TextBitmap one = TextRasterizer::rasterize("A", s);
    TextBitmap four = TextRasterizer::rasterize("A\nB\n\nC", s);
    // The lines are A, B, an empty one and C: two breaks in a row make a line with no text.
    EXPECT_EQ(four.lineCount, 4);
    // The empty line is as tall as the others.
    EXPECT_EQ(four.height, 4 * one.height);
    s.lineSpacing = 10;
    TextBitmap spaced = TextRasterizer::rasterize("A\nB\n\nC", s);
    // Spacing goes between lines only: four lines have three gaps, which adds 30 pixels and
    // nothing after the last line.
    EXPECT_EQ(spaced.height, four.height + 3 * 10);
    // A carriage return with its line feed counts as one break; counted separately they would give
    // three lines.
    EXPECT_EQ(TextRasterizer::rasterize("A\r\nB", style()).lineCount, 2);
}

TEST(TextLayout, AlignsInsideTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float inkCenterX, inkCenterY;  // as fractions of the box
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.25f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 0.9f, 0.75f},
    };
    for (const Case& c : cases) {
        TextStyle s = style();
        s.boxWidth = 300;
        s.boxHeight = 120;
        s.hAlign = c.h;
        s.vAlign = c.v;
        TextBitmap b = TextRasterizer::rasterize("HH", s);
        ASSERT_EQ(b.width, 300);
        ASSERT_EQ(b.height, 120);
        Ink ink = inkBounds(b);
        // The middle of the ink as a fraction of the box. Rows count down from the top, so for Top
        // the expected 0.25 with its tolerance allows a middle between about rows 16 and 44 of
        // 120.
        float cx = (ink.minX + ink.maxX) / 2.0f / 300, cy = (ink.minY + ink.maxY) / 2.0f / 120;
        EXPECT_NEAR(cx, c.inkCenterX, 0.1f);
        EXPECT_NEAR(cy, c.inkCenterY, 0.12f);
    }
    // Lines of a block are aligned one by one.
    TextStyle s = style();
    // With no box, the widest line sets the width and the short line is aligned within it.
    s.hAlign = TextHAlignment::Right;
    TextBitmap b = TextRasterizer::rasterize("HHHHHH\nH", s);
    Ink lastLine;
    // Both lines are equally tall, so the lower half of the bitmap holds only the second.
    for (int y = b.height / 2; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y) >= 128 && (lastLine.minX < 0 || x < lastLine.minX)) lastLine.minX = x;
    // One H out of six, pushed right, starts about five sixths of the way across. Left-aligned it
    // would start near 0, and centred near five twelfths.
    EXPECT_GT(lastLine.minX, b.width * 2 / 3);
}

TEST(TextLayout, EmptyAndBadInput) {
    TextBitmap empty = TextRasterizer::rasterize("", style());
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    EXPECT_EQ(empty.lineCount, 0);

    TextStyle boxed = style();
    boxed.boxWidth = 50;
    boxed.boxHeight = 20;
    // A box keeps its size even without text, unlike the unboxed case above, which collapses to
    // nothing.
    TextBitmap emptyBox = TextRasterizer::rasterize("", boxed);
    EXPECT_EQ(emptyBox.width, 50);
    EXPECT_EQ(emptyBox.height, 20);
    EXPECT_EQ(emptyBox.inkPixels(), 0u);

    // Broken UTF-8 shows replacement characters rather than stopping the text.
    TextBitmap broken = TextRasterizer::rasterize("ab\xff\xc3(cd\xe2\x82", style());
    EXPECT_GT(broken.inkPixels(), 0u);
    // 0xFF never occurs in UTF-8, 0xC3 lacks its continuation byte before "(", and E2 82 stops one
    // byte short. The extra width over "abcd" comes from the "(" and from what is drawn for those
    // bytes.
    EXPECT_GT(broken.width, TextRasterizer::rasterize("abcd", style()).width);

    TextStyle silly = style();
    // A size below zero must still give a usable line height.
    silly.pixelSize = -5;
    EXPECT_GT(TextRasterizer::rasterize("x", silly).height, 0);
    TextStyle nofont = style();
    nofont.face = FontFace{};
    EXPECT_GT(TextRasterizer::rasterize("x", nofont).inkPixels(), 0u);  // the fallback chain still draws
}

}  // namespace
}  // namespace eng
