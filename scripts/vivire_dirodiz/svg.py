"""A picture drawn around its centre in the world's directions (y up), as the game places it: a layout
picture or a clip symbol stands with its centre on its placement point, so every measure drawn here is a
world offset from that point. Only what the game's SVG reader draws is written (no text; gradients in
percent)."""

INK = "#2b2340"
LINE = 6
THIN = 3

STONE, STONE2, STONE3 = "#b8b3c8", "#8a85a0", "#6e6a88"
CAVE_FAR, CAVE_MID = "#5d5680", "#7a7399"
CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DEEP = "#9fd8f5", "#e4f6ff", "#5fb4e6"
VIOLET, VIOLET_LIGHT = "#b59cf0", "#ded2ff"
GOLD, GOLD_DARK, ACCENT = "#ffcf4a", "#f0a92a", "#ff7a59"
WOOD, DARKWOOD, EARTH = "#c8945a", "#8a5a3a", "#e8c891"
WHITE = "#ffffff"
GRASS, GRASS2 = "#8fd16a", "#5fae4a"
RED = "#e0302a"


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


class Picture:
    def __init__(self, width, height, note):
        self.w, self.h, self.note = width, height, note
        self.items, self.defs = [], []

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
        out = [part if isinstance(part, str) else self.p(*part).replace(",", " ") for part in d]
        return self.add(f'<path d="{" ".join(out)}" {self.style(fill, stroke, width, opacity)}/>')

    def vertical_gradient(self, name, top, bottom):
        self.defs.append(f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">'
                         f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                         f'</linearGradient>')
        return f"url(#{name})"

    def raw(self, text):
        return self.add(text)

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
