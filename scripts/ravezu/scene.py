"""The forest's pictures, drawn in world units (y up) inside their own boxes: the sky and the far woods, the
ground with its path, the cliffs, the tree (crown, trunk, the bee branch and the two queue branches) and the
platform rock. Each picture is returned with its box, so the layout puts it where it was drawn."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from creature_art.svgkit import INK, LINE, THIN, circle, ellipse, flat, group, path, rect  # noqa: E402
from ravezu import measures as m  # noqa: E402

SKY_TOP, SKY_LOW = "#9fd8f5", "#5fb4e6"
GRASS, GRASS2, GRASS3 = "#8fd16a", "#5fae4a", "#3f8a3c"
EARTH, WOOD, DARKWOOD = "#e8c891", "#c8945a", "#8a5a3a"
STONE, STONE2, STONE_LIGHT = "#b8b3c8", "#8a85a0", "#d6d2e2"
LEAF, LEAF2, LEAF3 = "#5fae4a", "#3f8a3c", "#8fd16a"


def world_svg(box, items):
    """An SVG of the world box (x0, y0, x1, y1), drawn in world units with y up."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    body = group(items, transform="matrix(1 0 0 -1 %g %g)" % (-x0, y1))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n'
            % (w, h, w, h, body.replace("\n", "\n  ")))


def poly(points, fill, stroke=INK, width=LINE, closed=True):
    d = "M" + " L".join("%g %g" % p for p in points) + (" Z" if closed else "")
    return path(d, fill, stroke, width)


def smooth_blob(cx, cy, r, lumps, seed, fill, stroke=INK):
    """A rounded leafy lump: a circle with `lumps` bulges, the same for the same seed."""
    pts = []
    n = lumps * 2
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1.0 if k % 2 == 0 else 0.86 + 0.04 * ((seed + k) % 3))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M%g %g" % pts[0]
    for k in range(n):
        p0, p1 = pts[k], pts[(k + 1) % n]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        ox, oy = mx - cx, my - cy
        d += " Q%g %g %g %g" % (mx + ox * 0.18, my + oy * 0.18, p1[0], p1[1])
    return path(d + " Z", fill, stroke, LINE)


# ---------------------------------------------------------------------------------------------- backdrop

FULL = (-m.W // 2, -m.H // 2, m.W // 2, m.H // 2)


def sky():
    x0, y0, x1, y1 = FULL
    grad = ('<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>'
            '<stop offset="1" stop-color="{}"/></linearGradient></defs>').format(SKY_TOP, SKY_LOW)
    items = [grad, '<rect x="%d" y="%d" width="%d" height="%d" fill="url(#sky)"/>' % (x0, y0, x1 - x0, y1 - y0)]
    for cx, cy, s in ((-620, 690, 1.0), (420, 640, 0.8), (860, 720, 0.7)):
        items.append(group([ellipse(0, 0, 90, 34, "#ffffff", INK, THIN), ellipse(-50, 10, 50, 30, "#ffffff", None),
                            ellipse(40, 18, 60, 36, "#ffffff", None), path("M-86 -6 Q0 -40 86 -6", None, INK, THIN)],
                           transform="translate(%g %g) scale(%g)" % (cx, cy, s)))
    # far woods: rows of round tree tops, lighter the farther
    for row, (base, r, col) in enumerate(((230, 70, "#b9e3a0"), (120, 80, GRASS), (-20, 90, "#79c05a"))):
        tops = []
        x = x0 - 40 + row * 37
        k = 0
        while x < x1 + 80:
            tops.append(circle(x, base + (k * 37 % 50), r, col, None))
            x += r * 1.35
            k += 1
        items.append(rect(x0, y0, x1 - x0, base + 40 - y0, 0, col, None))
        items += tops
    return items


def ground():
    x0, y0, x1, y1 = FULL
    items = [rect(x0, y0, x1 - x0, -250 - y0, 0, GRASS, None),
             path("M%d -250 Q-400 -230 0 -260 Q500 -290 %d -250" % (x0, x1), None, GRASS2, 8)]
    # the path: along the bottom from the left edge to the tree, on under the branches to the right edge
    top = m.PATH_Y + 95
    low = m.PATH_Y - 95
    d = ("M%d %d C-700 %d -420 %d -200 %d C100 %d 600 %d %d %d L%d %d C600 %d 100 %d -200 %d C-420 %d -700 %d %d %d Z"
         % (x0, top, top + 10, top + 30, top + 40, top + 20, top, x1, top - 10,
            x1, low - 10, low, low - 20, low - 10, low - 5, low, x0, low))
    items += [path(d, EARTH, None), path(d, None, WOOD, 5)]
    for x, y, r in ((-860, -700, 14), (-520, -690, 10), (-340, -600, 12), (120, -700, 16), (480, -620, 11),
                    (700, -710, 13), (-980, -600, 9)):
        items.append(ellipse(x, y, r * 1.6, r, STONE, INK, THIN))
    # grass tufts and flowers on the meadow
    for k, (x, y) in enumerate(((-990, -300), (-420, -330), (-300, -280), (60, -290), (300, -300), (520, -280),
                                (900, -300), (-460, -480), (860, -470), (220, -480))):
        items.append(path("M%g %g l-8 24 M%g %g l0 30 M%g %g l8 24" % (x - 6, y, x, y, x + 6, y), None, GRASS3, 5))
        if k % 2 == 0:
            items += [circle(x + 22, y + 14, 8, ["#ff9ccf", "#ffd21f", "#ffffff"][k % 3], INK, THIN),
                      circle(x + 22, y + 14, 3, "#ff7a59", None)]
    return items


# ---------------------------------------------------------------------------------------------- cliffs

CLIFF_BOX = (-1160, -220, -460, 420)


def cliffs():
    top, low = m.CLIFF_LEDGES
    back = poly([(-1160, top - 30), (-1160, top), (-1120, top + 6), (-820, top + 2), (-600, top + 4), (-500, top),
                 (-478, top - 30), (-490, low)], STONE2)
    back_face = poly([(-1160, low - 10), (-1160, top - 24), (-490, top - 24), (-480, low - 10)], STONE2)
    front = poly([(-1160, -220), (-1160, low), (-1110, low + 6), (-860, low + 2), (-640, low + 6), (-500, low),
                  (-470, low - 20), (-480, -220)], STONE)
    items = [back_face, back, front]
    # ledge tops and cracks
    items += [path("M-1150 %d L-490 %d" % (top - 6, top - 6), None, STONE_LIGHT, 8),
              path("M-1150 %d L-482 %d" % (low - 6, low - 6), None, STONE_LIGHT, 8)]
    for x0, y0, x1, y1 in ((-1000, 120, -960, 40), (-760, 60, -730, -60), (-560, 140, -600, 20),
                           (-900, -60, -860, -160), (-1050, 320, -1020, 260), (-720, 330, -690, 250)):
        items.append(path("M%g %g L%g %g" % (x0, y0, x1, y1), None, INK, THIN))
    for x in (-1080, -900, -760, -610, -520):
        items.append(path("M%g %g l-6 16 M%g %g l0 20 M%g %g l6 16" % (x - 5, low, x, low, x + 5, low), None, GRASS3, 4))
        items.append(path("M%g %g l-6 16 M%g %g l0 20 M%g %g l6 16" % (x + 35, top, x + 40, top, x + 45, top), None,
                          GRASS3, 4))
    return items


# ---------------------------------------------------------------------------------------------- the tree

CANOPY_BOX = (-560, 240, 260, 840)
TRUNK_BOX = (-300, -610, -60, 380)
BEE_BRANCH_BOX = (-140, 250, 400, 340)
BRANCHES_BOX = (-140, -420, 860, -120)


def canopy():
    blobs = [(-180, 560, 210, 11), (-400, 480, 150, 9), (60, 480, 160, 9), (-300, 700, 170, 9), (-40, 700, 170, 9),
             (-180, 380, 150, 9), (150, 640, 110, 7)]
    items = []
    for k, (x, y, r, n) in enumerate(blobs):
        items.append(smooth_blob(x, y, r, n, k, [LEAF, LEAF2, LEAF][k % 3]))
    for k, (x, y, r, n) in enumerate(blobs[:5]):
        items.append(smooth_blob(x - r * 0.25, y + r * 0.25, r * 0.45, 6, k + 3, LEAF3, None))
    return items


def trunk():
    x, h = m.TRUNK_X, m.TRUNK_HALF
    base, top = m.TRUNK_BASE, m.TRUNK_TOP
    left, right = x - h, x + h
    d = " ".join([
        "M%g %g" % (left - 60, base - 30),
        "C%g %g %g %g %g %g" % (left - 10, base - 20, left, base + 30, left, base + 120),
        "L%g %g" % (left + 18, top),
        "C%g %g %g %g %g %g" % (x - 20, top + 20, x + 20, top + 20, right - 18, top),
        "L%g %g" % (right, base + 120),
        "C%g %g %g %g %g %g" % (right, base + 30, right + 10, base - 20, right + 60, base - 30),
        "C%g %g %g %g %g %g" % (x + 40, base - 50, x - 40, base - 50, left - 60, base - 30),
        "Z"])
    items = [path(d, WOOD, None),
             path("M%g %g L%g %g" % (x + h - 30, base + 40, x + h - 40, top - 20), None, DARKWOOD, 22),
             path(d, None)]
    for k, (bx, by, ex, ey) in enumerate(((-230, -380, -225, -200), (-150, -300, -140, -100), (-200, -40, -210, 120),
                                          (-130, 80, -125, 240), (-240, 180, -235, 300))):
        items.append(path("M%g %g Q%g %g %g %g" % (bx, by, bx + 8 * (1 - 2 * (k % 2)), (by + ey) / 2, ex, ey),
                          None, DARKWOOD, 5))
    items += [ellipse(-165, -160, 26, 36, DARKWOOD, INK, LINE), ellipse(-165, -168, 16, 24, "#5a3a22", None)]
    return items


def bee_branch():
    y = m.BEE_BRANCH_Y
    d = "M-140 %g C0 %g 200 %g 380 %g L384 %g C200 %g 0 %g -140 %g Z" % (y - 40, y - 22, y - 18, y - 10, y + 4,
                                                                            y - 2, y - 6, y + 4)
    items = [path(d, WOOD, INK), path("M-120 %g C0 %g 200 %g 360 %g" % (y - 22, y - 14, y - 10, y - 4), None,
                                      DARKWOOD, 4)]
    for k, x in enumerate((-20, 130, 260, 370)):
        items.append(smooth_blob(x, y + 6, 20, 5, k, LEAF3))
    sx, sy = m.HIVE_STEM_TOP
    items.append(path("M%g %g L%g %g" % (sx, sy, sx, sy - 34), None, DARKWOOD, 8))
    return items


def queue_branches():
    items = []
    for y, thick in ((m.UPPER_BRANCH_Y, 30), (m.LOWER_BRANCH_Y, 38)):
        tip = m.BRANCH_TIP
        d = ("M-140 %g C100 %g 500 %g %g %g Q%g %g %g %g C500 %g 100 %g -140 %g Z"
             % (y - thick - 20, y - thick + 4, y - thick + 10, tip, y - thick * 0.5, tip + 22, y - thick * 0.4,
                tip, y + 2, y + 4, y + 2, y + 10))
        items += [path(d, WOOD, INK), path("M-100 %g C200 %g 500 %g %g %g" % (y - thick * 0.5, y - thick * 0.45,
                                                                              y - thick * 0.4, tip - 30,
                                                                              y - thick * 0.35), None, DARKWOOD, 4)]
        items += [smooth_blob(tip - 10, y + 8, 18, 5, 2, LEAF3), smooth_blob(tip - 260, y - thick - 2, 14, 5, 3, LEAF)]
    return items


# ---------------------------------------------------------------------------------------------- platforms

PLATFORM_BOX = (340, 0, 820, 320)


def platforms():
    low = m.PLATFORM_SEATS[0][1]
    high = m.PLATFORM_SEATS[3][1]
    upper = poly([(440, low - 10), (430, high), (470, high + 6), (600, high + 2), (720, high + 6), (740, high - 20),
                   (760, low - 10)], STONE2)
    lower = poly([(380, 10), (350, low), (400, low + 6), (560, low + 2), (800, low + 6), (816, low - 30),
                  (790, 10), (600, 0)], STONE)
    items = [upper, lower,
             path("M444 %g L736 %g" % (high - 6, high - 6), None, STONE_LIGHT, 8),
             path("M356 %g L808 %g" % (low - 6, low - 6), None, STONE_LIGHT, 8)]
    for x0, y0, x1, y1 in ((420, 60, 450, 20), (640, 60, 610, 16), (520, 250, 550, 180), (700, 260, 690, 180)):
        items.append(path("M%g %g L%g %g" % (x0, y0, x1, y1), None, INK, THIN))
    for x in (380, 520, 660, 790):
        items.append(path("M%g %g l-6 16 M%g %g l0 20 M%g %g l6 16" % (x - 5, low, x, low, x + 5, low), None, GRASS3, 4))
    return items


PICTURES = [
    ("Sky", FULL, sky),
    ("Ground", FULL, ground),
    ("Cliffs", CLIFF_BOX, cliffs),
    ("Canopy", CANOPY_BOX, canopy),
    ("Trunk", TRUNK_BOX, trunk),
    ("BeeBranch", BEE_BRANCH_BOX, bee_branch),
    ("Branches", BRANCHES_BOX, queue_branches),
    ("Platforms", PLATFORM_BOX, platforms),
]


def all_pictures():
    return [(name, box, world_svg(box, flat(make()))) for name, box, make in PICTURES]
