#pragma once
// BlendFunc: the source and destination factors of glBlendFunc.
//
// Every colour the renderer handles is PREMULTIPLIED by its alpha: textures are
// premultiplied when they are decoded, vertex colours carry (r*a, g*a, b*a, a),
// and render textures hold premultiplied pixels. Pictures on disk (our PNGs)
// are straight alpha; the conversion happens on load and, for saved render
// textures, on save. Premultiplied blending keeps render-texture alpha right
// and makes the eraser's factors clear colour and alpha together.
#include <cstdint>

namespace eng {

struct BlendFunc {
    // GL enum values, so that this header needs no GL include.
    static constexpr uint32_t ZERO = 0;
    static constexpr uint32_t ONE = 1;
    static constexpr uint32_t SRC_ALPHA = 0x0302;
    static constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr uint32_t DST_ALPHA = 0x0304;
    static constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;

    uint32_t src = ONE;
    uint32_t dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    /// The normal "over" blend for premultiplied colours.
    static const BlendFunc NORMAL;
    /// Adds light: premultiplied colour times one, onto the destination.
    static const BlendFunc ADDITIVE;
    /// Source factor zero, destination one minus source alpha: removes what
    /// the source covers, in proportion to its alpha (the paint eraser).
    static const BlendFunc ERASE;
    /// Replaces the destination.
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::NORMAL{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFunc::ONE, BlendFunc::ONE};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFunc::ZERO, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFunc::ONE, BlendFunc::ZERO};

}  // namespace eng
