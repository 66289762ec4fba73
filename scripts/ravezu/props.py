"""The forest's moving props as clips, with their pictures: the spot on the path (at rest, and glowing while a
Wumbelin is carried over it), the beehive (it shakes harder with each durur of the bee branch that comes down,
and at the last one lets its bees out, who fly off together in the shape of an arrow, a shark or a pair of
scissors), and the spin blur at the trunk (13 frames).

Clip coordinates are the prop's own, y up, the prop's object at (0, 0)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from creature_art.svgkit import INK, LINE, THIN, circle, ellipse, flat, path  # noqa: E402
from ravezu import measures as m  # noqa: E402
from ravezu.scene import world_svg  # noqa: E402

HIVE, HIVE_SHADE, HIVE_LIGHT = "#ffcf4a", "#f0a92a", "#ffe9a0"
BEE, BEE_STRIPE, WING = "#ffd21f", "#2b2340", "#ffffff"

# ---------------------------------------------------------------------------------------------- pictures

SPOT_BOX = (-120, -50, 120, 50)
GLOW_BOX = (-150, -70, 150, 70)
HIVE_BOX = (-70, -75, 70, 75)
BEE_PIC_BOX = (-18, -14, 18, 14)
WHIRL_BOX = (-200, -170, 200, 170)


def spot():
    return [ellipse(0, 0, 100, 34, "#d6d2e2", INK, LINE), ellipse(-20, 8, 50, 14, "#efedf5", None),
            path("M-40 -6 L-20 6 L0 -6 L20 6 L40 -6", None, "#8a85a0", 4)]


def glow():
    return [ellipse(0, 0, 140, 60, "#fff2a8", None, opacity="0.75"), ellipse(0, 0, 118, 46, "#ffd21f", None,
                                                                            opacity="0.55")]


def hive():
    body = "M0 70 C-40 70 -62 30 -62 -10 C-62 -50 -32 -72 0 -72 C32 -72 62 -50 62 -10 C62 30 40 70 0 70 Z"
    rings = [path("M%g %g Q0 %g %g %g" % (-w, y, y - 10, w, y), None, HIVE_SHADE, 6)
             for y, w in ((40, 44), (14, 58), (-14, 60), (-42, 50))]
    return [path(body, HIVE, None), rings, ellipse(-22, 30, 12, 18, HIVE_LIGHT, None),
            path(body, None), ellipse(0, -30, 14, 11, "#5a3a22", INK, THIN)]


def bee():
    return [ellipse(-2, 6, 8, 10, WING, INK, 2, opacity="0.9"), ellipse(6, 6, 7, 9, WING, INK, 2, opacity="0.9"),
            ellipse(0, -2, 13, 9, BEE, INK, THIN), path("M-4 -10 L-4 6 M4 -10 L4 6", None, BEE_STRIPE, 4),
            circle(11, 0, 2, INK, None)]


def whirl(phase):
    """A Wumbelin and its durur running round the trunk, too fast to see: streaks of the durur's lavender and
    the Wumbelin's cream circling the trunk's foot, speed lines and dust; three phases turn it."""
    items = []
    for k in range(3):
        a0 = 2 * math.pi * (k / 3.0) + phase * 2 * math.pi / 9
        for ring, (rx, ry, cy) in enumerate(((150, 46, -70), (132, 40, 20))):
            pts = [(rx * math.cos(a0 + s * 0.16), cy + ry * math.sin(a0 + s * 0.16)) for s in range(10)]
            d = "M" + " L".join("%.1f %.1f" % p for p in pts)
            colour = ["#ddd3ea", "#f6e7d2", "#ffffff"][(k + ring) % 3]
            items += [path(d, None, INK, 26), path(d, None, colour, 18)]
    for k in range(7):
        a = 2 * math.pi * k / 7 + phase * 0.9
        items.append(circle(165 * math.cos(a), -120 + 16 * math.sin(a), 18 + 5 * (k % 2), "#e8c891", INK, THIN,
                            opacity="0.85"))
    for k in range(4):
        y = -40 + 40 * k
        items.append(path("M%g %g L%g %g" % (-150 - 10 * k, y, -110 - 10 * k, y), None, INK, 4))
    return items


def all_pictures():
    pics = [("PathSpot", SPOT_BOX, spot()), ("PathGlow", GLOW_BOX, glow()), ("Hive", HIVE_BOX, hive()),
            ("Bee", BEE_PIC_BOX, bee())]
    pics += [("Whirl%d" % p, WHIRL_BOX, whirl(p)) for p in range(3)]
    return [(name, world_svg(box, flat(items))) for name, box, items in pics]


def art(name):
    return "art/Ravezu/" + name


# ---------------------------------------------------------------------------------------------- clips

def spot_clip():
    return {
        "about": "The spot on the path: at rest, and glowing while a Wumbelin is carried over it.",
        "frameCount": 32, "labels": {"idle": 1, "idle_end": 2, "blink": 3, "blink_end": 32},
        "symbols": {"spot": art("PathSpot"), "glow": art("PathGlow")},
        "layers": [{"symbol": "glow", "keys": [{"frame": 1, "empty": True},
                                               {"frame": 3, "alpha": 0.3, "scaleX": 0.95, "scaleY": 0.95, "tween": True},
                                               {"frame": 17, "alpha": 1, "scaleX": 1.08, "scaleY": 1.08, "tween": True},
                                               {"frame": 32, "alpha": 0.3, "scaleX": 0.95, "scaleY": 0.95}]},
                   {"symbol": "spot"}],
    }


# The hive swings about the top of its stem, this far above its middle.
STEM = m.HIVE_STEM_TOP[1] - m.HIVE[1]
BEES = 24
# The bees' ending lasts about as long as the last durur's jump, landing and run: they chase it off the screen.
ENDING_FRAMES = 190
FLIGHT_START = 28


def swing_key(frame, angle):
    a = math.radians(angle)
    return {"frame": frame, "x": round(STEM * math.sin(a), 2), "y": round(STEM - STEM * math.cos(a), 2),
            "rotation": round(angle, 2)}


def shape_points(shape):
    """BEES points along the outline of a shape about 240 wide, pointing right."""
    if shape == "arrow":
        outline = [(-120, -14), (40, -14), (40, -50), (120, 0), (40, 50), (40, 14), (-120, 14)]
    elif shape == "shark":
        outline = [(-120, 0), (-100, -30), (-70, 0), (0, -34), (70, -20), (120, 0), (70, 24), (20, 30), (10, 70),
                   (-20, 32), (-70, 10), (-100, 36)]
    else:  # scissors: two round handles and two crossed blades
        outline = []
        for cx, cy in ((-90, 30), (-90, -30)):
            for k in range(6):
                a = 2 * math.pi * k / 6
                outline.append((cx + 26 * math.cos(a), cy + 22 * math.sin(a)))
        outline += [(-50, 18), (0, 0), (120, -30), (0, 0), (120, 30), (0, 0), (-50, -18)]
    # resample evenly along the closed outline
    segs = list(zip(outline, outline[1:] + outline[:1]))
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in segs]
    total = sum(lengths)
    pts = []
    for i in range(BEES):
        d = total * i / BEES
        for (a, b), l in zip(segs, lengths):
            if d <= l or (a, b) == segs[-1]:
                t = d / l if l else 0
                pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                break
            d -= l
    return pts


# The swarm's flight (world points): it gathers by the hive, sweeps over the tree to the left, comes down
# where the last durur lands, and chases it along the path off the right edge.
SWARM_WAY = [(140, 320), (-260, 330), (-700, 120), (-880, -430), (-420, -560), (300, -600), (1500, -540)]


def swarm_path(t):
    """Where the swarm's middle is (hive coordinates) a fraction t (0 to 1) along its flight."""
    hx, hy = m.HIVE
    way = [(x - hx, y - hy) for x, y in SWARM_WAY]
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(way, way[1:])]
    d = max(0.0, min(1.0, t)) * sum(lengths)
    for (a, b), l in zip(zip(way, way[1:]), lengths):
        if d <= l:
            u = d / l
            return a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u
        d -= l
    return way[-1]


def hive_clip():
    labels = {"rest": 1, "rest_end": 1}
    hive_keys = [swing_key(1, 0)]
    bee_keys = [[{"frame": 1, "empty": True}] for _ in range(BEES)]
    frame = 2

    def shake(name, frames, swing, buzzing):
        nonlocal frame
        start = frame
        labels[name] = start
        for i in range(frames - 1):
            t = i / max(1, frames - 1)
            hive_keys.append(swing_key(start + i, swing * math.sin(2 * math.pi * 2.5 * t) * (1 - t * 0.8)))
        hive_keys.append(swing_key(start + frames - 1, 0))
        for b in range(BEES):
            if b >= buzzing:
                continue
            for i in range(0, frames, 2):
                a = 2 * math.pi * (i / frames * 1.5 + b / max(1, buzzing))
                r = 60 + 14 * buzzing + 10 * (b % 3)
                bee_keys[b].append({"frame": start + i, "x": round(r * math.cos(a), 1),
                                    "y": round(0.6 * r * math.sin(a) - 10, 1), "rotation": 0, "tween": True})
            bee_keys[b].append({"frame": start + frames - 1, "empty": True})
        labels[name + "_end"] = start + frames - 1
        frame = start + frames

    shake("hive_shake1", 24, 10, 3)
    shake("hive_shake2", 28, 16, 6)
    shake("hive_shake3", 30, 22, 10)
    for ending in ("arrow", "shark", "scissors"):
        name = "hive_shake3_" + ending
        start = frame
        labels[name] = start
        frames = ENDING_FRAMES
        for i in range(0, 16):
            hive_keys.append(swing_key(start + i, 18 * math.sin(2 * math.pi * i / 5.0) * (1 - i / 20.0)))
        hive_keys.append(swing_key(start + 16, 0))
        shape = shape_points(ending)
        for b in range(BEES):
            keys = bee_keys[b]
            out = start + 8 + b % 8
            keys.append({"frame": out, "x": 0, "y": -20, "rotation": 0, "tween": True})
            sx, sy = shape[b]
            for i in range(out + 2, start + frames - 1, 3):
                t = (i - (start + FLIGHT_START)) / float(frames - FLIGHT_START - 4)
                cx, cy = swarm_path(t)
                gather = min(1.0, (i - out) / 14.0)
                wob = 4 * math.sin(i * 0.9 + b)
                keys.append({"frame": i, "x": round(cx * gather + sx * gather, 1),
                             "y": round(cy * gather + sy * gather + wob - 20 * (1 - gather), 1),
                             "rotation": 0, "tween": True})
            keys.append({"frame": start + frames - 1, "empty": True})
        labels[name + "_end"] = start + frames - 1
        frame = start + frames
    layers = [{"symbol": "hive", "keys": hive_keys}] + [{"symbol": "bee", "keys": k} for k in bee_keys]
    return {"about": "The beehive: hive_shake1 to hive_shake3 shake it harder and harder; each hive_shake3_<shape> "
                     "lets the bees out to chase the dururs away in that shape.",
            "frameCount": frame - 1, "labels": labels,
            "symbols": {"hive": art("Hive"), "bee": art("Bee")}, "layers": layers}


def blur_clip():
    keys = []
    for f in range(1, 14):
        keys.append({"frame": f, "symbol": "whirl%d" % (f % 3), "x": 0, "y": 0,
                     "scaleX": round(0.9 + 0.1 * math.sin(f), 2), "scaleY": 1,
                     "alpha": 1 if 2 <= f <= 11 else 0.6})
    return {"about": "The spin blur at the trunk while a Wumbelin and its durur run round the back: frames 1 to 13.",
            "frameCount": 13, "labels": {"blur": 1, "blur_end": 13},
            "symbols": {"whirl%d" % p: art("Whirl%d" % p) for p in range(3)},
            "layers": [{"symbol": "whirl0", "keys": keys}]}


def all_clips():
    return [("PathSpot", spot_clip()), ("Beehive", hive_clip()), ("Blur", blur_clip())]
