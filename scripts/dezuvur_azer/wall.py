"""The backdrop and the wall: sky, hills, ground, the five towers with their walkway and hatch arches,
the hard wall's column frames, the bricks, their dots and glows, and the hatch doors' clip."""
from . import measures as m
from .svg import (Picture, INK, LINE, THIN, SKY, SKY_LOW, GRASS, GRASS2, GRASS3, SAND, WOOD, DARKWOOD, STONE,
                  STONE2, STONE_LIGHT, WHITE, GOLD, GOLD_DARK, shade, closed_smooth)

LEFT = m.TOWER_X[0] - m.TOWER_W / 2 - 10
RIGHT = m.TOWER_X[-1] + m.TOWER_W / 2 + 10
WALL_CX = (LEFT + RIGHT) / 2
WALL_BOTTOM, WALL_CAP = m.WALL_FOOT - 10, m.WALL_TOP + 8
WALL_CY = (WALL_BOTTOM + WALL_CAP) / 2
WALL_W, WALL_H = RIGHT - LEFT + 12, WALL_CAP - WALL_BOTTOM + 12


def sky():
    p = Picture(m.W, m.H, "Dezuvur Azer: the sky over the wall")
    p.rect(-m.W / 2, -m.H / 2, m.W / 2, m.H / 2, 0, p.gradient("sky", [(0, SKY), (1, SKY_LOW)]), None)
    for x, y, s in [(-760, 640, 1.0), (-220, 700, 0.8), (420, 660, 1.1), (860, 560, 0.7)]:
        for dx, dy, r in [(-60, 0, 46), (0, 18, 60), (64, 2, 44), (10, -14, 50)]:
            p.circle(x + dx * s, y + dy * s, r * s, WHITE, None, 0, opacity=0.9)
    return p


def hills():
    p = Picture(m.W, 700, "Dezuvur Azer: far hills behind the wall")
    pts = [(-m.W / 2, -350), (-m.W / 2, 40), (-800, 120), (-520, 60), (-240, 150), (60, 80), (340, 170),
           (640, 70), (900, 130), (m.W / 2, 60), (m.W / 2, -350)]
    p.path(closed_smooth(pts), GRASS2, INK, LINE)
    pts2 = [(-m.W / 2, -350), (-m.W / 2, -60), (-600, 0), (-300, -40), (100, 20), (500, -50), (m.W / 2, 0),
            (m.W / 2, -350)]
    p.path(closed_smooth(pts2), GRASS, INK, LINE)
    return p


def ground():
    top = m.WALL_FOOT
    h = top - (-m.H / 2)
    p = Picture(m.W, h + 40, "Dezuvur Azer: the muddy ground in front of the wall")
    cy = (top + -m.H / 2) / 2
    local = lambda y: y - cy  # noqa: E731
    pts = [(-m.W / 2, local(-m.H / 2)), (-m.W / 2, local(top + 6)), (-500, local(top - 4)), (0, local(top + 4)),
           (500, local(top - 6)), (m.W / 2, local(top + 4)), (m.W / 2, local(-m.H / 2))]
    p.poly(pts, SAND, INK, LINE)
    for x, y, rx, ry in [(-880, -300, 90, 18), (-520, -430, 70, 14), (120, -420, 60, 12), (-60, -700, 90, 16),
                         (940, -560, 50, 10)]:
        p.ellipse(x, local(y), rx, ry, shade(SAND, 0.12), None, 0)
    for x, y, s in [(-990, -150, 1.0), (-560, -200, 0.8), (60, -160, 0.9), (-980, -440, 0.7), (-240, -690, 0.9),
                    (1000, -300, 0.8), (-700, -120, 0.7)]:
        for dx, lean in ((-10, -0.4), (0, 0), (10, 0.4)):
            p.path(["M", (x + dx * s, local(y)), "Q", (x + dx * s + lean * 10, local(y + 20 * s)),
                    (x + dx * s + lean * 22, local(y + 34 * s))], None, GRASS3, 5)
    p.ellipse(900, local(-395), 110, 26, "#8a5a3a", INK, THIN)  # the mud pit the machine drinks from
    p.ellipse(890, local(-390), 70, 12, "#b07a4e", None, 0)
    return p


def wall():
    p = Picture(WALL_W, WALL_H, "Dezuvur Azer: the five towers of the wall, their walkway and hatch arches")
    ox, oy = WALL_CX, WALL_CY
    # the wall between the towers, set back
    p.rect(LEFT - ox, WALL_BOTTOM - oy, RIGHT - ox, m.WALL_TOP - 30 - oy, 10, STONE2, INK, LINE)
    for x in m.TOWER_X:
        x0, x1 = x - m.TOWER_W / 2 - ox, x + m.TOWER_W / 2 - ox
        p.rect(x0, WALL_BOTTOM - oy, x1, m.WALL_TOP - 10 - oy, 12, STONE, INK, LINE)
        p.rect(x0 + 8, WALL_BOTTOM + 4 - oy, x0 + 22, m.WALL_TOP - 24 - oy, 6, STONE_LIGHT, None, 0, opacity=0.7)
        hx, hy = x - ox, m.HATCH_Y - oy
        hw, hh = m.HATCH_SIZE[0] / 2 + 10, m.HATCH_SIZE[1] / 2 + 8
        p.path(["M", (hx - hw, hy - hh), "L", (hx - hw, hy + hh - 24), "Q", (hx - hw, hy + hh + 10),
                (hx, hy + hh + 10), "Q", (hx + hw, hy + hh + 10), (hx + hw, hy + hh - 24), "L", (hx + hw, hy - hh),
                "Z"], "#4a4060", INK, LINE)
    # the walkway along the top
    p.rect(LEFT - ox, m.WALL_TOP - 32 - oy, RIGHT - ox, m.WALL_TOP + 6 - oy, 10, STONE_LIGHT, INK, LINE)
    for k in range(int((RIGHT - LEFT) / 80)):
        x = LEFT + 40 + 80 * k - ox
        p.line([(x, m.WALL_TOP - 28 - oy), (x, m.WALL_TOP + 2 - oy)], STONE2, THIN)
    return p


def hard_wall_frame():
    """Thin stone ribs between the hard wall's columns, so each tower reads as a panel of five columns."""
    p = Picture(WALL_W, WALL_H, "Dezuvur Azer: the ribs between the hard wall's columns")
    ox, oy = WALL_CX, WALL_CY
    top, bottom = m.ROW_Y[0] + m.ROW_H / 2 - oy, m.ROW_Y[-1] - m.ROW_H / 2 - oy
    for x in m.TOWER_X:
        for c in range(1, 5):
            rx = x + (c - 2.5) * m.SMALL_PITCH - ox
            p.rect(rx - 3, bottom, rx + 3, top, 3, STONE2, None, 0)
        p.rect(x - m.BRICKS_W / 2 - ox, bottom - 2, x + m.BRICKS_W / 2 - ox, top + 2, 8, None, INK, LINE)
    return p


def brick(size, note):
    w, h = size
    p = Picture(w + 8, h + 8, note)
    p.rect(-w / 2, -h / 2, w / 2, h / 2, 10 if w > 100 else 7, STONE_LIGHT, INK, THIN)
    p.rect(-w / 2 + 6, h / 2 - 14, w / 2 - 6, h / 2 - 6, 4, WHITE, None, 0, opacity=0.45)
    return p


def dots(size, count, vertical, note):
    w, h = size
    p = Picture(w + 8, h + 8, note)
    r = 12 if vertical else 21
    gap = 27 if vertical else 66
    for i in range(count):
        off = (i - (count - 1) / 2) * gap
        x, y = (0, -off) if vertical else (off, 0)
        p.circle(x, y - 2, r + 4, GOLD_DARK, INK, THIN if vertical else LINE)
        p.circle(x, y, r, GOLD, None, 0)
        p.circle(x - r * 0.3, y + r * 0.35, r * 0.3, WHITE, None, 0, opacity=0.8)
    return p


def glow(size, note):
    w, h = size
    p = Picture(w + 20, h + 20, note)
    p.rect(-w / 2 - 6, -h / 2 - 6, w / 2 + 6, h / 2 + 6, 14, "#fff3a0", None, 0, opacity=0.55)
    p.rect(-w / 2 + 4, -h / 2 + 4, w / 2 - 4, h / 2 - 4, 10, "#fffbe0", None, 0, opacity=0.8)
    return p


def hatch_door(open_):
    w, h = m.HATCH_SIZE
    p = Picture(w + 20, h + 30, "Dezuvur Azer: a hatch door, " + ("open" if open_ else "shut"))
    arch = ["M", (-w / 2, -h / 2), "L", (-w / 2, h / 2 - 24), "Q", (-w / 2, h / 2 + 8), (0, h / 2 + 8),
            "Q", (w / 2, h / 2 + 8), (w / 2, h / 2 - 24), "L", (w / 2, -h / 2), "Z"]
    if open_:
        p.path(arch, "#2a2236", INK, LINE)
        p.ellipse(0, -h / 2 + 14, w / 2 - 14, 10, "#4a4060", None, 0)
        return p
    p.path(arch, WOOD, INK, LINE)
    for x in (-w / 4, 0, w / 4):
        p.line([(x, -h / 2 + 4), (x, h / 2)], DARKWOOD, THIN)
    p.rect(-w / 2 + 6, -6, w / 2 - 6, 6, 3, "#6f7f92", INK, THIN)
    p.circle(w / 2 - 18, -h / 2 + 22, 6, GOLD, INK, THIN)
    return p


def smoke():
    p = Picture(170, 130, "Dezuvur Azer: the puff of a hatch firing")
    for x, y, r in [(-40, -10, 34), (0, 10, 44), (42, -6, 32), (10, -28, 30)]:
        p.circle(x, y, r, "#efeaf5", INK, THIN)
    return p


def all_pictures():
    out = [("Sky", sky()), ("Hills", hills()), ("Ground", ground()), ("Wall", wall()),
           ("HardWallFrame", hard_wall_frame()),
           ("BrickLarge", brick(m.LARGE_TILE, "Dezuvur Azer: a brick of the easy wall")),
           ("BrickSmall", brick(m.SMALL_TILE, "Dezuvur Azer: a brick of the hard wall")),
           ("GlowLarge", glow(m.LARGE_TILE, "Dezuvur Azer: an easy brick lit while the wall gets ready")),
           ("GlowSmall", glow(m.SMALL_TILE, "Dezuvur Azer: a hard brick lit while the wall gets ready")),
           ("HatchShut", hatch_door(False)), ("HatchOpen", hatch_door(True)), ("Smoke", smoke())]
    for n in (1, 2, 3):
        out.append((f"DotsLarge{n}", dots(m.LARGE_TILE, n, False, f"Dezuvur Azer: {n} dots on an easy brick")))
        out.append((f"DotsSmall{n}", dots(m.SMALL_TILE, n, True, f"Dezuvur Azer: {n} dots on a hard brick")))
    return out


def hatch_clip():
    """Five hatches at the towers' feet; "hatch1".."hatch5" open one, puff smoke and shut it again."""
    n, frames = 20, 1 + 5 * 20
    labels, layers = {}, []
    for h, x in enumerate(m.TOWER_X):
        start = 2 + h * n
        labels[f"hatch{h + 1}"] = start
        labels[f"hatch{h + 1}_end"] = start + n - 1
        door = [{"frame": 1, "x": x, "y": m.HATCH_Y, "symbol": "shut"},
                {"frame": start + 1, "symbol": "open"},
                {"frame": start + n - 5, "symbol": "shut"}]
        layers.append({"name": "", "symbol": "shut", "keys": door})
        puff = [{"frame": 1, "empty": True},
                {"frame": start + 1, "x": x, "y": m.HATCH_Y + 10, "scaleX": 0.3, "scaleY": 0.3, "alpha": 1,
                 "symbol": "smoke", "tween": True},
                {"frame": start + n - 4, "x": x, "y": m.HATCH_Y + 70, "scaleX": 1.4, "scaleY": 1.4, "alpha": 0},
                {"frame": start + n - 3, "empty": True}]
        layers.append({"name": "", "symbol": "smoke", "keys": puff})
    for layer in layers:
        del layer["name"]
    return {"about": "The five hatches at the towers' feet. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frames, "labels": labels,
            "symbols": {"shut": "art/DezuvurAzer/HatchShut", "open": "art/DezuvurAzer/HatchOpen",
                        "smoke": "art/DezuvurAzer/Smoke"},
            "layers": layers}
