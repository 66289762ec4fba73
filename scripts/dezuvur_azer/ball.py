"""The mud ball: the flying ball, its splats (each colour has its own outline, so a splat's colour reads
without telling colours apart), the thirty shape stamps, the clips of the ball on the machine (its body
with a child clip per colour, the paint squirts, the stamp), and the toggles' pictures."""
import math

from . import measures as m
from .svg import (Picture, INK, LINE, THIN, WHITE, MUD, MUD_DARK, MUD_LIGHT, COLOURS, COLOUR_NAMES, SHAPE_NAMES,
                  METAL, METAL_DARK, PANEL, BUTTON, ACCENT, shade, closed_smooth, draw_shape)

STAMP_PLAIN = 60    # the easy levels' stamps (no fill): the big splats' size
STAMP_FILLED = 36   # the hard levels' stamps (filled): the small splats' size


def splat_outline(colour, rx, ry):
    """The splat's outline points for a colour: blue bubbly, red spiky, yellow scalloped, pink drippy,
    green four-lobed."""
    pts = []
    n = 40
    for i in range(n):
        a = 2 * math.pi * i / n
        if colour == 0:
            k = 1.0
        elif colour == 1:
            k = 1.0 + (0.28 if i % 5 == 0 else 0.0) - (0.06 if i % 5 in (2, 3) else 0.0)
        elif colour == 2:
            k = 0.92 + 0.1 * abs(math.cos(5 * a))
        elif colour == 3:
            k = 1.0
        else:
            k = 0.88 + 0.16 * abs(math.cos(2 * a))
        pts.append((rx * k * math.cos(a), ry * k * math.sin(a)))
    return pts


def draw_splat(p, colour, rx, ry, line):
    fill = COLOURS[colour]
    p.path(closed_smooth(splat_outline(colour, rx, ry)), fill, INK, line)
    if colour == 0:  # bubbles round it
        for a, d, r in [(30, 1.25, 0.16), (150, 1.3, 0.12), (250, 1.22, 0.14)]:
            x, y = rx * d * math.cos(math.radians(a)), ry * d * math.sin(math.radians(a))
            p.circle(x, y, r * rx, fill, INK, line * 0.7)
    if colour == 3:  # drips running down
        for x, length in [(-0.45, 0.55), (0.05, 0.8), (0.5, 0.45)]:
            x0 = x * rx
            w = 0.12 * rx
            p.path(["M", (x0 - w, -ry * 0.7), "L", (x0 - w, -ry * (0.7 + length)), "Q", (x0, -ry * (0.85 + length)),
                    (x0 + w, -ry * (0.7 + length)), "L", (x0 + w, -ry * 0.7), "Z"], fill, INK, line * 0.7)
            p.rect(x0 - w + 1, -ry * 0.78, x0 + w - 1, -ry * 0.6, 0, fill, None, 0)
    p.ellipse(-rx * 0.35, ry * 0.35, rx * 0.22, ry * 0.14, shade(fill, -0.45), None, 0, opacity=0.8)


def splat(colour, rx, ry, line, note):
    p = Picture(rx * 3.0, ry * 3.4, note)
    draw_splat(p, colour, rx, ry, line)
    return p


def flying_ball(colour):
    p = Picture(86, 86, f"Dezuvur Azer: a {COLOUR_NAMES[colour].lower()} mud ball in flight")
    p.circle(0, 0, 35, COLOURS[colour], INK, LINE)
    p.circle(-12, 12, 9, shade(COLOURS[colour], -0.5), None, 0)
    return p


def stamp(shape, fill):
    """A shape stamp: white for no fill (the easy levels), else the fill colour; a white rim keeps a
    shape readable on a splat of its own colour."""
    size = STAMP_PLAIN if fill is None else STAMP_FILLED
    line = 5 if fill is None else THIN
    p = Picture(size * 1.5, size * 1.5, f"Dezuvur Azer: a {SHAPE_NAMES[shape].lower()} stamp, "
                                        + ("no fill" if fill is None else COLOUR_NAMES[fill].lower()))
    draw_shape(p, shape, 0, 0, size, None, WHITE, line * 2.6)
    draw_shape(p, shape, 0, 0, size, WHITE if fill is None else COLOURS[fill], INK, line)
    return p


def ball_body():
    p = Picture(170, 170, "Dezuvur Azer: the raw mud ball on the machine")
    p.circle(0, 0, m.BALL_R, MUD, INK, LINE)
    for x, y, r in [(-26, 20, 10), (22, -18, 8), (30, 26, 6), (-14, -34, 7)]:
        p.circle(x, y, r, MUD_DARK, None, 0)
    p.circle(-28, 30, 14, MUD_LIGHT, None, 0, opacity=0.7)
    return p


def ball_layer(colour):
    p = Picture(170, 170, f"Dezuvur Azer: the ball painted {COLOUR_NAMES[colour].lower()}")
    p.circle(0, 0, m.BALL_R, COLOURS[colour], INK, LINE)
    p.circle(-28, 30, 15, shade(COLOURS[colour], -0.5), None, 0, opacity=0.9)
    return p


def paint_blob(colour):
    p = Picture(60, 60, f"Dezuvur Azer: a squirt of {COLOUR_NAMES[colour].lower()} paint")
    p.circle(0, 0, 22, COLOURS[colour], INK, THIN)
    return p


def icon_colour(colour):
    p = Picture(96, 96, f"Dezuvur Azer: the {COLOUR_NAMES[colour].lower()} toggle's splat")
    draw_splat(p, colour, 30, 26, 5)
    return p


def icon_shape(shape):
    p = Picture(96, 96, f"Dezuvur Azer: the {SHAPE_NAMES[shape].lower()} toggle's shape")
    draw_shape(p, shape, 0, 0, 64, WHITE, INK, LINE)
    return p


def icon_fill(colour):
    """A paint pot of the colour: the fill toggles read as paint, apart from the mud colours above them."""
    p = Picture(96, 96, f"Dezuvur Azer: the {COLOUR_NAMES[colour].lower()} paint pot")
    c = COLOURS[colour]
    p.path(["M", (-26, 20), "Q", (-26, 46), (0, 46), "Q", (26, 46), (26, 20)], None, INK, 4)
    p.path(["M", (-30, 22), "L", (-24, -34), "Q", (0, -42), (24, -34), "L", (30, 22), "Z"], METAL, INK, LINE)
    p.ellipse(0, 22, 30, 9, c, INK, LINE)
    p.path(["M", (10, 20), "L", (12, -8), "Q", (16, -16), (20, -8), "L", (22, 18)], c, INK, THIN)
    p.rect(-18, -20, 4, 4, 4, c, INK, THIN)
    return p


def toggle_face(lit):
    s = m.TOGGLE_SIDE
    p = Picture(s, s, "Dezuvur Azer: a toggle, " + ("on" if lit else "off"))
    if lit:
        p.rect(-s / 2 + 4, -s / 2 + 4, s / 2 - 4, s / 2 - 4, 20, BUTTON, INK, LINE)
        p.rect(-s / 2 + 12, -s / 2 + 12, s / 2 - 12, s / 2 - 12, 14, None, ACCENT, 8)
    else:
        p.rect(-s / 2 + 4, -s / 2 + 4, s / 2 - 4, s / 2 - 4, 20, PANEL, INK, LINE)
        p.rect(-s / 2 + 12, -s / 2 + 10, s / 2 - 12, -s / 2 + 20, 5, shade(PANEL, 0.12), None, 0)
    return p


def all_pictures():
    out = []
    for c in range(5):
        name = COLOUR_NAMES[c]
        out += [(f"Ball{name}", flying_ball(c)),
                (f"SplatLarge{name}", splat(c, 62, 40, LINE, f"Dezuvur Azer: a big {name.lower()} splat")),
                (f"SplatSmall{name}", splat(c, 25, 30, THIN, f"Dezuvur Azer: a small {name.lower()} splat")),
                (f"BallLayer{name}", ball_layer(c)), (f"Paint{name}", paint_blob(c)),
                (f"IconColor{name}", icon_colour(c)), (f"IconFill{name}", icon_fill(c))]
    for s in range(5):
        out.append((f"IconShape{SHAPE_NAMES[s]}", icon_shape(s)))
        out.append((f"Stamp{SHAPE_NAMES[s]}None", stamp(s, None)))
        for c in range(5):
            out.append((f"Stamp{SHAPE_NAMES[s]}{COLOUR_NAMES[c]}", stamp(s, c)))
    out += [("BallMud", ball_body()), ("ToggleUp", toggle_face(False)), ("ToggleOn", toggle_face(True))]
    return out


# ---------------------------------------------------------------- the ball's clips on the machine

def base_clip():
    """The ball's body: frame 1 shows nothing; "form_ball" grows it out of the pipe; "formed_ball" and the
    unused "ball_fly", "ball_splat_big", "ball_splat_small" hold it. The colour layers are child clips that
    show only from "formed_ball" on, made visible one at a time by the code."""
    grow = 20
    formed = 2 + grow
    labels = {"form_ball": 2, "form_ball_end": formed - 1, "formed_ball": formed, "ball_fly": formed + 1,
              "ball_splat_big": formed + 2, "ball_splat_small": formed + 3}
    frames = formed + 3
    body = [{"frame": 1, "empty": True},
            {"frame": 2, "x": 40, "y": -50, "scaleX": 0.15, "scaleY": 0.15, "tween": True},
            {"frame": 2 + grow // 2, "x": 14, "y": -16, "scaleX": 0.7, "scaleY": 0.6, "tween": True},
            {"frame": formed - 2, "x": 0, "y": 0, "scaleX": 1.06, "scaleY": 0.94, "tween": True},
            {"frame": formed - 1, "scaleX": 1, "scaleY": 1}]
    layers = [{"symbol": "mud", "keys": body}]
    for c, name in enumerate(COLOUR_NAMES):
        layers.append({"name": f"color_ball_{name.lower()}_clip",
                       "clip": {"frameCount": 1, "symbols": {"paint": f"art/DezuvurAzer/BallLayer{name}"},
                                "layers": [{"symbol": "paint"}]},
                       "keys": [{"frame": 1, "empty": True}, {"frame": formed, "x": 0, "y": 0}]})
    return {"about": "The mud ball on the machine. Made by scripts/draw-dezuvur-azer.", "frameCount": frames,
            "labels": labels, "symbols": {"mud": "art/DezuvurAzer/BallMud"}, "layers": layers}


def shape_clip():
    """The stamp on the ball: one frame per label "<shape>_<colour>" (colour "none" for no fill), and
    "none_none" (frame 1) showing nothing."""
    labels = {"none_none": 1}
    symbols, keys = {}, [{"frame": 1, "empty": True}]
    frame = 2
    for s, shape in enumerate(SHAPE_NAMES):
        for c, colour in enumerate([n.lower() for n in COLOUR_NAMES] + ["none"]):
            labels[f"{shape.lower()}_{colour}"] = frame
            symbol = f"Stamp{shape}{COLOUR_NAMES[c] if c < 5 else 'None'}"
            symbols[symbol] = f"art/DezuvurAzer/{symbol}"
            scale = 84 / (STAMP_PLAIN if c == 5 else STAMP_FILLED)
            keys.append({"frame": frame, "x": 0, "y": -4, "scaleX": round(scale, 3), "scaleY": round(scale, 3),
                         "symbol": symbol})
            frame += 1
    return {"about": "The shape stamp on the machine's ball. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frame - 1, "labels": labels, "symbols": symbols,
            "layers": [{"symbol": "StampSquareNone", "keys": keys}]}


def paint_clip():
    """The nozzle's squirt: "<colour>_paint" covers the ball in paint, "<colour>_paint_shape" paints the
    stamp; frame 1 ("none") shows nothing."""
    n = 14
    nozzle = (m.NOZZLE[0] - m.BALL[0] - 20, m.NOZZLE[1] - m.BALL[1])
    labels, layers, frame = {"none": 1}, [], 2
    symbols = {f"p{c}": f"art/DezuvurAzer/Paint{name}" for c, name in enumerate(COLOUR_NAMES)}
    for shape_paint in (False, True):
        for c, name in enumerate(COLOUR_NAMES):
            label = f"{name.lower()}_paint" + ("_shape" if shape_paint else "")
            labels[label], labels[label + "_end"] = frame, frame + n - 1
            for k in range(3):  # three squirts along the way
                t0 = frame + k * 2
                layers.append({"symbol": f"p{c}", "keys": [
                    {"frame": 1, "empty": True},
                    {"frame": t0, "x": nozzle[0], "y": nozzle[1], "scaleX": 0.5, "scaleY": 0.5, "tween": True},
                    {"frame": t0 + 5, "x": 0 if shape_paint else 14 - 14 * k, "y": -4 if shape_paint else 10 - 10 * k,
                     "scaleX": 1.1, "scaleY": 1.1},
                    {"frame": t0 + 6, "empty": True}]})
            cover = 2.2 if shape_paint else 3.4
            layers.append({"symbol": f"p{c}", "keys": [
                {"frame": 1, "empty": True},
                {"frame": frame + 5, "x": 0, "y": -4, "scaleX": 0.6, "scaleY": 0.6, "alpha": 1, "tween": True},
                {"frame": frame + n - 2, "scaleX": cover, "scaleY": cover, "alpha": 0.9},
                {"frame": frame + n - 1, "empty": True}]})
            frame += n
    return {"about": "The paint nozzle's squirts onto the machine's ball. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frame - 1, "labels": labels, "symbols": symbols, "layers": layers}
