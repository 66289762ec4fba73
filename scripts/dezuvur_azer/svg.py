"""Dezuvur Azer's pictures: drawkit's world pictures (drawn around their centre, y up), the machine's palette
and the ball's five colours and shapes."""
import math

from drawkit.svg import INK, LINE, THIN, Picture, closed_smooth, fmt  # noqa: F401  (re-exported for the others)

SKY, SKY_LOW = "#9fd8f5", "#5fb4e6"
GRASS, GRASS2, GRASS3 = "#8fd16a", "#5fae4a", "#3f8a3c"
SAND, WOOD, DARKWOOD = "#e8c891", "#c8945a", "#8a5a3a"
STONE, STONE2, STONE_LIGHT = "#b8b3c8", "#8a85a0", "#d6d2e2"
PANEL, BUTTON, BUTTON_DOWN, ACCENT = "#fff7e8", "#ffcf4a", "#f0a92a", "#ff7a59"
WHITE = "#ffffff"
MUD, MUD_DARK, MUD_LIGHT = "#8a5a3a", "#5e3b24", "#b07a4e"
METAL, METAL_DARK = "#a7b4c2", "#6f7f92"
GOLD, GOLD_DARK = "#ffd21f", "#e0a800"

# The five colours of a ball (and of a fill), the trait palette's: blue, red, yellow, pink, green.
COLOURS = ["#2f7fff", "#e0302a", "#ffd21f", "#ff9ccf", "#3fbf4f"]
COLOUR_NAMES = ["Blue", "Red", "Yellow", "Pink", "Green"]
SHAPE_NAMES = ["Square", "Triangle", "Star", "Circle", "Diamond"]


def shade(colour, amount):
    """A step darker (amount > 0) or lighter (amount < 0) of a colour; the ink stays as it is."""
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if amount >= 0:
        rgb = [v * (1 - amount) for v in rgb]
    else:
        rgb = [v + (255 - v) * -amount for v in rgb]
    return "#" + "".join("%02x" % int(round(max(0, min(255, v)))) for v in rgb)


def star_points(cx, cy, outer, inner, n=5, turn=90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shape_outline(shape, cx, cy, size):
    """The five ball shapes as (kind, data) at a size (the shape's width): each silhouette differs, so a
    shape reads without its colour."""
    s = size / 2
    if shape == 0:  # square
        return ("rect", (cx - s * 0.86, cy - s * 0.86, cx + s * 0.86, cy + s * 0.86, s * 0.16))
    if shape == 1:  # triangle, point up
        return ("poly", [(cx, cy + s), (cx + s * 1.0, cy - s * 0.8), (cx - s * 1.0, cy - s * 0.8)])
    if shape == 2:  # five-pointed star
        return ("poly", star_points(cx, cy - s * 0.05, s * 1.05, s * 0.45))
    if shape == 3:  # circle
        return ("circle", (cx, cy, s * 0.9))
    return ("poly", [(cx, cy + s * 1.05), (cx + s * 0.78, cy), (cx, cy - s * 1.05), (cx - s * 0.78, cy)])  # diamond


def draw_shape(pic, shape, cx, cy, size, fill, stroke=INK, width=LINE):
    kind, data = shape_outline(shape, cx, cy, size)
    if kind == "rect":
        x0, y0, x1, y1, r = data
        pic.rect(x0, y0, x1, y1, r, fill, stroke, width)
    elif kind == "poly":
        pic.poly(data, fill, stroke, width)
    else:
        x, y, r = data
        pic.circle(x, y, r, fill, stroke, width)
