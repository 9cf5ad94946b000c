#include "tests/gallery/GalleryPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace tq::gallery {

namespace {

const char* const kTag = "gallery";

// A colour of a sample point; alpha 0 where nothing is.
using Shader = std::function<eng::Color4F(float x, float y)>;
const eng::Color4F kNothing(0, 0, 0, 0);

eng::Color4F rgb(int r, int g, int b, float a = 1.0f) { return eng::Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a); }

bool inDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A box of w x h at (left, top) with corners rounded by r.
bool inRoundBox(float x, float y, float left, float top, float w, float h, float r) {
    if (x < left || y < top || x > left + w || y > top + h) return false;
    // The nearest point of the box shrunk by r; inside when within r of it.
    const float nx = std::clamp(x, left + r, left + w - r), ny = std::clamp(y, top + r, top + h - r);
    return inDisc(x, y, nx, ny, r);
}

// A five-pointed star, point up, by the even-odd rule over its ten corners.
bool inStar(float x, float y, float cx, float cy, float outer, float inner) {
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
        const float r = i % 2 ? inner : outer;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
    }
    return inside;
}

// Samples `shade` 4 x 4 times per pixel (pixel (0, 0) covers [0, 1) x [0, 1),
// y down) and averages in premultiplied space, as a renderer would.
bool paint(const std::string& dir, const std::string& name, int w, int h, const Shader& shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    eng::Color4F c = shade(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / 16);
        }
    }
    eng::Image image;
    if (image.initWithRGBA(w, h, rgba.data()) && image.saveToFile(dir + "/" + name)) return true;
    ENG_LOGE(kTag, "could not write the picture %s into %s", name.c_str(), dir.c_str());
    return false;
}

// A little car facing right: body, a window at the front, two wheels.
eng::Color4F car(float x, float y) {
    if (inDisc(x, y, 10, 18, 5) || inDisc(x, y, 30, 18, 5)) {
        return inDisc(x, y, 10, 18, 2) || inDisc(x, y, 30, 18, 2) ? rgb(200, 200, 210) : rgb(40, 40, 50);
    }
    if (inRoundBox(x, y, 23, 5, 9, 7, 2)) return rgb(150, 220, 250);   // window
    if (inRoundBox(x, y, 14, 2, 20, 14, 5)) return rgb(240, 70, 60);   // cabin
    if (inRoundBox(x, y, 1, 8, 38, 11, 4)) return rgb(240, 70, 60);    // body
    return kNothing;
}

// The sheet: star.png at (2, 2, 28, 28), ball.png trimmed to (36, 2, 20, 20).
eng::Color4F sheet(float x, float y) {
    if (x < 32) {
        if (inStar(x, y, 16, 17, 13.5f, 6)) return inStar(x, y, 16, 17, 10.5f, 4.5f) ? rgb(255, 215, 40) : rgb(230, 140, 20);
        return kNothing;
    }
    if (inDisc(x, y, 46, 12, 10)) return inDisc(x, y, 43, 9, 3) ? rgb(255, 255, 255) : rgb(60, 120, 240);
    return kNothing;
}

// Opaque in the middle, alpha 100 (0.39) in a ring around it: the two
// clipping thresholds keep different amounts of it.
eng::Color4F mask(float x, float y) {
    if (inDisc(x, y, 32, 32, 14)) return eng::Color4F(1, 1, 1, 1);
    if (inDisc(x, y, 32, 32, 30)) return eng::Color4F(1, 1, 1, 100 / 255.0f);
    return kNothing;
}

Shader button(eng::Color4F fill, eng::Color4F edge) {
    return [=](float x, float y) {
        if (!inRoundBox(x, y, 0, 0, 80, 30, 10)) return kNothing;
        return inRoundBox(x, y, 2, 2, 76, 26, 8) ? fill : edge;
    };
}

Shader menuItem(bool selected) {
    return [=](float x, float y) {
        if (selected && inDisc(x, y, 13, 13, 13) && !inDisc(x, y, 13, 13, 10.5f)) return rgb(255, 255, 255);
        if (inDisc(x, y, 13, 13, 10)) return selected ? rgb(120, 210, 255) : rgb(40, 110, 220);
        return kNothing;
    };
}

// A soft white disc: alpha falls from 1 in the middle to 0 at the rim.
eng::Color4F spark(float x, float y) {
    const float d = std::hypot(x - 6, y - 6) / 6;
    return d < 1 ? eng::Color4F(1, 1, 1, 1 - d * d) : kNothing;
}

// buddy.atlas: body (1, 1, 20, 26), head (23, 1, 20, 20), arm (45, 1, 16, 6).
eng::Color4F buddy(float x, float y) {
    if (x < 22) return inRoundBox(x, y, 1, 1, 20, 26, 7) ? rgb(70, 190, 90) : kNothing;
    if (x < 44) {
        if (!inDisc(x, y, 33, 11, 10)) return kNothing;
        if (inDisc(x, y, 29.5f, 9, 1.8f) || inDisc(x, y, 36.5f, 9, 1.8f)) return rgb(30, 30, 40);
        if (y > 14 && y < 16.5f && std::abs(x - 33) < 4) return rgb(200, 60, 60);  // mouth
        return rgb(255, 210, 140);
    }
    return inRoundBox(x, y, 45, 1, 16, 6, 3) ? rgb(250, 150, 40) : kNothing;
}

}  // namespace

bool writeGalleryPictures(const std::string& dir) {
    const auto white = [](float x, float y) { return inDisc(x, y, 5, 5, 5) ? eng::Color4F(1, 1, 1, 1) : kNothing; };
    bool ok = true;
    ok &= paint(dir, "gallery-car.png", 40, 24, car);
    ok &= paint(dir, "gallery-sheet.png", 64, 32, sheet);
    ok &= paint(dir, "gallery-mask.png", 64, 64, mask);
    ok &= paint(dir, "gallery-dab.png", 10, 10, white);
    ok &= paint(dir, "gallery-button.png", 80, 30, button(rgb(255, 210, 50), rgb(200, 140, 20)));
    ok &= paint(dir, "gallery-button-pressed.png", 80, 30, button(rgb(250, 130, 40), rgb(180, 80, 20)));
    ok &= paint(dir, "gallery-item.png", 26, 26, menuItem(false));
    ok &= paint(dir, "gallery-item-selected.png", 26, 26, menuItem(true));
    ok &= paint(dir, "gallery-spark.png", 12, 12, spark);
    ok &= paint(dir, "gallery-buddy.png", 64, 32, buddy);
    return ok;
}

}  // namespace tq::gallery
