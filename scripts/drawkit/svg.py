"""The world pictures of the draw scripts: a picture drawn around its centre in the world's directions (y up),
as the game places it. A layout picture or a clip symbol stands with its centre on its placement point, so
every measure drawn in these local units is a world offset from that point. Only what the game's SVG reader
draws is written (no text; gradients in percent unless a caller asks otherwise). Each puzzle's svg module adds
its palette and its own shapes to these."""

INK = "#2b2340"
LINE = 6
THIN = 3

# A top-to-bottom ramp's x1, y1, x2, y2 in percent, which the game's reader draws.
PERCENT_RAMP = ("0%", "0%", "0%", "100%")


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


class Picture:
    def __init__(self, width, height, note):
        self.w, self.h, self.note = width, height, note
        self.items = []
        self.defs = []

    # Local (centre origin, y up) to SVG (top-left origin, y down).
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
        """A rectangle between two corners (any order), corners rounded by radius."""
        left, right, top = min(x0, x1), max(x0, x1), max(y0, y1)
        return self.add(f'<rect x="{self.sx(left)}" y="{self.sy(top)}" width="{fmt(right - left)}" '
                        f'height="{fmt(abs(y1 - y0))}" rx="{fmt(radius)}" ry="{fmt(radius)}" '
                        f'{self.style(fill, stroke, width, opacity)}/>')

    def d(self, commands):
        """The d attribute of path commands (M, L, Q, C, Z, points as (x, y) tuples in local units)."""
        return " ".join(part if isinstance(part, str) else self.p(*part).replace(",", " ") for part in commands)

    def path(self, commands, fill, stroke=INK, width=LINE, opacity=None):
        return self.add(f'<path d="{self.d(commands)}" {self.style(fill, stroke, width, opacity)}/>')

    def gradient(self, name, stops, box=PERCENT_RAMP):
        """A linear ramp through (offset, colour) stops, top to bottom unless box (x1, y1, x2, y2) says
        otherwise; returns the fill that uses it."""
        x1, y1, x2, y2 = box
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{name}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{name})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="0 0 {fmt(self.w)} {fmt(self.h)}">\n<!-- {self.note} -->\n')
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.items) + "\n</svg>\n"


def smooth(points):
    """Path commands through the points with rounded joins (quadratic curves between mid-points)."""
    d = ["M", points[0]]
    for i in range(1, len(points) - 1):
        mid = ((points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2)
        d += ["Q", points[i], mid]
    d += ["L", points[-1]]
    return d


def closed_smooth(points):
    """A closed rounded outline through the mid-points of the polygon's sides."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = ["M", mids[-1]]
    for i in range(n):
        d += ["Q", points[i], mids[i]]
    return d + ["Z"]
