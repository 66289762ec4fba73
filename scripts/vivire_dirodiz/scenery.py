"""The crystal cave of Vivire Dirodiz and the machine's fixed parts: the cave's three layers, the track and the
depot where the carts park, the pedestals, shelves and cradle of the machine, the lever's base, and level 3's
turntable with its crystals."""
import math

from .svg import (CAVE_FAR, CAVE_MID, CRYSTAL, CRYSTAL_DEEP, CRYSTAL_LIGHT, DARKWOOD, GOLD, GOLD_DARK, INK, LINE,
                  STONE, STONE2, STONE3, THIN, VIOLET, VIOLET_LIGHT, WOOD, Picture, closed_smooth, gem)
from . import measures as M

W, H = 2304, 1792  # the frame and 128 of bleed each side


def far():
    pic = Picture(W, H, "The cave's far wall: violet rock with glowing crystal clusters.")
    pic.rect(-W / 2, -H / 2, W / 2, H / 2, 0, pic.gradient("cave", [(0, "#3f3a63"), (1, CAVE_FAR)]), None, 0)
    for cx, cy, s in ((-900, 520, 1.2), (-430, 690, 0.8), (360, 640, 1.0), (880, 470, 1.1), (-700, 120, 0.7),
                      (650, 60, 0.8), (-80, 720, 0.6)):
        for dx, h, tilt in ((-40, 120, -12), (0, 170, 0), (40, 110, 14), (75, 70, 24)):
            x0, y0 = cx + dx * s, cy - 60 * s
            top = (x0 + math.sin(math.radians(tilt)) * h * s, y0 + h * s)
            pic.poly([(x0 - 18 * s, y0), top, (x0 + 18 * s, y0)], "#7f78b8", None, 0, 0.8)
            pic.poly([(x0, y0), top, (x0 + 18 * s, y0)], "#9b94d4", None, 0, 0.8)
    return pic


def middle():
    pic = Picture(W, H, "Rock ledges in front of the far wall, on either side of the machine.")
    left = [(-1152, -300), (-1152, 420), (-1060, 470), (-990, 380), (-960, 250), (-940, 60), (-950, -300)]
    right = [(1152, -300), (1152, 380), (1010, 440), (880, 330), (800, 200), (760, -300)]
    for shape in (left, right):
        pic.path(closed_smooth(shape), CAVE_MID, None, 0, 0.7)
    pic.path(closed_smooth([(-360, -300), (-300, 40), (-150, 80), (0, 60), (150, 80), (300, 40), (360, -300)]),
             "#6c6590", None, 0, 0.6)
    return pic


def ground():
    pic = Picture(W, 760, "The cave's stone floor, from the track down to the frame's bottom edge.")
    pic.rect(-W / 2, 380, W / 2, -380, 0, STONE2, None, 0)
    pic.line([(-W / 2, 372), (W / 2, 372)], INK, LINE)
    for x, y, rx in ((-800, 200, 120), (-300, 60, 90), (250, 250, 140), (700, 40, 110), (-980, -200, 100),
                     (480, -220, 130), (-520, -260, 80)):
        pic.ellipse(x, y, rx, rx * 0.3, STONE3, None, 0, 0.55)
    return pic


def track():
    pic = Picture(W, 60, "The cart track: two rails on sleepers, the carts' wheels on the upper rail.")
    for x in range(-W // 2 + 20, W // 2, 70):
        pic.rect(x - 14, 22, x + 14, -22, 4, DARKWOOD, INK, THIN)
    pic.rect(-W / 2, 12, W / 2, 4, 2, "#d8d4e6", INK, THIN)
    pic.rect(-W / 2, -8, W / 2, -16, 2, "#d8d4e6", INK, THIN)
    return pic


def depot():
    x0, y0 = M.parking(1)
    x1, _ = M.parking(8)
    w = x1 - x0 + 200
    pic = Picture(w, 150, "The depot: a low stone siding with two rails where the carts park after the ride.")
    pic.rect(-w / 2, 60, w / 2, -70, 20, STONE, INK, LINE)
    for y in (-36, 34):
        pic.rect(-w / 2 + 20, y + 5, w / 2 - 20, y - 5, 3, "#d8d4e6", INK, THIN)
    return pic


def pedestal(note):
    pic = Picture(180, 330, note)
    pic.rect(-40, 120, 40, -150, 10, STONE2, INK, LINE)
    pic.rect(-80, -130, 80, -165, 14, STONE3, INK, LINE)
    pic.ellipse(0, 120, 82, 24, STONE, INK, LINE)
    pic.ellipse(0, 124, 60, 14, CRYSTAL_LIGHT, None, 0, 0.8)
    return pic


def stand():
    pic = Picture(120, 300, "A filter's stand at level 1: a thin column with a small dish.")
    pic.rect(-14, 100, 14, -140, 6, STONE2, INK, LINE)
    pic.ellipse(0, 100, 50, 14, STONE, INK, LINE)
    pic.rect(-44, -128, 44, -146, 9, STONE3, INK, THIN)
    return pic


def shelf():
    pic = Picture(360, 300, "A stack's shelf at levels 2 and 3: three dishes on a bar on one column; filters stand on it.")
    pic.rect(-170, 96, 170, 80, 8, STONE2, INK, LINE)
    for x in (-110, 0, 110):
        pic.ellipse(x, 100, 48, 13, STONE, INK, THIN)
    pic.rect(-14, 82, 14, -140, 6, STONE2, INK, LINE)
    pic.rect(-50, -128, 50, -146, 9, STONE3, INK, THIN)
    return pic


def cradle():
    pic = Picture(520, 560, "The crystal's cradle: two golden arms that hold the big crystal above the track.")
    for side in (-1, 1):
        pic.path(["M", (side * 200, -260), "Q", (side * 230, 0), (side * 180, 120), "L", (side * 160, 120), "Q",
                  (side * 205, 0), (side * 178, -260), "Z"], GOLD, INK, LINE)
        pic.circle(side * 170, 128, 18, GOLD_DARK, INK, LINE)
    pic.rect(-230, -250, 230, -275, 12, STONE3, INK, LINE)
    return pic


def lever_base():
    pic = Picture(220, 200, "The lever's base, with a pipe up to the machine.")
    pic.rect(-16, 100, 16, -20, 6, STONE2, INK, THIN)
    pic.rect(-90, -30, 90, -90, 20, STONE2, INK, LINE)
    pic.rect(-60, -40, 60, -55, 6, STONE3, None, 0)
    return pic


def turntable():
    rx, ry = M.TURNTABLE_RADII
    pic = Picture(2 * rx + 60, 2 * ry + 90, "Level 3's turntable seen from the front: a round disc on a drum.")
    pic.rect(-rx, 0, rx, -40, 0, STONE3, None, 0)
    pic.ellipse(0, -40, rx, ry, STONE3, INK, LINE)
    pic.rect(-rx, 0, rx, -40, 0, STONE3, None, 0)
    pic.line([(-rx, 0), (-rx, -40)], INK, LINE)
    pic.line([(rx, 0), (rx, -40)], INK, LINE)
    pic.ellipse(0, 0, rx, ry, STONE, INK, LINE)
    pic.ellipse(0, 0, rx * 0.35, ry * 0.35, STONE2, INK, THIN)
    return pic


def turntable_mark():
    pic = Picture(30, 16, "A mark on the turntable's rim that travels round as it turns.")
    pic.ellipse(0, 0, 11, 5, STONE2, INK, THIN)
    return pic


def holder_crystal():
    pic = Picture(90, 60, "The glowing crystal under a turntable holder that faces the machine or away.")
    pic.ellipse(0, -10, 40, 14, CRYSTAL, None, 0, 0.6)
    gem(pic, 0, 4, 46, 30, VIOLET, VIOLET_LIGHT, "#8d73d6", THIN)
    return pic


def all_pictures():
    out = [("Far", far()), ("Middle", middle()), ("Ground", ground()), ("Track", track()), ("Depot", depot()),
           ("Pedestal", pedestal("A picture's pedestal: the creature's picture and the chosen one stand on these.")),
           ("Stand", stand()), ("Shelf", shelf()), ("Cradle", cradle()), ("LeverBase", lever_base()),
           ("Turntable", turntable()), ("TurntableMark", turntable_mark()), ("HolderCrystal", holder_crystal())]
    return [(name, pic.text()) for name, pic in out]
