"""The clips of Vivire Dirodiz, in the game's clip format: the big crystal's sparkle, the lever, the four
beams, the sixteen carts (each following the recorded rides of assets/CustomAnimations/wbn_VivireDirodiz.json
frame by frame, so that a creature and its cart move as one), the gems round the platforms, the drop targets'
looks, a standing shard's sparkle and level 3's turntable."""
import json
import math
import pathlib

from . import measures as M

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = "art/VivireDirodiz/"
CART_FPS = 24


def clip(about, frames, labels, symbols, layers, fps=30, events=None):
    c = {"about": about, "frameCount": frames}
    if fps != 30:
        c["fps"] = fps
    c["labels"] = labels
    if events:
        c["events"] = events
    c["symbols"] = {k: ART + v for k, v in symbols.items()}
    c["layers"] = layers
    return c


def key(frame, **fields):
    k = {"frame": frame}
    k.update({n: (round(v, 2) if isinstance(v, float) else v) for n, v in fields.items()})
    return k


def crystal():
    twinkles = []
    for i, (x, y, start) in enumerate(((-95, 80, 2), (70, 105, 6), (110, -60, 10), (-60, -90, 14))):
        twinkles.append({"symbol": "twinkle", "keys": [
            key(1, empty=True), key(start, x=x, y=y, scaleX=0.2, scaleY=0.2, alpha=1, tween=True),
            key(start + 5, scaleX=1.1, scaleY=1.1, rotation=45, tween=True),
            key(start + 10, scaleX=0.1, scaleY=0.1, rotation=90, alpha=0), key(start + 11, empty=True)]})
    return clip("The big crystal; its sparkle runs over its facets.", 26, {"sparkle": 2, "sparkle_end": 26},
                {"gem": "BigCrystal", "twinkle": "Twinkle"},
                [{"symbol": "gem", "keys": [key(1, x=0, y=0)]}] + twinkles)


LEVER_UP, LEVER_DOWN = 32, -32
LEVER_LABELS = {"neutral": 1, "neutral_end": 2, "prompt_to_start": 3, "prompt_to_start_end": 14, "start": 15,
                "start_end": 26, "prompt_to_reset": 27, "prompt_to_reset_end": 50, "reset": 51, "reset_end": 62,
                "removeHighlight": 63, "removeHighlight_end": 70}


def lever():
    handle = [key(1, rotation=LEVER_UP), key(15, rotation=LEVER_UP, tween=True), key(26, rotation=LEVER_DOWN),
              key(51, rotation=LEVER_DOWN, tween=True), key(62, rotation=LEVER_UP)]
    glow = [key(1, empty=True), key(3, alpha=0, tween=True), key(8, alpha=1, scaleX=1.1, scaleY=1.1, tween=True),
            key(14, alpha=0.8, scaleX=1, scaleY=1), key(15, alpha=0.8, tween=True), key(22, alpha=0),
            key(26, empty=True), key(27, alpha=0.3, tween=True), key(38, alpha=1, scaleX=1.1, scaleY=1.1, tween=True),
            key(50, alpha=0.3, scaleX=1, scaleY=1), key(51, empty=True), key(63, alpha=0.8, tween=True),
            key(70, alpha=0)]
    return clip("The lever: at rest it leans up; pulled it leans down; it glows while it asks to be moved.", 70,
                LEVER_LABELS, {"handle": "LeverHandle", "glow": "LeverGlow"},
                [{"symbol": "glow", "keys": glow}, {"symbol": "handle", "keys": handle}])


def growing_beam(symbol, start, length, grow, hold, fade, end, frames, flip):
    """A beam that grows from its outer end toward the crystal, holds, and fades; drawn along x."""
    keys = [key(1, empty=True)]
    for f in range(grow[0], grow[1] + 1):
        s = (f - grow[0] + 1) / (grow[1] - grow[0] + 1)
        keys.append(key(f, x=flip * (start - length * s / 2), y=0, scaleX=s, alpha=1))
    keys += [key(hold, x=flip * (start - length / 2), scaleX=1, alpha=1, tween=True), key(fade, alpha=0),
             key(end, empty=True)]
    return {"symbol": symbol, "keys": keys}


def platform_beam():
    start = abs(M.LEFT_IMAGE[0])
    length = start - M.CRYSTAL_SIZE[0] / 2 + 20
    layers = [growing_beam("beam", start, length, (2, 18), 24, 30, 31, 32, flip) for flip in (-1, 1)]
    for layer in layers:
        for k in layer["keys"]:
            if "scaleX" in k:
                k["scaleX"] = round(k["scaleX"] * length / 560, 3)
    return clip("The big beam: both pictures' light runs into the crystal; the crystal moves at frame 25.", 32, {},
                {"beam": "PlatformBeam"}, layers)


def over_beam():
    return clip("The crystal's flash as the two pictures meet in it.", 32, {}, {"glow": "OverGlow"},
                [{"symbol": "glow", "keys": [key(1, empty=True), key(16, x=0, y=0, alpha=0, scaleX=0.5, scaleY=0.5,
                                                                   tween=True),
                                             key(22, alpha=1, scaleX=1.1, scaleY=1.1, tween=True),
                                             key(30, alpha=0, scaleX=1.3, scaleY=1.3), key(31, empty=True)]}])


def background_beam():
    return clip("The glow behind the machine during a run.", 32, {}, {"glow": "BackGlow"},
                [{"symbol": "glow", "keys": [key(1, empty=True), key(3, x=0, y=0, alpha=0, tween=True),
                                             key(14, alpha=0.9, tween=True), key(30, alpha=0), key(31, empty=True)]}])


def face_beam():
    (mx, my), (lx, ly) = M.MACHINE, M.LEFT_IMAGE
    fx, fy = mx, my + 90 * M.CREATURE_SCALE
    tx, ty = lx, ly - 80
    angle = math.degrees(math.atan2(ty - fy, tx - fx))
    length = math.hypot(tx - fx, ty - fy)
    keys = [key(1, empty=True)]
    for f in range(2, 9):
        s = (f - 1) / 7
        keys.append(key(f, x=(fx + (tx - fx) * s / 2) - FACE_BEAM_AT[0], y=(fy + (ty - fy) * s / 2) - FACE_BEAM_AT[1],
                        rotation=angle, scaleX=s * length / 420, alpha=1))
    keys += [key(11, alpha=1, tween=True), key(13, alpha=0), key(14, empty=True)]
    return clip("The face beam: light from the creature's face up to its picture's platform.", 15, {},
                {"beam": "FaceBeam"}, [{"symbol": "beam", "keys": keys}])


FACE_BEAM_AT = ((M.MACHINE[0] + M.LEFT_IMAGE[0]) / 2, (M.MACHINE[1] + M.LEFT_IMAGE[1]) / 2)


def recordings():
    data = json.loads((ROOT / "assets" / "CustomAnimations" / "wbn_VivireDirodiz.json").read_text())
    return {a["name"]: [(f[1], f[2]) for f in a["frames"]] for a in data["sets"][0]["animations"]}


CART_DROP = -24  # the cart's picture centre below the creature's feet


def cart(index, rides):
    n = index + 1
    keys, labels = [], {"enter": 1}
    frame = 1

    def put(x, y):
        nonlocal frame
        keys.append(key(frame, x=x, y=y + CART_DROP))
        frame += 1

    for x, y in rides["enter_through_position1"]:
        put(-800 + x, -y)
    labels["position1"] = frame - 1
    frame -= 1
    keys.pop()
    for x, y in rides["position1_through_position2"]:
        put(-300 + x, -y)
    labels["position2"] = frame - 1
    put(0, 0)
    labels["position2_end"] = frame - 1
    while frame < 50:
        put(0, 0)
    labels["start"] = frame
    ride = rides[f"start_through_position3_{n}"]
    for x, y in ride:
        put(x, -y)
    labels[f"position3_{n}"] = frame - 1
    px, py = ride[-1]
    for _ in range(3):
        put(px, -py)
    if n <= 3:
        labels[f"position3_{n}_exit"] = frame
        for x, y in rides[f"position3_{n}_exit"]:
            put(px + x, -py - y)
        labels[f"position3_{n}_exit_end"] = frame - 1
    return clip(f"Cart {index}: in from the track's entry, to the waiting place, to the machine, over it to "
                f"parking place {n}" + (" and away" if n <= 3 else "") + ". Its creature's recorded ride raises the "
                "layer and gem events on it.", frame - 1, labels, {"cart": "Cart"},
                [{"symbol": "cart", "keys": keys}], fps=CART_FPS)


def gem_sparkle(symbol):
    labels, twinkles = {}, []
    spots = [(-14, 10), (12, 14), (0, -4), (-10, 18)]
    for family, base in (("sparkle", 2), ("sparkle_hole", 50)):
        for r in range(1, 5):
            start = base + 12 * (r - 1)
            labels[f"{family}{r}"] = start
            labels[f"{family}{r}_end"] = start + 11
            x, y = spots[r - 1]
            twinkles.append({"symbol": "twinkle", "keys": [
                key(1, empty=True), key(start, x=x, y=y, scaleX=0.2, scaleY=0.2, alpha=1, tween=True),
                key(start + 5, scaleX=0.8, scaleY=0.8, rotation=45, tween=True),
                key(start + 10, scaleX=0.1, scaleY=0.1, rotation=90, alpha=0), key(start + 11, empty=True)]})
    return clip("A gem in the platform's rim and its four sparkles (plain and in a socket).", 97, labels,
                {"gem": symbol, "twinkle": "Twinkle"}, [{"symbol": "gem", "keys": [key(1, x=0, y=0)]}] + twinkles)


def target_look(symbol, note, rest=0.3):
    return clip(note + " Faint at rest, clear while something may go there, pulsing while it hangs over it.", 28,
                {"idle": 1, "idle_end": 2, "solid": 3, "solid_end": 4, "blink": 5, "blink_end": 28},
                {"look": symbol},
                [{"symbol": "look", "keys": [key(1, x=0, y=0, alpha=rest), key(3, alpha=0.85),
                                             key(5, alpha=0.7, scaleX=1, scaleY=1, tween=True),
                                             key(16, alpha=1, scaleX=1.08, scaleY=1.08, tween=True),
                                             key(28, alpha=0.7, scaleX=1, scaleY=1)]}])


def shard_sparkle(height):
    return clip("A standing shard's glints.", 1, {}, {"twinkle": "Twinkle"},
                [{"symbol": "twinkle", "keys": [key(1, x=-height * 0.25, y=height * 0.36, scaleX=0.55, scaleY=0.55)]},
                 {"symbol": "twinkle", "keys": [key(1, x=height * 0.2, y=-height * 0.2, scaleX=0.35, scaleY=0.35,
                                                    rotation=30)]}])


TURN_FRAMES = 36


def turntable():
    rx, ry = M.TURNTABLE_RADII
    layers = [{"symbol": "disc", "keys": [key(1, x=0, y=0)]}]
    for m in range(8):
        keys = []
        for f in [1] + list(range(2, TURN_FRAMES + 2)):
            t = 0 if f == 1 else (f - 1) / TURN_FRAMES
            a = math.pi - (m + 4 * t) * math.pi / 4
            keys.append(key(f, x=rx * 0.92 * math.cos(a), y=ry * 0.92 * math.sin(a)))
        layers.append({"symbol": "mark", "keys": keys})
    return clip("Level 3's turntable: its rim marks travel half a turn in one play.", TURN_FRAMES + 1,
                {"rest": 1, "rest_end": 1, "rotate": 2, "rotate_end": TURN_FRAMES + 1},
                {"disc": "Turntable", "mark": "TurntableMark"}, layers)


# The four step events of a turn, in seconds from its start (the turn lasts TURN_FRAMES / 30 s).
TURN_STEPS = [0.15, 0.45, 0.75, 1.05]


def all_clips():
    rides = recordings()
    out = [("Crystal", crystal()), ("Lever", lever()), ("PlatformBeam", platform_beam()), ("OverBeam", over_beam()),
           ("BackgroundBeam", background_beam()), ("FaceBeam", face_beam()),
           ("GemSparkle", gem_sparkle("SocketGem")), ("HoleGemSparkle", gem_sparkle("HoleGem")),
           ("TargetRing", target_look("TargetRing", "A platform's drop place.")),
           ("TargetPlace", target_look("TargetPlace", "A stack's drop place.")),
           ("TargetRow", target_look("TargetRow", "A row of the waiting line (unseen at rest).", 0)),
           ("SmallSparkle", shard_sparkle(M.SMALL_SHARD["standing"][1])),
           ("LargeSparkle", shard_sparkle(M.LARGE_SHARD["standing"][1])), ("Turntable", turntable())]
    out += [(f"Cart{i}", cart(i, rides)) for i in range(16)]
    return out
