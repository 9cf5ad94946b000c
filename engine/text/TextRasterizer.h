#pragma once
// TextRasterizer: lays out and draws a text into a coverage bitmap on the CPU.
//
// The text (UTF-8) is cut into lines at "\n" and, inside a box width, at word
// boundaries: after spaces, and between characters of the scripts written
// without spaces (Chinese, Japanese, Korean, Thai), never before a combining
// mark or closing punctuation. A word wider than the box is cut between
// characters. Each line is cut into runs: characters of one script that the
// same font of the fallback chain provides. Every run is shaped by HarfBuzz
// (through SDL_ttf) with its script set, and the runs are put on one baseline.
//
// The result is a one-byte coverage per pixel; the caller tints it (text and
// shadow colour are drawn from the same bitmap, so changing them never costs
// another rasterisation). Needs no GL context.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/FontService.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Everything that decides the pixels, all in pixels.
struct TextStyle {
    FontFace face;
    int pixelSize = 12;
    int boxWidth = 0;   ///< lines wrap at this width; 0 = no wrapping
    int boxHeight = 0;  ///< the bitmap's height; 0 = the text's own height
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    int lineSpacing = 0;  ///< extra pixels between lines (may be negative)
};

/// A piece of text drawn in one font.
struct TextRun {
    std::string text;
    FontFace face;
};

struct TextBitmap {
    int width = 0;
    int height = 0;
    /// width * height coverage values (0 = empty, 255 = full), top row first.
    std::vector<uint8_t> coverage;
    int lineCount = 0;
    /// Every run in text order, line after line (for inspection and tests).
    std::vector<TextRun> runs;

    uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : coverage[size_t(y) * width + x];
    }
    /// Number of pixels with any coverage.
    size_t inkPixels() const;
};

class TextRasterizer {
  public:
    /// Bitmaps never grow beyond this many pixels a side (larger ones are clipped, with a log line).
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxPixelSize = 1024;

    /// Lays out and draws `utf8` (invalid bytes read as U+FFFD).
    static TextBitmap rasterize(const std::string& utf8, const TextStyle& style);
    /// The runs one line of text is cut into, without drawing.
    static std::vector<TextRun> splitRuns(const std::string& utf8, const FontFace& face, int pixelSize);
    /// Number of rasterize() calls so far in the process (for benchmarks).
    static uint64_t totalRasterizations();
};

}  // namespace eng
