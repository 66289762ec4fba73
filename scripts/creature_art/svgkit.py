"""The shared look of the creature's pictures: ink, line widths, palette, and small SVG element helpers."""

INK = "#2b2340"  # the one outline colour
LINE = 6  # outline width
THIN = 3  # outline width of small details

CREAM, CREAM_SHADE, CREAM_LIGHT = "#f6e7d2", "#e8d2b6", "#fffaf2"
WHITE = "#ffffff"
GLASS = "#e6f4fd"

VIEWS = ["front", "34front", "profile", "34back"]
FACE_VIEWS = ["front", "34front", "profile"]


# ---------------------------------------------------------------------------------------------- svg helpers

def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), v))
    return " ".join(out)


def shape(tag, fill=None, stroke=None, line=None, **kw):
    """One element; a stroked element always gets round joins and caps (the soft corners of the look)."""
    style = dict(fill=fill or "none")
    if stroke:
        style.update(stroke=stroke, stroke_width=line or LINE, stroke_linejoin="round", stroke_linecap="round")
    return "<%s %s %s/>" % (tag, attrs(**kw), attrs(**style))


def path(d, fill=None, stroke=INK, width=LINE, **kw):
    return shape("path", fill, stroke, width, d=d, **kw)


def circle(cx, cy, r, fill=None, stroke=INK, width=LINE, **kw):
    return shape("circle", fill, stroke, width, cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, width=LINE, **kw):
    return shape("ellipse", fill, stroke, width, cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, rx, fill=None, stroke=INK, width=LINE, **kw):
    return shape("rect", fill, stroke, width, x=x, y=y, width_=w, height=h, rx=rx, ry=rx, **kw)


def group(items, transform=None, opacity=None):
    head = "<g %s>" % attrs(transform=transform, opacity=opacity)
    return "\n".join([head] + ["  " + i.replace("\n", "\n  ") for i in flat(items)] + ["</g>"])


def tube(d, colour, width, outline=LINE):
    """A rounded tube (a curl, a coil, an arm of the glasses): the ink drawn wide, the colour over it."""
    return [path(d, None, INK, width + outline), path(d, None, colour, width)]


def flat(items):
    if isinstance(items, str):
        return [items]
    out = []
    for i in items:
        if isinstance(i, (list, tuple)):
            out.extend(flat(i))
        elif i:
            out.append(i)
    return out


def svg(items, size=256):
    body = "\n".join("  " + i.replace("\n", "\n  ") for i in flat(items))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (size, size, size, size, body))


def mirror_x(items, axis=128):
    return group(items, transform="translate(%g 0) scale(-1 1)" % (2 * axis))




def darker(items, amount=0.18):
    """The same shapes a step darker (a foot further away, the far side of a thing); the ink stays as it is."""
    import re

    def step(m):
        c = m.group(0).lower()
        if c == INK:
            return c
        rgb = [int(c[i:i + 2], 16) for i in (1, 3, 5)]
        return "#" + "".join("%02x" % int(round(v * (1 - amount))) for v in rgb)
    if isinstance(items, str):
        items = [items]
    return [re.sub(r"#[0-9a-fA-F]{6}", step, i) for i in flat(items)]
