// Track tile maker: draws a race track's tiles from its ground list, so the
// drawn ground and the physical ground are the same polyline.
//
//   tq_tiles --ground track-3.json --track T --ppu P --out DIR
//
// Reads the block-encoded ground list (track units), and writes into DIR, at P
// pixels per track unit (0.5 for the 1x art, 1 for the 2x art):
//   lineTex-T-m-1..9.png/.plist   80 mask frames "line-T-m-N.png" (1000 units
//                                 wide, opaque below the ground), one channel
//   lineTex-T-1..4.png/.plist     80 surface frames "line-T-N.png" (the rim
//                                 along the ground's edge, trimmed) and the
//                                 overlays "line-T-N-1.png"
//   line-T-m-bg.png               the ground picture the masks cut out
// Track 5 shares track 3's ground: pass --surfaces-only to write its surface
// sheets and overlays alone.
//
// A tile N spans x from 1000 (N - 1) to 1000 N units; its bottom edge lies at
// -400 units. A mask pixel is inside the ground when a vertical ray from its
// centre up crosses the ground an odd number of times (this also holds under
// an overhang).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pt {
    double x, y;
};

constexpr int kTiles = 80;
constexpr double kTileUnits = 1000.0;
constexpr double kBottom = -400.0;
constexpr double kHeadroom = 90.0;  // units above the tile's highest ground (overlays need some)

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "tq_tiles: %s\n", what.c_str());
    std::exit(1);
}

// The "ground" array of the track file: pairs of numbers. A tiny reader for
// our own generated files (numbers, brackets, commas, one key).
std::vector<Pt> readGround(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    size_t at = text.find("\"ground\"");
    if (at == std::string::npos) fail(path + ": no \"ground\"");
    at = text.find('[', at);
    size_t end = text.find("]\n", at);
    // The ground array ends at the first "]]" (closing the last pair and the list).
    end = text.find(']', text.find("]", text.find("]", at) + 1));
    std::vector<Pt> raw;
    const char* p = text.c_str() + at + 1;
    const char* stop = text.c_str() + text.size();
    while (p < stop) {
        while (p < stop && *p != '[' && *p != ']') ++p;
        if (p >= stop || *p == ']') break;
        ++p;
        char* next = nullptr;
        double x = std::strtod(p, &next);
        p = next;
        while (*p == ',' || *p == ' ') ++p;
        double y = std::strtod(p, &next);
        p = next;
        while (p < stop && *p != ']') ++p;
        ++p;
        raw.push_back({x, y});
    }
    (void)end;
    // Absolute x: a closing point (x exactly 2000) lies on its block's right edge.
    std::vector<Pt> pts;
    double block = 0;
    for (const Pt& r : raw) {
        if (r.x == 2000.0) {
            pts.push_back({block + 2000.0, r.y});
            block += 2000.0;
        } else {
            pts.push_back({block + r.x, r.y});
        }
    }
    if (pts.size() < 2) fail(path + ": a ground list needs two points");
    return pts;
}

struct Rgba {
    uint8_t r, g, b, a;
};

struct Picture {
    int w = 0, h = 0, channels = 4;
    std::vector<uint8_t> px;
    Picture() = default;
    Picture(int w_, int h_, int c) : w(w_), h(h_), channels(c), px(size_t(w_) * h_ * c, 0) {}
    uint8_t* at(int x, int y) { return &px[(size_t(y) * w + x) * channels]; }
};

// Blends `c` over the pixel with coverage `k` (straight alpha).
void blend(Picture& p, int x, int y, Rgba c, double k) {
    if (x < 0 || y < 0 || x >= p.w || y >= p.h || k <= 0) return;
    k = std::min(1.0, k) * c.a / 255.0;
    uint8_t* d = p.at(x, y);
    const double da = d[3] / 255.0;
    const double oa = k + da * (1 - k);
    if (oa <= 0) return;
    const uint8_t src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) d[i] = uint8_t(std::lround((src[i] * k + d[i] * da * (1 - k)) / oa));
    d[3] = uint8_t(std::lround(oa * 255));
}

// Heights where the ground crosses the vertical line at x, highest first.
void crossings(const std::vector<Pt>& g, double x, std::vector<double>& out) {
    out.clear();
    for (size_t i = 1; i < g.size(); ++i) {
        const Pt a = g[i - 1], b = g[i];
        const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (lo == hi || x < lo || x >= hi) continue;
        out.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    std::sort(out.begin(), out.end(), std::greater<double>());
}

// Slope of the ground at x near height y (for the rim's thickness across it).
double slopeAt(const std::vector<Pt>& g, double x, double y) {
    double best = 1e9, slope = 0;
    for (size_t i = 1; i < g.size(); ++i) {
        const Pt a = g[i - 1], b = g[i];
        if (a.x == b.x || x < std::min(a.x, b.x) || x >= std::max(a.x, b.x)) continue;
        const double yy = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (std::abs(yy - y) < best) best = std::abs(yy - y), slope = (b.y - a.y) / (b.x - a.x);
    }
    return slope;
}

struct Theme {
    Rgba rim, rimDark, body, soilTop, soilBottom, pebble, pebbleDark, rail, post;
    int style;  // 0 grass, 1 moon dust, 2 snow, 3 ice, 4 cobbles
};

Theme themeFor(int track) {
    switch (track) {
        case 2:  // moon dust over lilac rock
            return {{214, 206, 232, 255}, {120, 104, 160, 255},
                    {176, 164, 210, 255}, {112, 92, 150, 255},
                    {62, 48, 96, 255},    {146, 126, 184, 255},
                    {84, 66, 118, 255},   {255, 206, 64, 255},
                    {90, 96, 120, 255},   1};
        case 3:  // snow over brown earth
            return {{255, 255, 255, 255}, {150, 196, 232, 255},
                    {226, 240, 252, 255}, {150, 98, 62, 255},
                    {92, 58, 36, 255},    {178, 124, 84, 255},
                    {110, 70, 44, 255},   {226, 52, 60, 255},
                    {255, 255, 255, 255}, 2};
        case 4:  // snow and ice over blue ice
            return {{250, 254, 255, 255}, {120, 180, 226, 255},
                    {206, 234, 250, 255}, {110, 170, 214, 255},
                    {52, 98, 160, 255},   {168, 212, 240, 255},
                    {74, 128, 186, 255},  {255, 140, 40, 255},
                    {70, 90, 120, 255},   3};
        case 5:  // cobbles over brown earth
            return {{196, 188, 176, 255}, {110, 96, 84, 255},
                    {160, 150, 138, 255}, {150, 98, 62, 255},
                    {92, 58, 36, 255},    {178, 124, 84, 255},
                    {110, 70, 44, 255},   {150, 96, 48, 255},
                    {110, 68, 34, 255},   4};
        default:  // grass over sandy soil
            return {{120, 214, 72, 255}, {52, 140, 40, 255},
                    {92, 186, 56, 255},  {222, 156, 84, 255},
                    {168, 96, 48, 255},  {238, 186, 120, 255},
                    {176, 112, 62, 255}, {150, 96, 48, 255},
                    {110, 68, 34, 255},  0};
    }
}

// A deterministic hash for scattering details.
uint32_t hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

struct Frame {
    std::string name;
    Picture pic;  // trimmed
    int sourceW = 0, sourceH = 0;
    int trimX = 0, trimY = 0;  // top-left of the trimmed rectangle in the source
    int x = 0, y = 0;          // place in the sheet
};

// Cuts a frame down to its non-transparent pixels (alpha in the last channel).
void trim(Frame& f) {
    Picture& p = f.pic;
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[p.channels - 1]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    Picture out(x1 - x0 + 1, y1 - y0 + 1, p.channels);
    for (int y = y0; y <= y1; ++y) std::memcpy(out.at(0, y - y0), p.at(x0, y), size_t(out.w) * p.channels);
    f.trimX = x0, f.trimY = y0;
    f.pic = std::move(out);
}

void writePng(const std::string& path, const Picture& p) {
    if (!stbi_write_png(path.c_str(), p.w, p.h, p.channels, p.px.data(), p.w * p.channels))
        fail("cannot write " + path);
}

// Shelf packing in frame order: rows of k frames, k chosen for the smallest
// sheet within 4096 x 4096 (wasted corners cost memory in every race).
void writeSheet(const std::string& dir, const std::string& stem, std::vector<Frame>& frames, bool alphaOnly) {
    constexpr int kMax = 4096, kPad = 2;
    auto layout = [&](size_t perRow, bool place, int& outW, int& outH) {
        int x = 0, y = 0, rowH = 0, w = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            Frame& f = frames[i];
            if (i % perRow == 0 && i > 0) x = 0, y += rowH + kPad, rowH = 0;
            if (place) f.x = x, f.y = y;
            x += f.pic.w + kPad;
            rowH = std::max(rowH, f.pic.h);
            w = std::max(w, x - kPad);
        }
        outW = w, outH = y + rowH;
    };
    size_t best = 0;
    long long bestArea = -1;
    for (size_t k = 1; k <= frames.size(); ++k) {
        int tw = 0, th = 0;
        layout(k, false, tw, th);
        if (tw > kMax || th > kMax) continue;
        if (bestArea < 0 || (long long)tw * th < bestArea) best = k, bestArea = (long long)tw * th;
    }
    if (best == 0) fail(stem + ": the frames do not fit a 4096 x 4096 sheet");
    int w = 0, h = 0;
    layout(best, true, w, h);
    // Masks are stored as white with alpha (two channels in the PNG); the
    // plist declares that only their alpha matters.
    Picture sheet(w, h, alphaOnly ? 2 : 4);
    for (const Frame& f : frames)
        for (int r = 0; r < f.pic.h; ++r) {
            const uint8_t* src = const_cast<Frame&>(f).pic.at(0, r);
            uint8_t* dst = sheet.at(f.x, f.y + r);
            if (alphaOnly) {
                for (int i = 0; i < f.pic.w; ++i) dst[2 * i] = 255, dst[2 * i + 1] = src[i];
            } else {
                std::memcpy(dst, src, size_t(f.pic.w) * 4);
            }
        }
    writePng(dir + "/" + stem + ".png", sheet);
    std::ofstream out(dir + "/" + stem + ".plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>frames</key>\n\t<dict>\n";
    for (const Frame& f : frames) {
        const double offX = (f.trimX + f.pic.w / 2.0) - f.sourceW / 2.0;
        const double offY = f.sourceH / 2.0 - (f.trimY + f.pic.h / 2.0);
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "\t\t<key>%s</key>\n\t\t<dict>\n\t\t\t<key>x</key><integer>%d</integer>\n"
                      "\t\t\t<key>y</key><integer>%d</integer>\n\t\t\t<key>w</key><integer>%d</integer>\n"
                      "\t\t\t<key>h</key><integer>%d</integer>\n\t\t\t<key>rotated</key><false/>\n"
                      "\t\t\t<key>sourceW</key><integer>%d</integer>\n"
                      "\t\t\t<key>sourceH</key><integer>%d</integer>\n"
                      "\t\t\t<key>offsetX</key><real>%.1f</real>\n\t\t\t<key>offsetY</key><real>%.1f</real>\n"
                      "\t\t</dict>\n",
                      f.name.c_str(), f.x, f.y, f.pic.w, f.pic.h, f.sourceW, f.sourceH, offX, offY);
        out << buf;
    }
    out << "\t</dict>\n";
    if (alphaOnly) out << "\t<key>pixelFormat</key>\n\t<string>A8</string>\n";
    out << "\t<key>texture</key>\n\t<string>" << stem << ".png</string>\n</dict>\n</plist>\n";
}

struct TileBox {
    int w, h;      // pixels
    double top;    // units at the top edge
    double units;  // the height asked for, in units, before rounding to pixels
};

// The race puts tile N's fuel can at f x the mask's height above the tile's
// bottom edge (the tables are the race's, RoadTrack.cpp): a can tile's mask is
// made as tall as puts the can where a car driving by picks it up.
double fuelFactor(int track, int tile) {
    struct Can {
        int tile;
        double f;
    };
    static const std::vector<Can> kCans[] = {
        {},
        {{4, 1.1}, {10, 1.1}, {20, 1.2}, {30, 1.0}, {48, 1.0}, {66, 1.0}},
        {{4, 1.1}, {10, 1.1}, {20, 1.1}, {30, 1.1}, {48, 1.1}, {64, 1.1}, {73, 1.1}},
        {{4, 1.1}, {10, 1.1}, {20, 1.1}, {30, 1.1}, {48, 1.1}, {66, 1.1}},
        {{4, 1.1}, {10, 0.9}, {20, 1.1}, {30, 1.1}, {48, 1.1}, {66, 0.8}},
    };
    const int list = track == 5 ? 3 : track;
    if (list < 1 || list > 4) return 0;
    for (const Can& c : kCans[list])
        if (c.tile == tile) return c.f;
    return 0;
}

constexpr double kCanLift = 100;     // units above the ground: a passing car's chassis centre
constexpr double kCanHeadroom = 16;  // the least room above a can tile's highest ground

TileBox boxOf(const std::vector<Pt>& g, int n, double ppu, int track) {
    double maxY = kBottom;
    const double x0 = (n - 1) * kTileUnits, x1 = n * kTileUnits;
    for (size_t i = 1; i < g.size(); ++i) {
        const Pt a = g[i - 1], b = g[i];
        if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1) continue;
        maxY = std::max({maxY, a.y, b.y});
    }
    double units = maxY + kHeadroom - kBottom;
    if (const double f = fuelFactor(track, n); f > 0) {
        // The can's centre is f x height - 400 units, at the tile's left edge.
        std::vector<double> at;
        crossings(g, x0, at);
        const double ground = at.empty() ? maxY : at.front();
        units = std::max((ground + kCanLift - kBottom) / f, maxY + kCanHeadroom - kBottom);
    }
    TileBox box;
    box.w = int(std::lround(kTileUnits * ppu));
    box.h = int(std::ceil(units * ppu));
    box.top = kBottom + box.h / ppu;
    box.units = units;
    return box;
}

Picture mask(const std::vector<Pt>& g, int n, double ppu, const TileBox& box) {
    Picture p(box.w, box.h, 1);
    std::vector<double> ys;
    for (int i = 0; i < box.w; ++i) {
        crossings(g, (n - 1) * kTileUnits + (i + 0.5) / ppu, ys);
        for (int j = 0; j < box.h; ++j) {
            const double y = box.top - (j + 0.5) / ppu;
            int above = 0;
            for (double c : ys) above += c > y;
            p.at(i, j)[0] = (above & 1) ? 255 : 0;
        }
    }
    return p;
}

// The rim along the ground's upper edges (and a thin line under overhangs).
Picture surface(const std::vector<Pt>& g, int n, double ppu, const TileBox& box, const Theme& t) {
    Picture p(box.w, box.h, 4);
    std::vector<double> ys;
    const double band = t.style == 2 || t.style == 3 ? 30 : t.style == 4 ? 26 : 22;  // units
    for (int i = 0; i < box.w; ++i) {
        const double x = (n - 1) * kTileUnits + (i + 0.5) / ppu;
        crossings(g, x, ys);
        for (size_t k = 0; k < ys.size(); ++k) {
            const double c = ys[k];
            const bool top = k % 2 == 0;
            const double slope = slopeAt(g, x, c);
            const double across = std::sqrt(1 + slope * slope);  // vertical units per unit of thickness
            const double thick = (top ? band : 6) * across;
            const double j0 = (box.top - c) * ppu;  // pixel row of the edge
            for (int j = int(std::floor(j0 - 3 * across * ppu * 2));
                 j <= int(std::ceil(j0 + thick * ppu)) + 1; ++j) {
                const double depth = ((j + 0.5) - j0) / ppu;  // units below the edge (negative above)
                if (!top) {
                    // under an overhang the ground is above: a dark line on its underside
                    const double d = -depth;
                    if (d > 0 && d < thick) blend(p, i, j, t.rimDark, std::min(1.0, d * ppu + 0.5));
                    continue;
                }
                // Edge anti-aliasing, all of it above the mask: the race clips
                // the ground picture with the mask at alpha threshold 0, and a
                // filtered mask lets it through up to a pixel above the edge.
                // A rim at part strength there would let the ground's colour
                // show as a thin stepped line along the top (plain to see
                // under white snow), so the rim is whole to a pixel above the
                // edge and fades over the pixel above that.
                const double cover = std::clamp(depth * ppu + 2.0, 0.0, 1.0);
                if (cover <= 0) continue;
                const double u = depth / across;  // thickness units
                Rgba col = u < 4 ? t.rim : t.body;
                if (t.style == 4) {  // cobbles: rounded stones in a row
                    const double s = std::fmod(x + 1000000, 38.0);
                    const double dx = (s - 19) / 19, dy = (u - 13) / 13;
                    col = dx * dx + dy * dy < 0.8 ? (hash(int(x / 38), 7) % 2 ? t.rim : t.body) : t.rimDark;
                }
                double k = cover;
                const double fade = thick / across;
                if (u > fade - 4) k *= std::clamp((fade - u) / 4, 0.0, 1.0);  // soft lower edge
                blend(p, i, j, col, k);
                if (u > fade - 7 && u < fade - 3 && t.style != 4) blend(p, i, j, t.rimDark, 0.5 * cover);
            }
            if (!top) continue;
            // Details standing on the edge: grass tufts, snow lumps, dust sparkles.
            const int cell = int(std::floor(x / 23));
            const uint32_t hsh = hash(uint32_t(cell), uint32_t(n * 131 + t.style));
            if (t.style == 0 && hsh % 3 == 0) {
                const double cx = cell * 23 + 11.5, hgt = 8 + hsh % 9;
                const double dx = std::abs(x - cx) / 5;
                if (dx < 1) {
                    const double tip = hgt * (1 - dx);
                    for (int j = int(std::floor(j0 - tip * ppu)); j <= int(j0); ++j)
                        blend(p, i, j, t.rim, 1.0);
                }
            } else if ((t.style == 2 || t.style == 3) && hsh % 4 == 0) {
                const double cx = cell * 23 + 11.5, r = 6 + hsh % 5;
                const double dx = (x - cx) / r;
                if (std::abs(dx) < 1) {
                    const double up = r * std::sqrt(1 - dx * dx) * 0.6;
                    for (int j = int(std::floor(j0 - up * ppu)); j <= int(j0) + 1; ++j)
                        blend(p, i, j, t.rim, 1.0);
                }
            }
        }
    }
    return p;
}

// The ground picture: soil from light to dark with scattered pebbles.
Picture groundPicture(int w, int h, double ppu, const Theme& t) {
    // One even colour: tiles of different heights centre the picture at
    // different heights, so anything that changes with depth would show a
    // step at every tile's edge.
    Picture p(w, h, 4);
    const uint8_t a[3] = {t.soilTop.r, t.soilTop.g, t.soilTop.b};
    const uint8_t b[3] = {t.soilBottom.r, t.soilBottom.g, t.soilBottom.b};
    uint8_t soil[4] = {0, 0, 0, 255};
    for (int c = 0; c < 3; ++c) soil[c] = uint8_t(std::lround(a[c] + (b[c] - a[c]) * 0.3));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) std::memcpy(p.at(i, j), soil, 4);
    // Pebbles on a jittered grid, each inside its cell, so none is cut at a
    // tile's edge (the grid divides the width).
    const double cellU = 50;
    const int cols = std::max(1, int(std::lround(w / ppu / cellU)));
    const int rows = int(std::ceil(h / ppu / cellU));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t hs = hash(uint32_t(c), uint32_t(r) + 99);
            if (hs % 3 == 0) continue;
            const double cx = (c + 0.2 + (hs % 60) / 100.0) * cellU * ppu;
            const double cy = (r + 0.2 + ((hs >> 8) % 60) / 100.0) * cellU * ppu;
            const double rx = (5 + (hs >> 16) % 5) * ppu, ry = rx * 0.7;
            for (int j = int(cy - ry - 1); j <= int(cy + ry + 1); ++j)
                for (int i = int(cx - rx - 1); i <= int(cx + rx + 1); ++i) {
                    const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
                    const double e = dx * dx + dy * dy;
                    if (e < 1) {
                        const int ii = ((i % w) + w) % w;
                        blend(p, ii, j, e < 0.55 && dy < 0 ? t.pebble : t.pebbleDark,
                              std::min(1.0, (1 - e) * 6));
                    }
                }
        }
    return p;
}

// An overlay along the ground of a tile: a railing (bridge, fence) or a
// candy-cane fence, with posts every 100 units.
Picture overlay(const std::vector<Pt>& g, int n, double ppu, const TileBox& box, const Theme& t) {
    Picture p(box.w, box.h, 4);
    std::vector<double> ys;
    for (int i = 0; i < box.w; ++i) {
        const double x = (n - 1) * kTileUnits + (i + 0.5) / ppu;
        crossings(g, x, ys);
        if (ys.empty()) continue;
        const double c = ys.front();
        const double j0 = (box.top - c) * ppu;
        const double postPhase = std::fmod(x + 1000000, 100.0);
        const bool post = postPhase < 9;
        for (int j = int(j0 - 62 * ppu); j <= int(j0); ++j) {
            const double up = (j0 - (j + 0.5)) / ppu;
            if (post && up < 60) {
                Rgba col = t.post;
                if (t.style == 2 && int((up + postPhase) / 8) % 2) col = t.rail;  // candy stripes
                blend(p, i, j, col, 1.0);
            } else if ((up > 28 && up < 34) || (up > 50 && up < 57)) {
                blend(p, i, j, t.rail, 1.0);
            } else if (t.style == 1 && post && up >= 60 && up < 68) {
                blend(p, i, j, {255, 240, 150, 255}, 1.0);  // lamps on the space rail
            }
        }
    }
    return p;
}

std::vector<int> overlayTiles(int track) {
    switch (track) {
        case 1:
            return {37, 38, 62, 63, 64};
        case 2:
            return {35, 36, 37, 38, 59, 60, 61, 62};
        case 3:
        case 5:
            return {35, 36, 37, 38};
        default:
            return {};
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string groundFile, outDir;
    int track = 0;
    double ppu = 0;
    bool surfacesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--ground")
            groundFile = value();
        else if (a == "--track")
            track = std::atoi(value().c_str());
        else if (a == "--ppu")
            ppu = std::atof(value().c_str());
        else if (a == "--out")
            outDir = value();
        else if (a == "--surfaces-only")
            surfacesOnly = true;
        else
            fail("unknown option " + a);
    }
    if (groundFile.empty() || outDir.empty() || track < 1 || ppu <= 0)
        fail("usage: tq_tiles --ground FILE --track T --ppu P --out DIR [--surfaces-only]");
    const std::vector<Pt> g = readGround(groundFile);
    const Theme theme = themeFor(track);
    const std::string T = std::to_string(track);

    std::vector<TileBox> boxes;
    double maxUnits = 0;
    for (int n = 1; n <= kTiles; ++n) {
        boxes.push_back(boxOf(g, n, ppu, track));
        maxUnits = std::max(maxUnits, boxes.back().units);
    }
    // The ground picture covers the tallest mask; whole pairs of units, so the
    // 2x picture is exactly twice the 1x one.
    const int maxH = int(std::lround(2 * std::ceil(maxUnits / 2) * ppu));

    if (!surfacesOnly) {
        for (int sheet = 0; sheet < 9; ++sheet) {
            std::vector<Frame> frames;
            for (int n = sheet * 9 + 1; n <= std::min(kTiles, sheet * 9 + 9); ++n) {
                Frame f;
                f.name = "line-" + T + "-m-" + std::to_string(n) + ".png";
                f.pic = mask(g, n, ppu, boxes[n - 1]);
                f.sourceW = f.pic.w, f.sourceH = f.pic.h;
                frames.push_back(std::move(f));
            }
            writeSheet(outDir, "lineTex-" + T + "-m-" + std::to_string(sheet + 1), frames, true);
        }
        writePng(outDir + "/line-" + T + "-m-bg.png", groundPicture(boxes[0].w, maxH, ppu, theme));
    }
    const std::vector<int> overlays = overlayTiles(track);
    for (int sheet = 0; sheet < 4; ++sheet) {
        std::vector<Frame> frames;
        for (int n = sheet * 20 + 1; n <= sheet * 20 + 20; ++n) {
            Frame f;
            f.name = "line-" + T + "-" + std::to_string(n) + ".png";
            f.pic = surface(g, n, ppu, boxes[n - 1], theme);
            f.sourceW = f.pic.w, f.sourceH = f.pic.h;
            trim(f);
            frames.push_back(std::move(f));
            if (std::find(overlays.begin(), overlays.end(), n) != overlays.end()) {
                Frame o;
                o.name = "line-" + T + "-" + std::to_string(n) + "-1.png";
                o.pic = overlay(g, n, ppu, boxes[n - 1], theme);
                o.sourceW = o.pic.w, o.sourceH = o.pic.h;
                trim(o);
                frames.push_back(std::move(o));
            }
        }
        writeSheet(outDir, "lineTex-" + T + "-" + std::to_string(sheet + 1), frames, false);
    }
    return 0;
}
