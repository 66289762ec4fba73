"""The hotel's four backgrounds, each one picture of the whole frame with its bleed:
  BackgroundIntro   the hotel seen from its path, the squirrel's tree on the left (no doorways cut: the
                    closed doors of the intro are drawn over it)
  BackgroundEasy1   level 0: a one-storey inn with five doorways, the meadow where the party waits
  BackgroundEasy2   levels 1 and 2: five storeys of five doorways
  BackgroundHard    level 3: a wide hotel whose 25 places are hallways of five narrow doorways, and on the
                    right the squirrel's tree, with a hollow she can speak from
Doorways (and the hollow) are cut through the picture: the rooms behind them, and the guests inside, stand
on the layer under the background and show only there. Nothing else of a background covers a doorway."""
import math

from . import measures as m
from .doors import NARROW, WIDE
from .pictures import (DARKWOOD, GRASS, GRASS2, GRASS3, INK, LINE, PLASTER, PLASTER_SHADE, ROOF, ROOF_SHADE, SAND,
                       SKY_LOW, SKY_TOP, STONE, STONE2, WOOD, Picture, arch_points, holed, rect_points,
                       vertical_gradient)

L, R, B, T = -m.W / 2, m.W / 2, -m.H / 2, m.H / 2


def doorway(x, y, s):
    return arch_points(x - s.w / 2, x + s.w / 2, y, y + s.h, s.r)


def circle_points(x, y, r):
    return ["M", (x - r, y), "Q", (x - r, y + r), (x, y + r), "Q", (x + r, y + r), (x + r, y), "Q", (x + r, y - r),
            (x, y - r), "Q", (x - r, y - r), (x - r, y), "Z"]


def sky(pic, cut=None, hollow=None):
    """The sky over the whole picture; `cut` (left, bottom, right, top) is left out for the facade, and
    `hollow` (x, y, r) for the tree's hollow."""
    fill = vertical_gradient(pic, "sky", [(0, SKY_TOP), (1, SKY_LOW)])
    holes = [rect_points(*cut)] if cut else []
    if hollow:
        holes.append(circle_points(*hollow))
    holed(pic, rect_points(L, B, R, T), holes, fill, None, 0)
    for cx, cy, k in ((-380, 690, 1.0), (120, 740, 0.8), (930, 610, 0.9)):
        if cut and cut[0] - 160 < cx < cut[2] + 160 and cy > cut[1]:
            continue
        for dx, dy, r in ((-50, 0, 40), (0, 18, 52), (52, 0, 40)):
            pic.circle(cx + dx * k, cy + dy * k, r * k, "#ffffff", None, 0, 0.9)


def hills(pic, x0, x1, y):
    """Far hills between x0 and x1 only, so they never lie behind a facade."""
    pts = [(x0, y - 80)]
    for k in range(0, 9):
        x = x0 + (x1 - x0) * k / 8
        pts.append((x, y + (60 if k % 2 else 10)))
    pts += [(x1, y - 80)]
    pic.path(["M", pts[0]] + sum([["L", p] for p in pts[1:]], []) + ["Z"], GRASS, None, 0)


def ground(pic, top, path_band=None):
    pic.rect(L, top, R, B, 0, GRASS2, None, 0)
    pic.line([(L, top), (R, top)], GRASS3, 6)
    if path_band:
        x0, x1, y0, y1 = path_band
        pic.rect(x0, y1, x1, y0, 30, SAND, INK, 4)
        for k, x in enumerate(range(int(x0) + 40, int(x1) - 20, 90)):
            pic.ellipse(x, y0 + (y1 - y0) * (0.3 if k % 2 else 0.65), 14, 6, "#d8b37a", None, 0)
    for k, x in enumerate(range(int(L) + 30, int(R), 140)):
        y = top - 40 - (k % 3) * 30
        if path_band and path_band[0] - 20 < x < path_band[1] + 20 and y > path_band[2] - 10:
            continue
        pic.path(["M", (x - 12, y), "L", (x - 4, y + 22), "L", (x, y), "L", (x + 6, y + 26), "L", (x + 12, y)],
                 None, GRASS3, 4)


def tree(pic, x, ground_y, top, branch=None, hollow=None):
    """A big tree: its trunk (with a hollow cut through it when asked), a branch, its crown."""
    trunk = ["M", (x - 70, ground_y), "Q", (x - 40, ground_y + 40), (x - 45, top - 120), "L", (x + 45, top - 120),
             "Q", (x + 40, ground_y + 40), (x + 70, ground_y), "Z"]
    holes = [circle_points(*hollow)] if hollow else []
    holed(pic, trunk, holes, WOOD, INK, LINE)
    pic.path(["M", (x - 20, ground_y + 30), "Q", (x - 10, (ground_y + top) / 2), (x - 25, top - 140)], None, DARKWOOD,
             5)
    if branch:
        bx0, bx1, by = branch
        pic.path(["M", (bx0, by + 14), "Q", ((bx0 + bx1) / 2, by + 24), (bx1, by + 8), "L", (bx1 + 4, by - 4), "Q",
                  ((bx0 + bx1) / 2, by + 4), (bx0, by - 14), "Z"], WOOD, INK, LINE)
    for dx, dy, r in ((-150, 40, 120), (-40, 90, 150), (90, 40, 120), (-100, -40, 100), (40, -30, 110)):
        pic.circle(x + dx, top + dy, r, GRASS2, INK, LINE)
    for dx, dy, r in ((-70, 70, 50), (60, 20, 40)):
        pic.circle(x + dx, top + dy, r, GRASS, None, 0)


def facade(pic, x0, x1, y0, y1, doorways):
    """The plastered front with its doorways cut out, framed by timber posts."""
    holed(pic, rect_points(x0, y0, x1, y1), doorways, PLASTER, INK, LINE)
    for x in (x0, x1):
        pic.rect(x - 12, y1, x + 12, y0, 0, DARKWOOD, INK, 4)
    pic.rect(x0, y0 + 22, x1, y0, 0, STONE2, INK, 4)


def beam(pic, x0, x1, y):
    pic.rect(x0, y + 8, x1, y - 8, 0, DARKWOOD, INK, 4)


def roof(pic, x0, x1, y0, peak):
    pic.poly([(x0 - 50, y0), (x1 + 50, y0), ((x0 + x1) / 2, peak)], ROOF, INK, LINE)
    for k in range(1, 5):
        y = y0 + (peak - y0) * k / 5
        half = (x1 - x0 + 100) / 2 * (1 - k / 5)
        pic.line([((x0 + x1) / 2 - half, y), ((x0 + x1) / 2 + half, y)], ROOF_SHADE, 4)


def sun(pic, x, y):
    for k in range(12):
        t = math.radians(30 * k)
        pic.line([(x + 95 * math.cos(t), y + 95 * math.sin(t)), (x + 125 * math.cos(t), y + 125 * math.sin(t))],
                 "#ffd21f", 14)
    pic.circle(x, y, 80, "#ffd21f", INK, LINE)


# ---- The four pictures ----

def background_intro():
    pic = Picture(m.W, m.H, "The hotel seen from its path: the intro's backdrop (its doors are drawn over it).")
    sky(pic)
    hills(pic, L, R, -140)
    x0, x1, y0, y1 = m.INTRO_FACADE
    ground(pic, y0 + 10, (-470, 820, -700, y0 - 30))
    tree(pic, -860, y0 - 40, 430)
    roof(pic, x0, x1, y1, y1 + 170)
    facade(pic, x0, x1, y0, y1, [])
    for r in range(1, 5):
        beam(pic, x0, x1, m.INTRO_ROWS[r] - 22)
    return pic.text()


def background_easy(level):
    pic = Picture(m.W, m.H, f"Play at level {level}: the party's meadow on the left, the hotel's doorways cut out.")
    x0, x1 = m.FACADE_EASY
    rows = 1 if level == 0 else 5
    y0 = m.GROUND + 40
    y1 = m.easy_doormat(rows - 1) + WIDE.h + 40
    roof_top = y1 + (150 if rows == 5 else 260)
    sky(pic, (x0 - 12, y0, x1 + 12, y1))
    if rows == 1:
        # Over the low inn the far country shows: hills, and a sun.
        hills(pic, L, R, y1 + 80)
        sun(pic, 430, 420)
    else:
        hills(pic, L, x0 - 12, -200)
    ground(pic, y0, (x0 - 10, x1 + 10, m.GROUND - 90, y0))
    tree(pic, -880, y0, 470, branch=(-880, -640, m.SQUIRREL_GAME_EASY[1] - 10))
    roof(pic, x0, x1, y1, roof_top)
    holes = [doorway(x, m.easy_doormat(r), WIDE) for r in range(rows) for x in m.WIDE_COLUMNS]
    facade(pic, x0, x1, y0, y1, holes)
    for r in range(1, rows):
        beam(pic, x0, x1, m.easy_doormat(r) - 32)
    # The clock's bracket on the corner post.
    pic.rect(m.CLOCK_GAME[0], m.CLOCK_GAME[1] + 126, x0, m.CLOCK_GAME[1] + 112, 4, DARKWOOD, INK, 4)
    return pic.text()


def background_hard():
    pic = Picture(m.W, m.H, "Play at level 3: 25 hallways of five narrow doorways, the squirrel's tree on the right.")
    x0, x1 = m.FACADE_HARD
    y0 = m.HARD_GROUND + 40
    y1 = m.hard_doormat(4) + NARROW.h + 30
    tx, ty = m.SQUIRREL_GAME_HARD
    hollow = (tx, ty + 180, 40)
    sky(pic, (x0 - 12, y0, x1 + 12, y1), hollow)
    hills(pic, x1 + 12, R, -260)
    ground(pic, y0, (x0, x1 + 10, m.HARD_GROUND - 80, y0))
    tree(pic, tx, y0, 560, hollow=hollow)
    roof(pic, x0 + 60, x1, y1, y1 + 250)
    holes = [doorway(sx + dx, m.hard_doormat(r), NARROW) for r in range(5) for sx in m.HARD_SPOTS
             for dx in m.NARROW_OFFSETS]
    facade(pic, x0, x1, y0, y1, holes)
    for r in range(1, 5):
        beam(pic, x0, x1, m.hard_doormat(r) - 70)
    for r in range(5):
        y = m.hard_doormat(r)
        for sx in m.HARD_SPOTS:
            # Each place is a hallway: a shaded panel in a timber frame round its five doors.
            panel = rect_points(sx - 136, y - 20, sx + 136, y + NARROW.h + 18)
            holed(pic, panel, [doorway(sx + dx, y, NARROW) for dx in m.NARROW_OFFSETS], PLASTER_SHADE, DARKWOOD, 6)
        # A round window on the hotel's corner at every floor.
        wx = (x0 + m.HARD_SPOTS[0] - 136) / 2 + 20
        pic.circle(wx, y + 60, 34, DARKWOOD, INK, LINE)
        pic.circle(wx, y + 60, 24, "#34407a", INK, 4)
        pic.path(["M", (wx - 10, y + 72), "Q", (wx, y + 80), (wx + 8, y + 66)], None, "#9fd8f5", 4)
    return pic.text()


def hollow_inside():
    pic = Picture(100, 100, "The dark inside of the squirrel's hollow, behind the tree.")
    pic.circle(0, 0, 46, "#4a2e1e", None, 0)
    pic.circle(-8, -10, 22, "#3a2214", None, 0)
    return pic.text()


def all_pictures():
    return [("BackgroundIntro", background_intro()), ("BackgroundEasy1", background_easy(0)),
            ("BackgroundEasy2", background_easy(1)), ("BackgroundHard", background_hard()),
            ("HollowInside", hollow_inside())]
