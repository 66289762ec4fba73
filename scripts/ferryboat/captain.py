"""The ferry captain: a round, bearded sailor in a navy coat and a white cap, at his ship's wheel, with
the lever that springs the seats and a fishing rod for creatures that land in the sea.

His pictures are drawn around their own pivots (a shoulder, the neck, the wheel's hub, the rod's grip),
so his clip turns them there. His clip holds every animation the game asks of him, each a range from
its label to the label + "_end"; each starts and ends in his resting pose, and each with a line says it
on its second frame (a label named after the line's file, the "spokenText" event and the voice), and
lasts as long as its longer voice (English or Spanish) and a little more."""
import math

from drawkit import voices as voicekit

from . import measures as m
from .svg import (BEARD, BEARD_SHADE, CHEEK, DARKWOOD, GOLD, INK, NAVY, NAVY_LIGHT, RED, SKIN, SKIN_SHADE,
                  STONE2, WHITE, WOOD, Picture)

ARM = 105                     # shoulder to the middle of the hand
SHOULDERS = {"armL": (-85, 215), "armR": (85, 215)}
NECK = (0, 230)
HEAD_PARTS = {"head": (0, 290), "moustache": (0, 272), "mouth": (0, 252), "eyes": (0, 305), "cap": (0, 368)}
WHEEL_HUB = (0, 118)
LEVER_PIVOT = (-160, 18)
FISH_ARM = 122                # the right arm's turn while he holds the rod up


def local(point):
    return point[0] - m.CAPTAIN[0], point[1] - m.CAPTAIN[1]


def hand(shoulder, rotation):
    t = math.radians(rotation)
    return shoulder[0] + ARM * math.sin(t), shoulder[1] - ARM * math.cos(t)


# Where the catch hangs: it lies along +x from the fishing point; the line holds it by its middle.
LINE_END = local((m.FISHING_START[0] + 95, m.FISHING_START[1] + 72))
ROD_GRIP = hand(SHOULDERS["armR"], FISH_ARM)
ROD_TIP = (LINE_END[0] + 60, LINE_END[1] + 150)  # up and right of the catch, so the rod passes clear of it


# ---- Pictures ----

def legs():
    pic = Picture(150, 110, "The captain's legs: navy trousers and black boots.")
    for x in (-26, 26):
        pic.rect(x - 20, 44, x + 20, -26, 12, "#2a3466", INK, 5)
        pic.ellipse(x * 1.25, -38, 34, 15, INK, INK, 4)
        pic.ellipse(x * 1.25 - 6, -33, 14, 4, "#5a5470", None, 0)
    return pic.text()


def body():
    pic = Picture(230, 220, "The captain's round body in his navy coat with gold buttons.")
    pic.ellipse(0, -6, 94, 96, NAVY, INK, 6)
    pic.path(["M", (-60, 62), "Q", (0, 20), (60, 62), "L", (30, 84), "L", (0, 54), "L", (-30, 84), "Z"],
             WHITE, INK, 4)
    pic.poly([(-14, 60), (14, 60), (0, 40)], RED, INK, 3)
    pic.path(["M", (-34, 80), "Q", (-20, 10), (-4, -90)], None, NAVY_LIGHT, 8)
    pic.path(["M", (34, 80), "Q", (20, 10), (4, -90)], None, NAVY_LIGHT, 8)
    for y in (24, -14, -52):
        for x in (-26, 26):
            pic.circle(x, y, 8, GOLD, INK, 3)
    return pic.text()


def arm(name, finger):
    pic = Picture(260, 260, f"The captain's {name}, turned at the shoulder (the picture's centre).")
    pic.line([(0, 0), (0, -84)], INK, 50)
    pic.line([(0, 0), (0, -84)], NAVY, 40)
    pic.rect(-22, -76, 22, -90, 6, GOLD, INK, 3)
    if finger == "one":
        pic.rect(-8, -112, 8, -156, 8, SKIN, INK, 4)
    elif finger == "thumb":
        pic.rect(-18, -110, 2, -150, 9, SKIN, INK, 4)
    pic.circle(0, -ARM, 24, SKIN, INK, 5)
    if finger:
        pic.line([(-12, -ARM - 8), (10, -ARM - 8)], SKIN_SHADE, 4)
    return pic.text()


def head():
    pic = Picture(210, 220, "The captain's head: a round face, rosy cheeks, a big white beard.")
    for x in (-70, 70):
        pic.circle(x, 2, 18, SKIN, INK, 5)
    pic.circle(0, 8, 72, SKIN, INK, 6)
    for x in (-42, 42):
        pic.ellipse(x, -14, 17, 11, CHEEK, None, 0, 0.85)
    beard = ["M", (-74, 4), "Q", (-92, -40), (-66, -60), "Q", (-64, -96), (-28, -92), "Q", (0, -114), (28, -92),
             "Q", (64, -96), (66, -60), "Q", (92, -40), (74, 4), "Q", (60, -30), (30, -30), "Q", (0, -18),
             (-30, -30), "Q", (-60, -30), (-74, 4), "Z"]
    pic.path(beard, BEARD, INK, 5)
    pic.path(["M", (-40, -62), "Q", (0, -80), (40, -62)], None, BEARD_SHADE, 5)
    for x in (-64, 64):
        pic.ellipse(x, 44, 16, 22, BEARD, INK, 4)
    return pic.text()


def moustache():
    pic = Picture(150, 70, "The captain's moustache and his round nose.")
    for s in (-1, 1):
        pic.path(["M", (0, -2), "Q", (s * 30, 14), (s * 56, 2), "Q", (s * 70, -6), (s * 62, -18),
                  "Q", (s * 40, -10), (0, -8), "Z"], BEARD, INK, 4)
    pic.circle(0, 16, 19, "#f0a08a", INK, 5)
    pic.circle(-6, 22, 5, WHITE, None, 0, 0.8)
    return pic.text()


def mouth(kind):
    pic = Picture(70, 50, f"The captain's mouth: {kind}.")
    if kind == "Smile":
        pic.path(["M", (-18, 4), "Q", (0, -10), (18, 4)], None, INK, 5)
    elif kind == "Talk":
        pic.ellipse(0, 0, 14, 11, "#7a2a3a", INK, 4)
        pic.ellipse(0, -5, 8, 4, "#ff9ca0", None, 0)
    elif kind == "Open":
        pic.ellipse(0, -2, 19, 18, "#7a2a3a", INK, 4)
        pic.ellipse(0, -10, 11, 6, "#ff9ca0", None, 0)
    elif kind == "Frown":
        pic.path(["M", (-18, -8), "Q", (0, 8), (18, -8)], None, INK, 5)
    else:  # Grin
        pic.path(["M", (-24, 8), "Q", (0, 10), (24, 8), "Q", (20, -18), (0, -18), "Q", (-20, -18), (-24, 8), "Z"],
                 "#7a2a3a", INK, 4)
        pic.rect(-18, 8, 18, 0, 3, WHITE, None, 0)
    return pic.text()


def brows(pic, lift, slant):
    for s in (-1, 1):
        inner, outer = (s * 12, 24 + lift - slant), (s * 44, 26 + lift + slant)
        pic.line([inner, outer], INK, 14)
        pic.line([inner, outer], BEARD, 8)


def eyes(kind):
    pic = Picture(130, 80, f"The captain's eyes: {kind}.")
    if kind in ("Open", "Cross", "Wide"):
        r = 17 if kind == "Wide" else 13
        for s in (-1, 1):
            pic.ellipse(s * 28, 0, r, r + 3, WHITE, INK, 4)
            pic.circle(s * 28 + 2, -2, 7, INK, None)
            pic.circle(s * 28 + 5, 2, 2.5, WHITE, None)
        brows(pic, 10 if kind == "Wide" else 0, 8 if kind == "Cross" else -2)
    elif kind == "Happy":
        for s in (-1, 1):
            pic.path(["M", (s * 28 - 13, -4), "Q", (s * 28, 14), (s * 28 + 13, -4)], None, INK, 6)
        brows(pic, 6, -4)
    else:  # Closed
        for s in (-1, 1):
            pic.line([(s * 28 - 13, 0), (s * 28 + 13, -2)], INK, 6)
        brows(pic, -4, 0)
    return pic.text()


def cap():
    pic = Picture(210, 120, "The captain's white cap with a black peak and a gold anchor.")
    pic.path(["M", (-88, 6), "Q", (-96, 44), (-40, 48), "Q", (0, 56), (40, 48), "Q", (96, 44), (88, 6), "Z"],
             WHITE, INK, 6)
    pic.rect(-74, 12, 74, -14, 8, NAVY, INK, 5)
    pic.path(["M", (-80, -10), "Q", (0, -44), (80, -10), "Q", (0, -24), (-80, -10), "Z"], INK, INK, 4)
    pic.circle(0, 2, 14, GOLD, INK, 4)
    pic.line([(0, 10), (0, -8)], INK, 3)
    pic.path(["M", (-7, -3), "Q", (0, -10), (7, -3)], None, INK, 3)
    return pic.text()


def wheel():
    pic = Picture(210, 210, "The ship's wheel, turned at its hub.")
    for k in range(8):
        t = math.radians(k * 45)
        pic.line([(0, 0), (92 * math.cos(t), 92 * math.sin(t))], INK, 16)
        pic.line([(0, 0), (92 * math.cos(t), 92 * math.sin(t))], WOOD, 9)
        pic.circle(92 * math.cos(t), 92 * math.sin(t), 10, DARKWOOD, INK, 4)
    pic.circle(0, 0, 64, None, INK, 20)
    pic.circle(0, 0, 64, None, WOOD, 11)
    pic.circle(0, 0, 16, GOLD, INK, 4)
    return pic.text()


def wheel_stand():
    pic = Picture(80, 150, "The post the wheel turns on.")
    pic.rect(-16, 66, 16, -66, 8, DARKWOOD, INK, 5)
    pic.rect(-34, -52, 34, -70, 8, WOOD, INK, 5)
    return pic.text()


def lever():
    pic = Picture(70, 360, "The seats' lever, turned at its foot (the picture's centre).")
    pic.line([(0, 0), (0, 150)], INK, 20)
    pic.line([(0, 0), (0, 150)], STONE2, 12)
    pic.circle(0, 160, 22, RED, INK, 5)
    pic.circle(-7, 167, 6, WHITE, None, 0, 0.8)
    return pic.text()


def lever_base():
    pic = Picture(110, 70, "The lever's box.")
    pic.rect(-44, 22, 44, -26, 10, RED, INK, 5)
    pic.rect(-30, 20, 30, 12, 4, INK, None)
    return pic.text()


def rod():
    tip = (ROD_TIP[0] - ROD_GRIP[0], ROD_TIP[1] - ROD_GRIP[1])
    end = (LINE_END[0] - ROD_GRIP[0], LINE_END[1] - ROD_GRIP[1])
    w, h = 2 * max(abs(tip[0]), abs(end[0])) + 60, 2 * max(abs(tip[1]), abs(end[1])) + 60
    pic = Picture(w, h, "The captain's fishing rod, held at its grip (the picture's centre), and its line.")
    pic.line([tip, end], INK, 3)
    pic.line([(-tip[0] * 0.08, -tip[1] * 0.08), tip], INK, 12)
    pic.line([(-tip[0] * 0.08, -tip[1] * 0.08), tip], WOOD, 6)
    pic.line([(-tip[0] * 0.08, -tip[1] * 0.08), (tip[0] * 0.1, tip[1] * 0.1)], DARKWOOD, 14)
    pic.circle(tip[0] * 0.1, tip[1] * 0.1, 12, STONE2, INK, 4)
    pic.path(["M", (end[0] - 6, end[1] + 8), "Q", (end[0] + 10, end[1] - 4), (end[0], end[1] - 14)], None, STONE2, 4)
    return pic.text()


def all_pictures():
    out = [("CaptainLegs", legs()), ("CaptainBody", body()), ("CaptainHead", head()),
           ("CaptainMoustache", moustache()), ("CaptainCap", cap()), ("CaptainWheel", wheel()),
           ("CaptainWheelStand", wheel_stand()), ("CaptainLever", lever()), ("CaptainLeverBase", lever_base()),
           ("CaptainRod", rod())]
    for side, name in (("L", "left arm"), ("R", "right arm")):
        out.append((f"CaptainArm{side}", arm(name, None)))
        out.append((f"CaptainArm{side}One", arm(name + ", one finger up", "one")))
    out.append(("CaptainArmRThumb", arm("right arm, thumb up", "thumb")))
    for kind in ("Smile", "Talk", "Open", "Frown", "Grin"):
        out.append((f"CaptainMouth{kind}", mouth(kind)))
    for kind in ("Open", "Happy", "Cross", "Wide", "Closed"):
        out.append((f"CaptainEyes{kind}", eyes(kind)))
    return out


# ---- Poses ----

LAYERS = ["rod", "legs", "body", "leverBase", "lever", "wheelStand", "wheel", "armL", "armR", "head", "mouth",
          "moustache", "eyes", "cap"]
SYMBOLS = {"legs": "CaptainLegs", "body": "CaptainBody", "leverBase": "CaptainLeverBase", "lever": "CaptainLever",
           "wheelStand": "CaptainWheelStand", "wheel": "CaptainWheel", "head": "CaptainHead",
           "moustache": "CaptainMoustache", "cap": "CaptainCap", "rod": "CaptainRod"}
REST = {"bob": 0.0, "headX": 0.0, "headY": 0.0, "headTurn": 0.0, "armL": -14.0, "armR": 14.0, "wheel": 0.0,
        "lever": 24.0, "rod": None, "armLSymbol": "CaptainArmL", "armRSymbol": "CaptainArmR",
        "mouth": "CaptainMouthSmile", "eyes": "CaptainEyesOpen"}
NUMBERS = ["bob", "headX", "headY", "headTurn", "armL", "armR", "wheel", "lever"]


def place(pose):
    """Every layer's placement (or None for nothing shown) for a pose."""
    bob = pose["bob"]
    out = {"legs": {"x": 0, "y": 48}, "body": {"x": 0, "y": 160 + bob},
           "leverBase": {"x": LEVER_PIVOT[0], "y": LEVER_PIVOT[1]},
           "lever": {"x": LEVER_PIVOT[0], "y": LEVER_PIVOT[1], "rotation": pose["lever"]},
           "wheelStand": {"x": 0, "y": 58}, "wheel": {"x": WHEEL_HUB[0], "y": WHEEL_HUB[1], "rotation": pose["wheel"]}}
    for side in ("armL", "armR"):
        sx, sy = SHOULDERS[side]
        out[side] = {"x": sx, "y": sy + bob, "rotation": pose[side], "symbol": pose[side + "Symbol"]}
    t = math.radians(pose["headTurn"])
    for part, (px, py) in HEAD_PARTS.items():
        dx, dy = px - NECK[0], py - NECK[1]
        out[part] = {"x": NECK[0] + dx * math.cos(t) - dy * math.sin(t) + pose["headX"],
                     "y": NECK[1] + dx * math.sin(t) + dy * math.cos(t) + pose["headY"] + bob,
                     "rotation": pose["headTurn"]}
    out["mouth"]["symbol"] = pose["mouth"]
    out["eyes"]["symbol"] = pose["eyes"]
    if pose["rod"] is None:
        out["rod"] = None
    else:
        gx, gy = hand(SHOULDERS["armR"], pose["armR"])
        out["rod"] = {"x": gx, "y": gy + bob, "rotation": pose["rod"]}
    for part, symbol in SYMBOLS.items():
        if out.get(part) is not None:
            out[part].setdefault("symbol", symbol)
    return out


def blend(a, b, t):
    out = dict(a)
    for k in NUMBERS:
        out[k] = a[k] + (b[k] - a[k]) * t
    if a["rod"] is not None and b["rod"] is not None:
        out["rod"] = a["rod"] + (b["rod"] - a["rod"]) * t
    return out


class Anim:
    """One animation: poses at frames (each builds on the one before), a line, events and sounds."""

    def __init__(self, label, line=None):
        self.label, self.line = label, line
        self.keys = [(0, dict(REST), True)]
        self.events, self.sounds, self.talk = [], [], []
        self.length = 0

    def at(self, frame, tween=True, **changes):
        pose = dict(self.keys[-1][1])
        pose.update(changes)
        if frame == self.keys[-1][0]:
            self.keys[-1] = (frame, pose, tween)
        else:
            assert frame > self.keys[-1][0], (self.label, frame)
            self.keys.append((frame, pose, tween))
        return self

    def talks(self, start, end, open_mouth="CaptainMouthTalk"):
        self.talk.append((start, end, open_mouth))
        return self

    def pose_at(self, frame):
        for (f0, p0, tw), (f1, p1, _) in zip(self.keys, self.keys[1:]):
            if f0 <= frame < f1:
                return blend(p0, p1, (frame - f0) / (f1 - f0)) if tw else dict(p0), tw
        return dict(self.keys[-1][1]), False

    def mouth_at(self, frame, pose):
        for start, end, open_mouth in self.talk:
            if start <= frame < end:
                return open_mouth if ((frame - start) // 4) % 2 == 0 else "CaptainMouthSmile"
        return pose["mouth"]

    def close(self, voice_frames, minimum):
        """Ends at rest after its line (and at least at `minimum` frames)."""
        last = max(self.keys[-1][0] + 6, minimum, 1 + voice_frames + 10)
        self.at(last - 6, True)
        self.at(last, False, **REST)
        self.length = last + 1
        return self


def flap_frames(anim):
    frames = set()
    for start, end, _ in anim.talk:
        frames.update(range(start, end, 4))
        frames.add(end)
    return frames


def layer_keys(anim, offset):
    """Per layer, the keys of one animation, written whole so that no value leaks from the one before; the
    mouth also keys its talking, and a key that changes nothing between two equal ones is left out."""
    pose_frames = sorted(f for f, _, _ in anim.keys if f < anim.length)
    flaps = sorted(f for f in set(pose_frames) | flap_frames(anim) if f < anim.length)
    out = {}
    for layer in LAYERS:
        keys = []
        for f in (flaps if layer == "mouth" else pose_frames):
            pose, tween = anim.pose_at(f)
            pose["mouth"] = anim.mouth_at(f, pose)
            spot = place(pose)[layer]
            key = {"empty": True} if spot is None else {
                k: round(v, 1) if isinstance(v, float) else v for k, v in spot.items()}
            if spot is not None and tween:
                key["tween"] = True
            keys.append((offset + f, key))
        kept = [k for i, k in enumerate(keys)
                if i in (0, len(keys) - 1) or not (keys[i - 1][1] == k[1] == keys[i + 1][1])]
        out[layer] = [dict(frame=f, **key) for f, key in kept]
    return out


# ---- The animations ----

def voice_lengths(folder):
    """Seconds of each line, the longer of its two voices; 0 for a line without a voice yet."""
    return voicekit.voice_lengths(folder, "*.ogg")


def waving(anim, start, end, arm="armR", up=150, swing=22):
    for k, f in enumerate(range(start, end, 7)):
        anim.at(f, **{arm: up + (swing if k % 2 else 0)})


def shaking(anim, start, end, turn=9):
    for k, f in enumerate(range(start, end, 5)):
        anim.at(f, headTurn=turn if k % 2 == 0 else -turn)
    anim.at(end, headTurn=0)


def bouncing(anim, start, end, depth=8):
    for k, f in enumerate(range(start, end, 5)):
        anim.at(f, bob=-depth if k % 2 == 0 else 0)
    anim.at(end, bob=0)


def intro(k, line):
    a = Anim(f"intro{k}", line).at(1).talks(1, 1 + line)
    if k == 1:
        a.at(8, armR=150, eyes="CaptainEyesHappy", mouth="CaptainMouthGrin")
        waving(a, 8, 40)
        a.at(46, armR=20, armL=-100, armLSymbol="CaptainArmLOne", eyes="CaptainEyesOpen", headTurn=8)
        a.at(max(60, line - 10), armL=-95)
    elif k == 2:
        a.at(8, armL=-105, armLSymbol="CaptainArmLOne", headTurn=6)
        for f in range(16, max(24, line - 8), 12):
            a.at(f, armL=-95).at(f + 6, armL=-112)
    elif k == 3:
        a.at(8, armR=150, eyes="CaptainEyesHappy")
        waving(a, 8, max(20, line - 6))
    else:
        a.at(6, eyes="CaptainEyesHappy", armL=-60, armR=60)
        bouncing(a, 6, max(20, line - 6))
    return a.close(line, 40)


def accept(label, line, thumb):
    a = Anim(label, line).at(1).talks(1, 1 + line)
    if thumb:
        a.at(8, armR=145, armRSymbol="CaptainArmRThumb", eyes="CaptainEyesHappy", mouth="CaptainMouthGrin")
        a.at(max(20, line - 4), armR=150)
    else:
        a.at(8, armR=155, armL=-155, eyes="CaptainEyesHappy", mouth="CaptainMouthGrin")
        bouncing(a, 8, max(20, line - 4), 10)
    return a.close(line, 36)


def reject(k, line):
    a = Anim(f"reject{k}", line).at(1, eyes="CaptainEyesCross", mouth="CaptainMouthFrown").talks(3, 3 + line)
    if k % 3 == 1:
        shaking(a, 4, max(20, line))
    elif k % 3 == 2:
        a.at(6, armR=140, armRSymbol="CaptainArmROne")
        for f in range(10, max(18, line), 6):
            a.at(f, armR=125 if (f // 6) % 2 else 150)
    else:
        a.at(6, armL=-30, armR=30, headTurn=-6)
        shaking(a, 10, max(22, line), 6)
    return a.close(line + 2, 36)


def eject(k, line):
    # He pulls the lever: the seat throws at the lever's end.
    a = Anim(f"eject{k}", line).at(1, armL=-55, eyes="CaptainEyesCross")
    a.at(8, armL=-60, lever=24).at(13, armL=-22, lever=-34, eyes="CaptainEyesWide", mouth="CaptainMouthOpen")
    a.events.append((13, "EjectEvent"))
    a.sounds.append((13, "audio/Ferryboat/FBlever"))
    a.at(13 + max(12, line), armL=-26).talks(14, 14 + line, "CaptainMouthOpen")
    a.line_frame = 14
    return a.close(line + 14, 40)


def splash(k, line):
    a = Anim(f"wbn_splash_followUp{k}", line).at(1, eyes="CaptainEyesHappy", mouth="CaptainMouthOpen")
    a.talks(1, 1 + line, "CaptainMouthOpen")
    a.at(6, armR=-20, armL=20)
    bouncing(a, 6, max(20, line), 7)
    return a.close(line, 36)


def two_in_one(label, line):
    a = Anim(label, line).at(1, eyes="CaptainEyesWide").talks(1, 1 + line)
    a.at(8, armR=172, armRSymbol="CaptainArmROne", headTurn=-6)
    shaking(a, 12, max(24, line), 5)
    return a.close(line, 36)


def waiting(k, line):
    a = Anim(f"waitingTooLong{k}", line).at(1)
    if k == 1:
        a.at(10, armL=-160, armR=160, eyes="CaptainEyesClosed", mouth="CaptainMouthOpen", bob=6)
        a.at(34, armL=-150, armR=150, bob=4).at(42, armL=-14, armR=14, eyes="CaptainEyesOpen",
                                                 mouth="CaptainMouthSmile", bob=0)
        a.talks(44, 44 + line)
        a.line_frame = 44
        return a.close(line + 44, 60)
    a.talks(1, 1 + line)
    if k == 2:
        a.at(8, headTurn=14, headY=4, eyes="CaptainEyesWide").at(30, headTurn=-12).at(46, headTurn=0)
    elif k == 3:
        a.at(8, armL=-100, armLSymbol="CaptainArmLOne", headTurn=8)
        for f in range(14, max(20, line), 8):
            a.at(f, armL=-92 if (f // 8) % 2 else -108)
    else:
        a.at(10, bob=-10, headY=-6, headTurn=-8, eyes="CaptainEyesClosed", mouth="CaptainMouthFrown")
        a.at(max(20, line - 4), bob=-8)
    return a.close(line, 40)


def fish_out(line):
    # The catch hangs on his line from the first frame, so the rod holds still (its line stays on the catch)
    # while he bobs and talks; then he flings the catch at the dock.
    a = Anim("fish_WBN_out", line)
    a.at(0, True, armR=FISH_ARM, rod=0.0, armL=-30, eyes="CaptainEyesWide", mouth="CaptainMouthOpen")
    a.at(1).talks(4, 4 + line)
    a.line_frame = 4
    for k, f in enumerate(range(6, 4 + line, 8)):
        a.at(f, bob=-3 if k % 2 == 0 else 0)
    fling = 4 + line + 6
    a.at(fling - 1, bob=0, eyes="CaptainEyesHappy")
    a.at(fling, rod=22.0, armR=FISH_ARM + 20, mouth="CaptainMouthGrin")
    a.events.append((fling, "FlingEvent"))
    a.sounds.append((fling, "audio/Ferryboat/FBwhoosh"))
    a.at(fling + 10, rod=10.0, armR=FISH_ARM)
    a.at(fling + 16, False, rod=None, armR=40)
    return a.close(fling + 16, fling + 24)


def exit_anim(line):
    a = Anim("exit", line).at(1, eyes="CaptainEyesHappy", mouth="CaptainMouthGrin").talks(1, 1 + line)
    a.at(6, armR=150)
    waving(a, 6, 36)
    a.at(42, armR=-18, armL=18, eyes="CaptainEyesOpen", mouth="CaptainMouthSmile")
    a.events.append((44, "PushOffEvent"))
    a.sounds.append((44, "audio/Ferryboat/FBhorn"))
    a.at(44, wheel=0.0)
    a.at(104, wheel=-360.0).at(105, False, wheel=0.0)
    a.at(106, wheel=0.0).at(150, wheel=-200.0)
    a.at(156, armR=150, armL=-14, eyes="CaptainEyesHappy")
    waving(a, 156, 186)
    return a.close(0, 196)


def animations(voices):
    def frames(name):
        return int(math.ceil(voices.get(name, 0) * 30))

    out = []
    lines = []
    for k in range(1, 5):
        out.append(intro(k, frames(f"FBintro{k}")))
        lines.append(f"FBintro{k}")
    out.append(accept("accept1", frames("FBaccept1"), True))
    out.append(accept("accept2", frames("FBaccept2"), False))
    out.append(accept("complete1", frames("FBcomplete1"), False))
    lines += ["FBaccept1", "FBaccept2", "FBcomplete1"]
    for k in range(1, 10):
        out.append(reject(k, frames(f"FBreject{k}")))
        lines.append(f"FBreject{k}")
    for k in (1, 2):
        out.append(eject(k, frames(f"FBeject{k}")))
        lines.append(f"FBeject{k}")
    for k in range(1, 6):
        out.append(splash(k, frames(f"FBsplash{k}")))
        lines.append(f"FBsplash{k}")
    for label, name in (("twoWBN_oneSeat_1", "FBtwoInOne1"), ("twoWBN_oneSeat_2", "FBtwoInOne2"),
                        ("reject10", "FBreject10")):
        out.append(two_in_one(label, frames(name)))
        lines.append(name)
    for k in range(1, 5):
        out.append(waiting(k, frames(f"FBwaiting{k}")))
        lines.append(f"FBwaiting{k}")
    out.append(fish_out(frames("FBfishOut")))
    lines.append("FBfishOut")
    out.append(exit_anim(frames("FBexit")))
    lines.append("FBexit")
    for a, name in zip(out, lines):
        a.line = name
    return out


def clip(voices):
    anims = animations(voices)
    labels = {"rest": 1}
    events, sounds = [], []
    layers = {layer: [] for layer in LAYERS}
    for layer, spot in place(REST).items():
        layers[layer].append({"frame": 1, "empty": True} if spot is None else dict(frame=1, **spot))
    frame = 2
    for a in anims:
        labels[a.label] = frame
        labels[a.label + "_end"] = frame + a.length - 1
        said = frame + getattr(a, "line_frame", 1)
        labels[a.line] = said
        events.append({"frame": said, "name": "spokenText"})
        sounds.append({"frame": said, "path": "audio/Ferryboat/" + a.line})
        for f, name in a.events:
            events.append({"frame": frame + f, "name": name})
        for f, path in a.sounds:
            sounds.append({"frame": frame + f, "path": path, "volume": 0.8})
        for layer, keys in layer_keys(a, frame).items():
            layers[layer] += keys
        frame += a.length
    events.sort(key=lambda e: e["frame"])
    sounds.sort(key=lambda s: s["frame"])
    symbols = sorted({k["symbol"] for keys in layers.values() for k in keys if "symbol" in k})
    return {
        "about": "The ferry captain: every animation of his, each from its label to the label + \"_end\". "
                 "Made by scripts/draw-ferryboat.",
        "frameCount": frame - 1,
        "labels": labels,
        "events": events,
        "sounds": sounds,
        "symbols": {s: "art/Ferryboat/" + s for s in symbols},
        "layers": [{"symbol": SYMBOLS.get(layer, first_symbol(layers[layer])), "keys": layers[layer]}
                   for layer in LAYERS],
    }


def first_symbol(keys):
    for k in keys:
        if "symbol" in k:
            return k["symbol"]
    return "CaptainArmL"
