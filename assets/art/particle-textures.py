"""Pictures the particle systems of assets/particles/ draw with: white shapes
the systems tint (a puff of smoke, a snowflake, a spark, a star)."""
import math

from _roadkit import star, twinkle
from svgkit import P, svg


def puff() -> str:
    defs = ('<radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return svg(32, 32, '<circle cx="16" cy="16" r="16" fill="url(#g)"/>', defs)


def snowflake() -> str:
    arms = "".join(f'<path d="M 16 16 L {16 + 12 * math.cos(math.radians(a)):.2f} {16 + 12 * math.sin(math.radians(a)):.2f}" '
                   f'stroke="#FFFFFF" stroke-width="3.2" stroke-linecap="round"/>' for a in range(0, 360, 60))
    return svg(32, 32, f'<circle cx="16" cy="16" r="6" fill="#FFFFFF"/>{arms}')


def spark() -> str:
    defs = ('<radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.3" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return svg(32, 32, '<circle cx="16" cy="16" r="16" fill="url(#g)"/>' + twinkle(16, 16, 15))


def star_picture() -> str:
    return svg(32, 32, star(16, 17, 14, "#FFFFFF", 0))


def pictures():
    return {"particle-puff.png": puff(), "particle-snow.png": snowflake(), "particle-spark.png": spark(),
            "particle-star.png": star_picture()}
