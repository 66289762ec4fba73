"""The harbour's still pictures: sky and far shore, the sea, the dock, the ferry's hull and wheelhouse,
each level's deck (the planks that join neighbouring seats) and each level's cargo."""
import math

from . import measures as m
from .svg import (BUTTON, DARKWOOD, DEEP, GOLD, GRASS2, INK, NAVY, NAVY_LIGHT, RED, SAND, SKY, SKY_LOW, STONE,
                  STONE2, WATER, WHITE, WOOD, Picture, closed_smooth, smooth)


def frame_picture(note):
    return Picture(m.W, m.H, note)


def cloud(pic, x, y, s):
    pic.path(["M", (x - 120 * s, y - 20 * s), "Q", (x - 130 * s, y + 40 * s), (x - 60 * s, y + 35 * s),
              "Q", (x - 30 * s, y + 90 * s), (x + 30 * s, y + 55 * s), "Q", (x + 90 * s, y + 80 * s),
              (x + 110 * s, y + 25 * s), "Q", (x + 150 * s, y - 10 * s), (x + 110 * s, y - 25 * s), "Z"],
             WHITE, INK, 4)


def sky():
    pic = frame_picture("The sky over the harbour, a far green island with a lighthouse, and gulls.")
    top = m.H / 2
    pic.rect(-m.W / 2, top, m.W / 2, m.HORIZON - 40, 0, pic.gradient("sky", [(0, SKY), (1, SKY_LOW)]), None)
    for x, y, s in [(-700, 690, 0.9), (-120, 640, 0.7), (380, 700, 0.8)]:
        cloud(pic, x, y, s)
    # The far island: two green hills and a striped lighthouse, small in the distance.
    island = [(-40, m.HORIZON - 10), (20, m.HORIZON + 50), (120, m.HORIZON + 80), (230, m.HORIZON + 45),
              (330, m.HORIZON + 70), (430, m.HORIZON + 30), (520, m.HORIZON - 10)]
    pic.path(smooth(island) + ["Z"], GRASS2, INK, 5)
    lx, ly = 330, m.HORIZON + 68
    pic.poly([(lx - 16, ly), (lx + 16, ly), (lx + 11, ly + 90), (lx - 11, ly + 90)], WHITE, INK, 4)
    for k in range(2):
        y0 = ly + 18 + 34 * k
        pic.poly([(lx - 15, y0), (lx + 15, y0), (lx + 14, y0 + 15), (lx - 14, y0 + 15)], RED, None)
    pic.rect(lx - 15, ly + 90, lx + 15, ly + 112, 4, GOLD, INK, 4)
    pic.poly([(lx - 19, ly + 112), (lx + 19, ly + 112), (lx, ly + 132)], RED, INK, 4)
    for x, y in [(-420, 600), (-360, 620), (560, 610)]:
        pic.line([(x - 22, y), (x - 10, y + 10), (x, y + 2), (x + 10, y + 10), (x + 22, y)], INK, 4)
    return pic.text()


def sea():
    pic = frame_picture("The sea from the horizon down: light far away, deep close by, with a few waves.")
    pic.rect(-m.W / 2, m.HORIZON, m.W / 2, -m.H / 2, 0,
             pic.gradient("sea", [(0, SKY_LOW), (0.35, WATER), (1, DEEP)]), None)
    pic.line([(-m.W / 2, m.HORIZON), (m.W / 2, m.HORIZON)], INK, 4)
    for k, (x, y) in enumerate([(-80, 380), (250, 420), (520, 360), (-220, -620), (150, -650), (470, -600),
                                (690, -700), (-300, 60), (620, 200)]):
        w = 50 + 14 * (k % 3)
        pic.path(["M", (x - w, y), "Q", (x - w / 2, y + 14), (x, y), "Q", (x + w / 2, y + 14), (x + w, y)],
                 None, SKY, 5, 0.8)
    return pic.text()


def dock():
    pic = frame_picture("The dock: wooden planks on posts, a ladder out of the water, a bollard with its rope.")
    left, right, back, front = -m.W / 2, m.DOCK_RIGHT, m.DOCK_BACK, -m.H / 2
    # Posts under the water's edge, then the side face, then the top of the planks.
    for y in range(int(back) - 60, int(front), -230):
        pic.rect(right - 30, y, right + 12, y - 110, 8, DARKWOOD, INK, 5)
        pic.ellipse(right - 9, y - 112, 30, 9, SKY, None, 0, 0.7)
    pic.poly([(right, back), (right + 26, back - 30), (right + 26, front), (right, front)], DARKWOOD, INK, 5)
    pic.poly([(left, back), (right, back), (right, front), (left, front)], SAND, INK, 6)
    for y in range(int(back) - 56, int(front), -56):
        pic.line([(left, y), (right, y)], WOOD, 5)
    for k, y in enumerate(range(int(back) - 56, int(front), -56)):
        for x in range(int(left) + 90 + (k % 2) * 130, int(right), 260):
            pic.line([(x, y), (x, y + 56)], WOOD, 4)
            pic.circle(x + 12, y + 40, 3, DARKWOOD, None)
    pic.line([(left, back), (right, back)], DARKWOOD, 10)
    # The ladder at the front corner, where a swimmer climbs out.
    sx, sy = m.SHORE
    for x in (sx + 16, sx + 62):
        pic.rect(x - 7, sy + 40, x + 7, sy - 120, 6, DARKWOOD, INK, 4)
    for k in range(4):
        y = sy + 20 - 38 * k
        pic.rect(sx + 16, y, sx + 62, y - 10, 4, WOOD, INK, 3)
    # A bollard with its coiled rope.
    bx, by = m.DOCK_RIGHT - 60, m.DOCK_BACK - 40
    pic.rect(bx - 22, by, bx + 22, by - 46, 10, STONE2, INK, 5)
    pic.ellipse(bx, by, 30, 12, STONE, INK, 5)
    pic.ellipse(bx - 70, by - 40, 34, 14, None, WOOD, 9)
    pic.ellipse(bx - 70, by - 40, 34, 14, None, INK, 2)
    return pic.text()


def hull_outline():
    bx, by = m.BOW_TIP
    return [(m.DECK_LEFT + 30, m.DECK_BACK), (m.DECK_RIGHT, m.DECK_BACK), (bx - 60, by + 150), (bx, by),
            (bx - 60, by - 150), (m.DECK_RIGHT, m.DECK_FRONT), (m.DECK_LEFT + 30, m.DECK_FRONT),
            (m.DECK_LEFT, m.DECK_FRONT + 30), (m.DECK_LEFT, m.DECK_BACK - 30)]


def hull():
    pic = frame_picture("The ferry's hull: a wide flat deck with a pointed bow, a white side with a red stripe.")
    bx, by = m.BOW_TIP
    f, d = m.DECK_FRONT, m.HULL_DEPTH
    side = [(m.DECK_LEFT, m.DECK_FRONT + 30), (m.DECK_LEFT + 30, f), (m.DECK_RIGHT, f), (bx - 60, by - 150),
            (bx, by), (bx - 10, by - 60), (m.DECK_RIGHT - 10, f - d), (m.DECK_LEFT + 40, f - d),
            (m.DECK_LEFT, m.DECK_FRONT + 30 - d * 0.6)]
    pic.poly(side, WHITE, INK, 6)
    stripe = [(m.DECK_LEFT + 20, f - d + 34), (m.DECK_RIGHT - 6, f - d + 34), (bx - 26, by - 78),
              (bx - 10, by - 60), (m.DECK_RIGHT - 10, f - d), (m.DECK_LEFT + 40, f - d)]
    pic.poly(stripe, RED, INK, 4)
    for x in range(m.DECK_LEFT + 90, m.DECK_RIGHT - 20, 150):
        pic.circle(x, f - 42, 16, SKY, INK, 4)
    pic.path(closed_smooth(hull_outline()), SAND, INK, 6)
    for k in range(1, 12):
        y = m.DECK_BACK - k * (m.DECK_BACK - m.DECK_FRONT) / 12
        pic.line([(m.DECK_LEFT + 20, y), (m.DECK_RIGHT + 20, y)], WOOD, 3, 0.8)
    # A low rail round the deck: posts and a rope, behind everybody.
    for x in range(m.DECK_LEFT + 30, m.DECK_RIGHT + 10, 80):
        pic.rect(x - 5, m.DECK_BACK + 44, x + 5, m.DECK_BACK, 4, WOOD, INK, 3)
    pic.line([(m.DECK_LEFT + 30, m.DECK_BACK + 40), (m.DECK_RIGHT, m.DECK_BACK + 40)], DARKWOOD, 7)
    # The life ring at the stern.
    rx, ry = m.DECK_LEFT + 2, -40
    pic.circle(rx, ry, 34, RED, INK, 5)
    pic.circle(rx, ry, 15, SAND, INK, 4)
    for a in (45, 135, 225, 315):
        t = math.radians(a)
        pic.line([(rx + 16 * math.cos(t), ry + 16 * math.sin(t)), (rx + 33 * math.cos(t), ry + 33 * math.sin(t))],
                 WHITE, 8)
    return pic.text()


def wheelhouse():
    pic = frame_picture("The wheelhouse on the bow behind the captain: white walls, round windows, a funnel, a flag.")
    x0, x1, base, top = m.DECK_RIGHT - 20, m.BOW_TIP[0] - 30, -150, 250
    pic.rect(x0 + 30, top + 150, x0 + 80, top, 8, RED, INK, 5)
    pic.rect(x0 + 30, top + 150, x0 + 80, top + 120, 6, WHITE, INK, 4)
    pic.rect(x0, top, x1, base, 18, WHITE, INK, 6)
    pic.poly([(x0 - 24, top), (x1 + 24, top), (x1 + 4, top + 40), (x0 - 4, top + 40)], NAVY, INK, 6)
    for x in (x0 + 60, x0 + 140, x0 + 210):
        pic.circle(x, top - 80, 30, SKY, INK, 5)
        pic.path(["M", (x - 14, top - 66), "Q", (x - 4, top - 58), (x + 8, top - 62)], None, WHITE, 5)
    pic.rect(x0 + 10, base + 130, x1 - 10, base + 110, 6, NAVY_LIGHT, INK, 4)
    mx = x1 - 10
    pic.line([(mx, top + 40), (mx, top + 170)], DARKWOOD, 8)
    pic.poly([(mx, top + 170), (mx - 60, top + 150), (mx, top + 130)], BUTTON, INK, 4)
    return pic.text()


def seat_pairs(level):
    pairs = set()
    for a, ns in enumerate(m.BOATS[level]["neighbours"]):
        for b in ns:
            pairs.add((min(a, b), max(a, b)))
    return sorted(pairs)


def deck(level):
    """The planks that join neighbouring seats: benches side by side, boards front to back, ropes corner to
    corner. Seats stand over them, so a child sees which seats belong together."""
    pic = frame_picture(f"The deck of the level {level} ferry: planks join the seats that are neighbours.")
    lift = -40  # the planks run a little below the seats' cushions
    pairs = seat_pairs(level)
    if level == 1:
        y = (m.SEAT_ROWS[1] + m.SEAT_ROWS[2]) / 2 + lift
        pic.rect(m.DECK_LEFT + 10, y + 26, m.DECK_RIGHT + 10, y - 26, 12, STONE, INK, 4)
    for a, b in pairs:
        (xa, ya), (xb, yb) = m.seat_position(a), m.seat_position(b)
        if ya != yb and xa != xb:
            pic.line([(xa, ya + lift), (xb, yb + lift)], INK, 16)
            pic.line([(xa, ya + lift), (xb, yb + lift)], GOLD, 9)
    for a, b in pairs:
        (xa, ya), (xb, yb) = m.seat_position(a), m.seat_position(b)
        if ya == yb:
            pic.rect(xa, ya + lift + 22, xb, ya + lift - 22, 12, WOOD, INK, 5)
        elif xa == xb:
            pic.rect(xa - 22, ya + lift, xa + 22, yb + lift, 12, DARKWOOD, INK, 5)
    return pic.text()


def crate(pic, x, y, w, h):
    pic.rect(x - w / 2, y + h, x + w / 2, y, 8, WOOD, INK, 5)
    pic.line([(x - w / 2 + 8, y + 8), (x + w / 2 - 8, y + h - 8)], DARKWOOD, 6)
    pic.line([(x - w / 2 + 8, y + h - 8), (x + w / 2 - 8, y + 8)], DARKWOOD, 6)


def barrel(pic, x, y):
    pic.rect(x - 30, y + 74, x + 30, y, 22, DARKWOOD, INK, 5)
    for dy in (16, 58):
        pic.line([(x - 30, y + dy), (x + 30, y + dy)], STONE2, 6)


def sack(pic, x, y, colour):
    pic.path(["M", (x - 36, y), "Q", (x - 48, y + 50), (x - 14, y + 64), "L", (x - 8, y + 78), "L", (x + 8, y + 78),
              "L", (x + 14, y + 64), "Q", (x + 48, y + 50), (x + 36, y), "Z"], colour, INK, 5)
    pic.line([(x - 14, y + 64), (x + 14, y + 64)], DARKWOOD, 6)


def cargo(level):
    pic = Picture(300, 160, f"The level {level} ferry's cargo, tied on the wheelhouse roof.")
    if level == 0:
        crate(pic, -60, -70, 90, 80)
        crate(pic, 40, -70, 80, 70)
        crate(pic, -20, 10, 70, 60)
    elif level == 1:
        for x in (-80, -10, 60):
            barrel(pic, x, -72)
    elif level == 2:
        for x, c in ((-80, SAND), (0, WHITE), (80, SAND)):
            sack(pic, x, -72, c)
    else:
        pic.rect(-90, -10, 90, -72, 10, DARKWOOD, INK, 6)
        pic.path(["M", (-90, -10), "Q", (0, 60), (90, -10), "Z"], WOOD, INK, 6)
        pic.rect(-14, 0, 14, -34, 5, GOLD, INK, 4)
        for x in (-60, 60):
            pic.line([(x, 22), (x, -72)], GOLD, 8)
    return pic.text()


def all_pictures():
    out = [("Sky", sky()), ("Sea", sea()), ("Dock", dock()), ("Hull", hull()), ("Wheelhouse", wheelhouse())]
    for level in range(4):
        out.append((f"Deck{level}", deck(level)))
        out.append((f"Cargo{level}", cargo(level)))
    return out
