"""The ferry's small moving things: the spring-loaded seat and its glow, the splash of a creature
falling into the water, and the ripples on the sea near and far; their pictures and their clips."""
import math

from .svg import BUTTON, DARKWOOD, GOLD, INK, RED, SKY, STONE2, WHITE, WOOD, Picture

SEAT_CUSHION_Y = -14  # the cushion's centre under the creature's feet (the seat's own point)


def seat_cushion():
    pic = Picture(120, 44, "A seat's cushion: the creature stands on its top.")
    pic.ellipse(0, 0, 54, 18, RED, INK, 5)
    pic.ellipse(0, 4, 40, 9, "#ff7a70", None, 0)
    pic.circle(0, 0, 4, GOLD, INK, 2)
    return pic.text()


def seat_spring():
    pic = Picture(64, 44, "A seat's spring, squeezed; the clip stretches it when the seat throws.")
    for k in range(4):
        y = 15 - k * 10
        pic.ellipse(0, y, 22, 5, None, STONE2, 6)
        pic.ellipse(0, y, 22, 5, None, INK, 2)
    return pic.text()


def seat_base():
    pic = Picture(110, 36, "A seat's foot, bolted to the deck.")
    pic.ellipse(0, 0, 46, 13, DARKWOOD, INK, 5)
    pic.ellipse(0, 3, 30, 6, WOOD, None, 0)
    return pic.text()


def seat_glow():
    pic = Picture(200, 120, "The glow under a free seat while a creature is carried over it.")
    pic.ellipse(0, 0, 92, 48, BUTTON, INK, 5, 0.9)
    pic.ellipse(0, 0, 70, 32, "#fff2b0", None, 0)
    return pic.text()


def splash_crown():
    pic = Picture(280, 170, "The crown of water a falling creature throws up: round-tipped spouts and foam.")
    spouts = [(-105, 30), (-62, 58), (-20, 74), (22, 70), (64, 56), (104, 28)]
    for x, top in spouts:
        pic.path(["M", (x - 20, -60), "Q", (x - 12, top - 20), (x, top), "Q", (x + 12, top - 20), (x + 20, -60),
                  "Z"], WHITE, INK, 5)
        pic.circle(x, top + 8, 11, WHITE, INK, 4)
    pic.ellipse(0, -56, 128, 22, WHITE, INK, 5)
    pic.ellipse(0, -52, 96, 12, SKY, None, 0)
    return pic.text()


def splash_drop():
    pic = Picture(40, 50, "A drop of splashed water.")
    pic.path(["M", (0, 20), "Q", (16, -4), (0, -16), "Q", (-16, -4), (0, 20), "Z"], WHITE, INK, 4)
    return pic.text()


def ripple():
    pic = Picture(150, 40, "A ripple on the water.")
    pic.path(["M", (-60, -4), "Q", (-30, 14), (0, -4), "Q", (30, 14), (60, -4)], None, WHITE, 7)
    return pic.text()


def all_pictures():
    return [("SeatCushion", seat_cushion()), ("SeatSpring", seat_spring()), ("SeatBase", seat_base()),
            ("SeatGlow", seat_glow()), ("SplashCrown", splash_crown()), ("SplashDrop", splash_drop()),
            ("Ripple", ripple())]


# ---- Clips ----

def seat_clip():
    """Frame 1 "default", 2 "over" (pressed a little), then the two throws: the spring shoots the cushion up
    and tilts it towards the dock ("eject1") or the open water ("eject2")."""
    throw = 18
    labels = {"default": 1, "over": 2}
    cushion = {"symbol": "cushion", "keys": [{"frame": 1, "x": 0, "y": SEAT_CUSHION_Y},
                                            {"frame": 2, "y": SEAT_CUSHION_Y - 4}]}
    spring = {"symbol": "spring", "keys": [{"frame": 1, "x": 0, "y": -38, "scaleY": 1},
                                          {"frame": 2, "scaleY": 0.85, "y": -40}]}
    base = {"symbol": "base", "keys": [{"frame": 1, "x": 0, "y": -62}]}
    sounds = []
    for k, side in enumerate((1, -1)):  # eject1 tilts left (+ rotation), eject2 right
        start = 3 + k * throw
        labels[f"eject{k + 1}"] = start
        labels[f"eject{k + 1}_end"] = start + throw - 1
        sounds.append({"frame": start, "path": "audio/Ferryboat/FBseatPop", "volume": 0.8})
        cushion["keys"] += [
            {"frame": start, "x": 0, "y": SEAT_CUSHION_Y - 8, "rotation": 0, "tween": True},
            {"frame": start + 3, "x": -18 * side, "y": SEAT_CUSHION_Y + 70, "rotation": 28 * side, "tween": True},
            {"frame": start + 8, "x": -6 * side, "y": SEAT_CUSHION_Y + 20, "rotation": -10 * side, "tween": True},
            {"frame": start + 13, "x": 0, "y": SEAT_CUSHION_Y + 4, "rotation": 4 * side, "tween": True},
            {"frame": start + throw - 1, "x": 0, "y": SEAT_CUSHION_Y, "rotation": 0},
        ]
        spring["keys"] += [
            {"frame": start, "y": -40, "scaleY": 0.8, "tween": True},
            {"frame": start + 3, "y": -4, "scaleY": 3.2, "tween": True},
            {"frame": start + 8, "y": -26, "scaleY": 1.8, "tween": True},
            {"frame": start + 13, "y": -36, "scaleY": 1.1, "tween": True},
            {"frame": start + throw - 1, "y": -38, "scaleY": 1},
        ]
    return {
        "about": "A ferry seat: resting, pressed, and its two throws. Made by scripts/draw-ferryboat.",
        "frameCount": 2 + 2 * throw,
        "labels": labels,
        "sounds": sounds,
        "symbols": {"cushion": "art/Ferryboat/SeatCushion", "spring": "art/Ferryboat/SeatSpring",
                    "base": "art/Ferryboat/SeatBase"},
        "layers": [base, spring, cushion],
    }


def splash_clip():
    """Frame 1 shows nothing (the clip is set there when the scene is built, so nothing sounds then);
    "splash" to "splash_end": a crown of water, drops and a widening ring; the last frame shows nothing
    again, so the clip can rest there."""
    n = 28
    s = 2  # the splash's first frame

    def keys(*items):
        out = [{"frame": 1, "empty": True}]
        for k in items:
            k = dict(k)
            k["frame"] += s - 1
            out.append(k)
        out.append({"frame": n + s - 1, "empty": True})
        return out

    crown = {"symbol": "crown", "keys": keys(
        {"frame": 1, "x": 0, "y": 40, "scaleX": 0.4, "scaleY": 0.3, "alpha": 1, "tween": True},
        {"frame": 6, "y": 70, "scaleX": 1.1, "scaleY": 1.2, "tween": True},
        {"frame": 16, "y": 40, "scaleX": 1.3, "scaleY": 0.7, "alpha": 0.9, "tween": True},
        {"frame": n - 2, "y": 10, "scaleX": 1.4, "scaleY": 0.2, "alpha": 0})}
    ring = {"symbol": "ring", "keys": keys(
        {"frame": 1, "x": 0, "y": 0, "scaleX": 0.5, "scaleY": 0.5, "alpha": 1, "tween": True},
        {"frame": n - 2, "scaleX": 2.2, "scaleY": 1.6, "alpha": 0})}
    drops = []
    for dx, up in [(-110, 150), (-50, 210), (40, 230), (120, 160), (0, 260)]:
        path = [{"frame": 1, "x": 0, "y": 40, "alpha": 1, "tween": True}]
        for f in range(3, n - 3, 3):
            t = f / (n - 4)
            path.append({"frame": f, "x": round(dx * t, 1), "y": round(40 + up * 4 * t * (1 - t), 1),
                         "rotation": round(-dx * t * 0.6, 1), "tween": True})
        path.append({"frame": n - 3, "x": dx, "y": 20, "alpha": 0})
        drops.append({"symbol": "drop", "keys": keys(*path)})
    return {
        "about": "The splash of a creature falling into the sea. Made by scripts/draw-ferryboat.",
        "frameCount": n + s - 1,
        "labels": {"splash": s, "splash_end": n + s - 1},
        "sounds": [{"frame": s, "path": "audio/Ferryboat/FBsplash", "volume": 0.9}],
        "symbols": {"crown": "art/Ferryboat/SplashCrown", "drop": "art/Ferryboat/SplashDrop",
                    "ring": "art/Ferryboat/Ripple"},
        "layers": [ring, crown] + drops,
    }


def ripples_clip(places, scale, about):
    """Ripples that swell, drift and fade in turn, looping over 90 frames."""
    n = 90
    layers = []
    for k, (x, y) in enumerate(places):
        phase = k * 2 * math.pi * 0.37
        keys = []
        for f in list(range(1, n, 15)) + [n]:
            wave = math.sin(2 * math.pi * (f - 1) / (n - 1) + phase)
            keys.append({"frame": f, "x": round(x + 12 * wave, 1), "y": y, "scaleX": scale, "scaleY": scale,
                         "alpha": round(max(0.0, wave), 2), "tween": f != n})
        layers.append({"symbol": "ripple", "keys": keys})
    return {"about": about + " Made by scripts/draw-ferryboat.", "frameCount": n,
            "symbols": {"ripple": "art/Ferryboat/Ripple"}, "layers": layers}


NEAR_RIPPLES = [(-340, -40), (-330, -470), (100, -560), (420, -590), (700, -380), (880, -300), (-360, 300),
                (880, 60)]
FAR_RIPPLES = [(-200, 440), (60, 410), (360, 430), (640, 400), (860, 445), (-60, 380)]


def all_clips():
    return [("Seat", seat_clip()), ("Splash", splash_clip()),
            ("Ripples", ripples_clip(NEAR_RIPPLES, 1.0, "Ripples on the water round the ferry.")),
            ("FarRipples", ripples_clip(FAR_RIPPLES, 0.55, "Small ripples far out on the sea."))]
