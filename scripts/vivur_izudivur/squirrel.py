"""The hotel's host: a red squirrel in a bellhop's cap and waistcoat, with a big bushy tail.

Her pictures are drawn around their own pivots (a shoulder, the neck, the tail's root), so the clips turn
them there; her feet stand at the clip's point. Two clips share every picture and pose: the intro clip
(open1p1 .. open4p1, shown big beside the hotel) and the play clip (open1p2 .. open4p2, success1..3,
failure1, failure2, failure4). Every range starts and ends in her resting pose; she says her line from
its second frame (a label named after the line's file, the "spokenText" event and the voice), and it
lasts as long as the longer of its two voices (English or Spanish) and a little more."""
import math

from drawkit import voices as voicekit

from .pictures import CREAM, GOLD, INK, LINE, RED, THIN, WHITE, Picture

FUR, FUR_SHADE, FUR_LIGHT = "#d9772f", "#b25a22", "#f0a257"
VEST = "#3f8fd1"

SHOULDERS = {"armL": (-44, 118), "armR": (44, 118)}
NECK = (0, 138)
HEAD_PARTS = {"head": (0, 178), "eyes": (0, 186), "mouth": (0, 160), "cap": (10, 238)}
TAIL_ROOT = (-38, 34)
ARM = 52


# ---- Pictures ----

def tail():
    pic = Picture(300, 420, "Her bushy tail, turned at its root (the picture's centre).")
    outline = ["M", (10, -10), "Q", (-70, 10), (-80, 90), "Q", (-110, 170), (-60, 200), "Q", (10, 230), (20, 160),
               "Q", (-10, 170), (-20, 130), "Q", (-10, 80), (40, 30), "Q", (50, 0), (10, -10), "Z"]
    pic.path(outline, FUR, INK, LINE)
    pic.path(["M", (-40, 60), "Q", (-60, 130), (-40, 170)], None, FUR_LIGHT, 10)
    pic.path(["M", (-20, 40), "Q", (-30, 100), (-10, 140)], None, FUR_SHADE, 6)
    return pic.text()


def body():
    pic = Picture(150, 160, "Her round body in a blue waistcoat with gold buttons.")
    pic.ellipse(0, 0, 58, 66, FUR, INK, LINE)
    pic.ellipse(0, -8, 34, 46, CREAM, None, 0)
    pic.path(["M", (-50, 30), "Q", (-40, -50), (-10, -60), "L", (-10, 44), "Q", (-30, 50), (-50, 30), "Z"], VEST, INK,
             4)
    pic.path(["M", (50, 30), "Q", (40, -50), (10, -60), "L", (10, 44), "Q", (30, 50), (50, 30), "Z"], VEST, INK, 4)
    for y in (16, -8, -32):
        pic.circle(-18, y, 5, GOLD, INK, 2)
    return pic.text()


def feet():
    pic = Picture(110, 40, "Her two feet.")
    for x in (-24, 24):
        pic.ellipse(x, 0, 22, 11, FUR_SHADE, INK, 4)
    return pic.text()


def arm(name):
    pic = Picture(140, 140, f"Her {name}, turned at the shoulder (the picture's centre).")
    pic.line([(0, 0), (0, -ARM + 12)], INK, 26)
    pic.line([(0, 0), (0, -ARM + 12)], FUR, 18)
    pic.circle(0, -ARM, 13, FUR_LIGHT, INK, 4)
    return pic.text()


def head():
    pic = Picture(150, 150, "Her head: round, tufted ears, a cream muzzle and pink cheeks.")
    for s in (-1, 1):
        pic.poly([(s * 26, 40), (s * 52, 86), (s * 50, 36)], FUR, INK, 5)
        pic.poly([(s * 32, 44), (s * 48, 74), (s * 46, 42)], FUR_LIGHT, None, 0)
    pic.circle(0, 0, 52, FUR, INK, LINE)
    pic.ellipse(0, -20, 30, 22, CREAM, None, 0)
    for s in (-1, 1):
        pic.ellipse(s * 32, -14, 10, 7, "#ff9ca0", None, 0, 0.8)
    pic.ellipse(0, -6, 9, 7, "#5a3a2a", INK, 3)
    return pic.text()


def eyes(kind):
    pic = Picture(90, 50, f"Her eyes: {kind}.")
    for s in (-1, 1):
        x = s * 20
        if kind in ("Open", "Wide"):
            r = 11 if kind == "Wide" else 9
            pic.ellipse(x, 0, r, r + 2, WHITE, INK, 3)
            pic.circle(x + 1, -1, 5, INK, None)
            pic.circle(x + 3, 2, 1.8, WHITE, None)
        elif kind == "Happy":
            pic.path(["M", (x - 9, -3), "Q", (x, 10), (x + 9, -3)], None, INK, 5)
        else:
            pic.path(["M", (x - 9, 2), "Q", (x, -6), (x + 9, 2)], None, INK, 5)
    return pic.text()


def mouth(kind):
    pic = Picture(50, 36, f"Her mouth: {kind}.")
    if kind == "Smile":
        pic.path(["M", (-12, 4), "Q", (0, -8), (12, 4)], None, INK, 4)
    elif kind == "Talk":
        pic.ellipse(0, 0, 9, 7, "#7a2a3a", INK, 3)
    elif kind == "Open":
        pic.ellipse(0, -2, 12, 12, "#7a2a3a", INK, 3)
        pic.ellipse(0, -8, 7, 4, "#ff9ccf", None, 0)
    else:  # Sad
        pic.path(["M", (-12, -6), "Q", (0, 6), (12, -6)], None, INK, 4)
    pic.rect(-4, 4, 4, -2, 1, WHITE, INK, 1.5)
    return pic.text()


def cap():
    pic = Picture(110, 70, "Her bellhop's cap: red, a gold band, worn at a tilt.")
    pic.rect(-34, 20, 34, -16, 8, RED, INK, 5)
    pic.rect(-36, -4, 36, -16, 4, GOLD, INK, 4)
    pic.ellipse(0, 20, 34, 7, "#ff6a5a", INK, 4)
    return pic.text()


def all_pictures():
    out = [("SquirrelTail", tail()), ("SquirrelBody", body()), ("SquirrelFeet", feet()), ("SquirrelHead", head()),
           ("SquirrelCap", cap()), ("SquirrelArmL", arm("left arm")), ("SquirrelArmR", arm("right arm"))]
    out += [(f"SquirrelEyes{k}", eyes(k)) for k in ("Open", "Wide", "Happy", "Closed")]
    out += [(f"SquirrelMouth{k}", mouth(k)) for k in ("Smile", "Talk", "Open", "Sad")]
    return out


# ---- Poses ----

LAYERS = ["tail", "feet", "armL", "body", "head", "eyes", "mouth", "cap", "armR"]
SYMBOLS = {"tail": "SquirrelTail", "feet": "SquirrelFeet", "body": "SquirrelBody", "head": "SquirrelHead",
           "cap": "SquirrelCap", "armL": "SquirrelArmL", "armR": "SquirrelArmR"}
REST = {"bob": 0.0, "headTurn": 0.0, "armL": -20.0, "armR": 20.0, "tail": 0.0, "eyes": "SquirrelEyesOpen",
        "mouth": "SquirrelMouthSmile"}
NUMBERS = ["bob", "headTurn", "armL", "armR", "tail"]


def place(pose):
    bob = pose["bob"]
    out = {"feet": {"x": 0, "y": 8}, "body": {"x": 0, "y": 78 + bob},
           "tail": {"x": TAIL_ROOT[0], "y": TAIL_ROOT[1] + bob, "rotation": pose["tail"]}}
    for side in ("armL", "armR"):
        sx, sy = SHOULDERS[side]
        out[side] = {"x": sx, "y": sy + bob, "rotation": pose[side]}
    t = math.radians(pose["headTurn"])
    for part, (px, py) in HEAD_PARTS.items():
        dx, dy = px - NECK[0], py - NECK[1]
        out[part] = {"x": round(NECK[0] + dx * math.cos(t) - dy * math.sin(t), 1),
                     "y": round(NECK[1] + dx * math.sin(t) + dy * math.cos(t) + bob, 1),
                     "rotation": pose["headTurn"] + (-8 if part == "cap" else 0)}
    out["eyes"]["symbol"] = pose["eyes"]
    out["mouth"]["symbol"] = pose["mouth"]
    for part, symbol in SYMBOLS.items():
        out[part]["symbol"] = symbol
    return out


class Anim:
    """One range: poses at frames (each building on the one before), her line and how long it lasts."""

    def __init__(self, label, line, line_frames):
        self.label, self.line, self.line_frames = label, line, line_frames
        self.keys = [(0, dict(REST))]
        self.length = 0

    def at(self, frame, **changes):
        pose = dict(self.keys[-1][1])
        pose.update(changes)
        if frame == self.keys[-1][0]:
            self.keys[-1] = (frame, pose)
        else:
            assert frame > self.keys[-1][0], (self.label, frame)
            self.keys.append((frame, pose))
        return self

    def close(self):
        last = max(self.keys[-1][0] + 8, 1 + self.line_frames + 12)
        self.at(last - 8)
        self.at(last, **REST)
        self.length = last + 1
        return self

    def pose_at(self, frame):
        for (f0, p0), (f1, p1) in zip(self.keys, self.keys[1:]):
            if f0 <= frame < f1:
                t = (frame - f0) / (f1 - f0)
                out = dict(p0)
                for k in NUMBERS:
                    out[k] = p0[k] + (p1[k] - p0[k]) * t
                return out
        return dict(self.keys[-1][1])

    def talking(self, frame):
        return 1 <= frame < 1 + self.line_frames and ((frame - 1) // 4) % 2 == 0


def gestures(a, kind):
    end = max(24, a.line_frames)
    if kind == "wave":
        a.at(6, armR=150, eyes="SquirrelEyesHappy", bob=-4)
        for k, f in enumerate(range(10, min(end, 60), 6)):
            a.at(f, armR=150 + (25 if k % 2 else 0), tail=6 if k % 2 else -6)
        a.at(min(end, 60) + 4, armR=20, eyes="SquirrelEyesOpen", bob=0)
    elif kind == "point":
        a.at(8, armR=100, headTurn=-10, tail=8)
        for k, f in enumerate(range(14, end, 12)):
            a.at(f, armR=94 if k % 2 else 106, tail=-6 if k % 2 else 8)
    elif kind == "cheer":
        a.at(5, armL=-160, armR=160, eyes="SquirrelEyesHappy", mouth="SquirrelMouthOpen")
        for k, f in enumerate(range(8, end, 6)):
            a.at(f, bob=-14 if k % 2 == 0 else 0, tail=10 if k % 2 else -10)
    else:  # sleepy
        a.at(8, eyes="SquirrelEyesClosed", armL=-35, armR=35, headTurn=8, bob=-6)
        for k, f in enumerate(range(16, end, 14)):
            a.at(f, headTurn=8 if k % 2 else 4, tail=3 if k % 2 else -3)
        a.at(end + 2, eyes="SquirrelEyesClosed", mouth="SquirrelMouthSad")
    return a.close()


def layer_keys(a, offset):
    frames = sorted({f for f, _ in a.keys if f < a.length} | set(range(1, min(a.length, 1 + a.line_frames + 1), 4))
                    | {1 + a.line_frames})
    out = {layer: [] for layer in LAYERS}
    for f in frames:
        if f >= a.length:
            continue
        pose = a.pose_at(f)
        if a.talking(f):
            pose["mouth"] = "SquirrelMouthTalk"
        spots = place(pose)
        for layer in LAYERS:
            key = dict(frame=offset + f, **spots[layer])
            if f < a.length - 1 and layer not in ("eyes", "mouth"):
                key["tween"] = True
            out[layer].append(key)
    return out


# ---- The clips ----

def voice_lengths(folder):
    """Seconds of each line, the longer of its two voices; 0 for a line without a voice yet."""
    return voicekit.voice_lengths(folder, "HOT*.ogg")


INTRO = [(f"open{level}p1", f"HOTopen{level}p1", "wave") for level in range(1, 5)]
GAME = ([(f"open{level}p2", f"HOTopen{level}p2", "point") for level in range(1, 5)]
        + [(f"success{k}", f"HOTsuccess{k}", "cheer") for k in range(1, 4)]
        + [(f"failure{k}", f"HOTfailure{k}", "sleepy") for k in (1, 2, 4)])


def clip(ranges, voices, about):
    labels = {"rest": 1}
    events, sounds = [], []
    layers = {layer: [dict(frame=1, **spot)] for layer, spot in place(REST).items()}
    frame = 2
    for label, line, kind in ranges:
        a = gestures(Anim(label, line, int(math.ceil(voices.get(line, 0) * 30))), kind)
        labels[label] = frame
        labels[label + "_end"] = frame + a.length - 1
        labels[line] = frame + 1
        events.append({"frame": frame + 1, "name": "spokenText"})
        sounds.append({"frame": frame + 1, "path": "audio/VivurIzudivur/" + line})
        for layer, keys in layer_keys(a, frame).items():
            layers[layer] += keys
        frame += a.length
    symbols = sorted({k["symbol"] for keys in layers.values() for k in keys})
    return {
        "about": about + " Made by scripts/draw-vivur-izudivur.",
        "frameCount": frame - 1,
        "labels": labels,
        "events": events,
        "sounds": sounds,
        "symbols": {s: "art/VivurIzudivur/" + s for s in symbols},
        "layers": [{"symbol": SYMBOLS.get(layer, layers[layer][0]["symbol"]), "keys": layers[layer]}
                   for layer in LAYERS],
    }


def all_clips(voices):
    return [("SquirrelIntro", clip(INTRO, voices, "The hotel squirrel welcoming the party: open1p1 to open4p1, "
                                                  "each from its label to the label + \"_end\".")),
            ("SquirrelGame", clip(GAME, voices, "The hotel squirrel beside the hotel in play: open1p2 to open4p2, "
                                                "success1 to 3, failure1, 2 and 4, each from its label to the "
                                                "label + \"_end\"."))]
