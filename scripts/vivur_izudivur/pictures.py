"""Shared drawing helpers of the hotel's pictures: the palette, holed shapes (a facade with doorways cut
through it, so that the rooms behind show), and gradients the game's SVG reader draws (percent units).
Pictures are drawn around their centre in world directions (y up) with drawkit's Picture."""
from drawkit.svg import INK, LINE, THIN, Picture, fmt  # noqa: F401  (re-exported for the other modules)

SKY_TOP, SKY_LOW = "#9fd8f5", "#5fb4e6"
GRASS, GRASS2, GRASS3 = "#8fd16a", "#5fae4a", "#3f8a3c"
SAND, WOOD, DARKWOOD = "#e8c891", "#c8945a", "#8a5a3a"
STONE, STONE2 = "#b8b3c8", "#8a85a0"
PANEL, BUTTON, BUTTON_DOWN, ACCENT = "#fff7e8", "#ffcf4a", "#f0a92a", "#ff7a59"
WHITE, CREAM = "#ffffff", "#f6e7d2"
PLASTER, PLASTER_SHADE = "#f2d4a4", "#e3bb82"     # the facade: warm plaster on timber
ROOF, ROOF_SHADE = "#c0503a", "#963a2c"
RED, GREEN, BLUE, GOLD = "#e0302a", "#5fae4a", "#3f8fd1", "#ffd21f"


def arch_points(x0, x1, y0, y1, r):
    """Path commands of a doorway: straight sides from y0 up, the top corners rounded by r."""
    return ["M", (x0, y0), "L", (x0, y1 - r), "Q", (x0, y1), (x0 + r, y1), "L", (x1 - r, y1), "Q", (x1, y1),
            (x1, y1 - r), "L", (x1, y0), "Z"]


def holed(pic, outline, holes, fill, stroke=INK, width=LINE):
    """A filled shape with holes cut through it (even-odd), each hole outlined too."""
    d = pic.d(outline) + " " + " ".join(pic.d(h) for h in holes)
    style = Picture.style(fill, stroke, width)
    pic.add(f'<path d="{d}" fill-rule="evenodd" {style}/>')
    return pic


def rect_points(x0, y0, x1, y1):
    return ["M", (x0, y0), "L", (x0, y1), "L", (x1, y1), "L", (x1, y0), "Z"]


def vertical_gradient(pic, name, stops):
    """A top-to-bottom ramp in percent units, which the game's reader draws."""
    s = "".join(f'<stop offset="{fmt(o * 100)}%" stop-color="{c}"/>' for o, c in stops)
    pic.defs.append(f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>')
    return f"url(#{name})"
