"""Pictures drawn around their centre in the world's directions (y up), as the game places them: a layout
picture or a clip symbol stands with its centre on its placement point, so every measure drawn here is a
world offset from that point. Only what the game's SVG reader draws is written (no text)."""
import math

INK = "#2b2340"
LINE = 6
THIN = 3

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


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def shade(colour, amount):
    """A step darker (amount > 0) or lighter (amount < 0) of a colour; the ink stays as it is."""
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if amount >= 0:
        rgb = [v * (1 - amount) for v in rgb]
    else:
        rgb = [v + (255 - v) * -amount for v in rgb]
    return "#" + "".join("%02x" % int(round(max(0, min(255, v)))) for v in rgb)


class Picture:
    def __init__(self, width, height, note):
        self.w, self.h, self.note = width, height, note
        self.items = []
        self.defs = []

    def p(self, x, y):
        return f"{fmt(x + self.w / 2)},{fmt(self.h / 2 - y)}"

    def sx(self, x):
        return fmt(x + self.w / 2)

    def sy(self, y):
        return fmt(self.h / 2 - y)

    @staticmethod
    def style(fill, stroke, width, opacity=None):
        s = f'fill="{fill or "none"}"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None:
            s += f' opacity="{fmt(opacity)}"'
        return s

    def add(self, text):
        self.items.append(text)
        return self

    def poly(self, points, fill, stroke=INK, width=LINE, opacity=None):
        pts = " ".join(self.p(x, y) for x, y in points)
        return self.add(f'<polygon points="{pts}" {self.style(fill, stroke, width, opacity)}/>')

    def line(self, points, stroke=INK, width=LINE, opacity=None):
        pts = " ".join(self.p(x, y) for x, y in points)
        return self.add(f'<polyline points="{pts}" {self.style(None, stroke, width, opacity)}/>')

    def circle(self, x, y, r, fill, stroke=INK, width=LINE, opacity=None):
        return self.add(f'<circle cx="{self.sx(x)}" cy="{self.sy(y)}" r="{fmt(r)}" '
                        f'{self.style(fill, stroke, width, opacity)}/>')

    def ellipse(self, x, y, rx, ry, fill, stroke=INK, width=LINE, opacity=None):
        return self.add(f'<ellipse cx="{self.sx(x)}" cy="{self.sy(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                        f'{self.style(fill, stroke, width, opacity)}/>')

    def rect(self, x0, y0, x1, y1, radius, fill, stroke=INK, width=LINE, opacity=None):
        left, right, top = min(x0, x1), max(x0, x1), max(y0, y1)
        return self.add(f'<rect x="{self.sx(left)}" y="{self.sy(top)}" width="{fmt(right - left)}" '
                        f'height="{fmt(abs(y1 - y0))}" rx="{fmt(radius)}" ry="{fmt(radius)}" '
                        f'{self.style(fill, stroke, width, opacity)}/>')

    def path(self, d, fill, stroke=INK, width=LINE, opacity=None):
        """d: commands M, L, Q, C, Z with points written as (x, y) tuples in local units."""
        out = [part if isinstance(part, str) else self.p(*part).replace(",", " ") for part in d]
        return self.add(f'<path d="{" ".join(out)}" {self.style(fill, stroke, width, opacity)}/>')

    def gradient(self, name, stops):
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>')
        return f"url(#{name})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="0 0 {fmt(self.w)} {fmt(self.h)}">\n<!-- {self.note} -->\n')
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.items) + "\n</svg>\n"


def closed_smooth(points):
    """A closed rounded outline through the mid-points of the polygon's sides."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = ["M", mids[-1]]
    for i in range(n):
        d += ["Q", points[i], mids[i]]
    return d + ["Z"]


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
