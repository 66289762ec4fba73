"""Vivire Dirodiz's pictures: drawkit's world pictures (drawn around their centre, y up) in the crystal cave's
palette, and its faceted gem."""
from drawkit.svg import INK, LINE, THIN, Picture, closed_smooth, fmt  # noqa: F401  (re-exported for the others)

STONE, STONE2, STONE3 = "#b8b3c8", "#8a85a0", "#6e6a88"
CAVE_FAR, CAVE_MID = "#5d5680", "#7a7399"
CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DEEP = "#9fd8f5", "#e4f6ff", "#5fb4e6"
VIOLET, VIOLET_LIGHT = "#b59cf0", "#ded2ff"
GOLD, GOLD_DARK, ACCENT = "#ffcf4a", "#f0a92a", "#ff7a59"
WOOD, DARKWOOD, EARTH = "#c8945a", "#8a5a3a", "#e8c891"
WHITE = "#ffffff"
GRASS, GRASS2 = "#8fd16a", "#5fae4a"
RED = "#e0302a"


def gem(pic, cx, cy, w, h, fill, light, dark, width=LINE, opacity=None):
    """A faceted gem (a hexagon with a table facet), its centre at (cx, cy)."""
    hw, hh = w / 2, h / 2
    outline = [(cx - hw * 0.55, cy + hh), (cx + hw * 0.55, cy + hh), (cx + hw, cy + hh * 0.25),
               (cx + hw * 0.55, cy - hh), (cx - hw * 0.55, cy - hh), (cx - hw, cy + hh * 0.25)]
    pic.poly(outline, fill, None, 0, opacity)
    pic.poly([(cx - hw * 0.55, cy + hh), (cx + hw * 0.55, cy + hh), (cx + hw * 0.3, cy + hh * 0.45),
              (cx - hw * 0.3, cy + hh * 0.45)], light, None, 0, opacity)
    pic.poly([(cx + hw, cy + hh * 0.25), (cx + hw * 0.55, cy - hh), (cx + hw * 0.1, cy - hh * 0.35)],
             dark, None, 0, opacity)
    pic.poly(outline, None, INK, width, opacity)
