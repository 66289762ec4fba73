"""The durur's eight part clips and its symbol table.

Every part clip has the same frames and labels (one frame layout), so the durur drives its parts in lock step and
the frame-data recordings (scripts/make-frame-animations) can show any part's subframe on all of them. The eight
animations, each from its label to label + "_end":

    34front       standing, three-quarter front
    idle_blink    a blink
    idle_bop      a squash and a little bounce
    walk_34front  walking down the screen, towards the viewer
    jump          a jump on the spot
    walk_profile  walking sideways (facing right; the body is mirrored for left)
    walk_34back   walking up the screen, away from the viewer
    back_jump     knocked: it recoils backwards, squashes and comes back

A frame is a pose of the whole durur (view, move, turn and squash about the ground) plus a few per-part extras: the
feet step (each foot is a part of its own), the hair and ears lag, the shadow stays on the ground and shrinks as
the body rises. Pictures are 256 x 256 with the pivot at (128, 244): a picture's centre stands 116 above it.
"""
import math

PARTS = ["shadow", "foot_back", "head", "foot_front", "eyes", "nose_behind", "nose", "hair"]
FACE_PARTS = ("eyes", "nose", "nose_behind")
CENTRE_ABOVE_PIVOT = 116.0
LABELS = ["34front", "idle_blink", "idle_bop", "walk_34front", "jump", "walk_profile", "walk_34back", "back_jump"]


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    return t * t * (3 - 2 * t)


def keyed(n, keys, field, default):
    pts = [(f, v[field]) for f, v in keys if field in v]
    if not pts:
        return [default] * n
    out = []
    for i in range(n):
        if i <= pts[0][0]:
            out.append(pts[0][1])
        elif i >= pts[-1][0]:
            out.append(pts[-1][1])
        else:
            for (f0, v0), (f1, v1) in zip(pts, pts[1:]):
                if f0 <= i <= f1:
                    out.append(lerp(v0, v1, smooth((i - f0) / (f1 - f0))))
                    break
    return out


def pose(view="34front", **kw):
    p = dict(view=view, tx=0.0, ty=0.0, rot=0.0, sx=1.0, sy=1.0, eyes="open", feet="a", extra={})
    p.update(kw)
    return p


def from_keys(n, view, keys):
    fields = dict(tx=0.0, ty=0.0, rot=0.0, sx=1.0, sy=1.0)
    series = {f: keyed(n, keys, f, d) for f, d in fields.items()}
    return [pose(view, **{f: series[f][i] for f in fields}) for i in range(n)]


def hair_lag(frames, amount=0.35):
    prev = frames[0]["ty"]
    for f in frames:
        v = f["ty"] - prev
        prev = f["ty"]
        dx, dy, r = f["extra"].get("hair", (0.0, 0.0, 0.0))
        f["extra"] = dict(f["extra"], hair=(dx, dy - amount * v, r))


# ---- the eight animations ----

def still(n):
    return [pose("34front") for _ in range(n)]


def idle_blink():
    frames = still(10)
    for i in (3, 4, 5):
        frames[i]["eyes"] = "closed"
    return frames


def idle_bop():
    keys = [(0, dict(ty=0, sx=1, sy=1)), (4, dict(ty=0, sx=1.08, sy=0.9)), (8, dict(ty=14, sx=0.95, sy=1.08)),
            (12, dict(ty=0, sx=1.06, sy=0.92)), (16, dict(ty=0, sx=0.99, sy=1.02)), (19, dict(ty=0, sx=1, sy=1))]
    frames = from_keys(20, "34front", keys)
    hair_lag(frames)
    return frames


def walk(view, lean, stride):
    frames = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        step = abs(math.sin(a))
        f = pose(view, ty=4 * step, rot=lean + 2 * math.sin(a), sx=1 + 0.02 * (1 - step), sy=1 - 0.03 * (1 - step),
                 feet="b" if (i // 3) % 2 else "a")
        front_lift = 7 * max(0.0, math.sin(a))
        back_lift = 7 * max(0.0, -math.sin(a))
        f["extra"] = {"foot_front": (stride * math.cos(a), front_lift - 4 * step, 0.0),
                      "foot_back": (-stride * math.cos(a), back_lift - 4 * step, 0.0),
                      "hair": (0.0, -1.5 * math.cos(a), 0.0)}
        frames.append(f)
    return frames


def jump():
    keys = [(0, dict(ty=0, sx=1, sy=1)), (3, dict(ty=0, sx=1.12, sy=0.84)), (5, dict(ty=40, sx=0.92, sy=1.12)),
            (9, dict(ty=120, sx=0.97, sy=1.05)), (12, dict(ty=140, sx=1, sy=1)), (16, dict(ty=60, sx=0.95, sy=1.08)),
            (18, dict(ty=0, sx=1.14, sy=0.82)), (20, dict(ty=0, sx=0.97, sy=1.05)), (23, dict(ty=0, sx=1, sy=1))]
    frames = from_keys(24, "34front", keys)
    for i in range(6, 17):
        frames[i]["feet"] = "b"
        frames[i]["extra"] = {"foot_front": (2.0, 8.0, 0.0), "foot_back": (-2.0, 8.0, 0.0)}
    for i in (18, 19):
        frames[i]["eyes"] = "closed"
    hair_lag(frames)
    return frames


def back_jump():
    keys = [(0, dict(tx=0, ty=0, rot=0, sx=1, sy=1)), (3, dict(tx=0, ty=0, rot=0, sx=1.1, sy=0.86)),
            (6, dict(tx=-16, ty=30, rot=10, sx=0.94, sy=1.08)), (10, dict(tx=-30, ty=44, rot=14, sx=0.98, sy=1.02)),
            (14, dict(tx=-34, ty=0, rot=6, sx=1.16, sy=0.8)), (17, dict(tx=-24, ty=8, rot=-4, sx=0.96, sy=1.05)),
            (20, dict(tx=-8, ty=0, rot=2, sx=1.04, sy=0.96)), (23, dict(tx=0, ty=0, rot=0, sx=1, sy=1))]
    frames = from_keys(24, "34front", keys)
    for i in range(4, 16):
        frames[i]["eyes"] = "closed"
        frames[i]["feet"] = "b"
    hair_lag(frames, 0.5)
    return frames


ANIMATIONS = [
    ("34front", lambda: still(6)),
    ("idle_blink", idle_blink),
    ("idle_bop", idle_bop),
    ("walk_34front", lambda: walk("34front", -1, 8)),
    ("jump", jump),
    ("walk_profile", lambda: walk("profile", -3, 12)),
    ("walk_34back", lambda: walk("34back", 0, 8)),
    ("back_jump", back_jump),
]


def layout():
    frames, labels = [], {}
    for name, make in ANIMATIONS:
        labels[name] = len(frames) + 1
        frames.extend(make())
        labels[name + "_end"] = len(frames)
    return frames, labels


# ---- from poses to placements ----

EXTRA_ANCHOR = {"hair": (0.0, 130.0)}


def rotate(p, deg, about=(0.0, 0.0)):
    r = math.radians(deg)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(r) - y * math.sin(r), about[1] + x * math.sin(r) + y * math.cos(r))


def placement(part, p):
    if part == "shadow":  # on the ground whatever the body does, smaller as it rises
        shrink = max(0.5, 1 - p["ty"] / 280.0)
        return p["tx"], CENTRE_ABOVE_PIVOT * shrink, 0.0, shrink * p["sx"], shrink
    dx, dy, drot = p["extra"].get(part, (0.0, 0.0, 0.0))
    centre = rotate((0.0, CENTRE_ABOVE_PIVOT), drot, EXTRA_ANCHOR.get(part, (0.0, 0.0)))
    centre = (centre[0] + dx, centre[1] + dy)
    scaled = (centre[0] * p["sx"], centre[1] * p["sy"])
    turned = rotate(scaled, p["rot"])
    return p["tx"] + turned[0], p["ty"] + turned[1], p["rot"] + drot, p["sx"], p["sy"]


def symbol(part, p):
    view = p["view"]
    if part == "shadow":
        return "ground"
    if part in FACE_PARTS and view == "34back":
        return None
    if part == "eyes" and p["eyes"] == "closed":
        return view + "_closed"
    if part.startswith("foot") and p["feet"] == "b":
        return view + "_b"
    return view


def r2(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


def part_clip(part, frames, labels):
    keys, last = [], None
    for n, p in enumerate(frames, start=1):
        sym = symbol(part, p)
        if sym is None:
            key = {"empty": True}
        else:
            x, y, rot, sx, sy = placement(part, p)
            key = {"symbol": sym, "x": r2(x), "y": r2(y), "rotation": r2(rot), "scaleX": r2(sx), "scaleY": r2(sy)}
        if key != last:
            keys.append(dict(frame=n, **key))
            last = key
    poses = sorted({symbol(part, p) for p in frames} - {None})
    trait = "0"
    return {
        "about": "The durur's %s: made by scripts/draw-ravezu; every durur part clip has this frame layout." % part,
        "frameCount": len(frames),
        "fps": 30,
        "labels": labels,
        "symbols": {s: "art/Ravezu/Durur/%s/%s_%s" % (part, trait, s) for s in poses},
        "layers": [{"symbol": poses[0], "keys": keys}],
    }


def clips():
    frames, labels = layout()
    return {part: part_clip(part, frames, labels) for part in PARTS}


def symbol_table():
    """Each durur symbol ("ravezu_feet_<f>_<part>[_<trait>]"): its part clip and its picture prefix."""
    table = {"about": "Made by scripts/draw-ravezu: each durur symbol's part clip and picture prefix."}
    for f in range(5):
        def add(name, part, trait):
            table[name] = {"clip": "clips/Ravezu/Durur/%s" % part, "pictures": "art/Ravezu/Durur/%s/%d_" % (part, trait)}
        p = "ravezu_feet_%d" % f
        add(p + "_head", "head", 0)
        add(p + "_shadow", "shadow", 0)
        add(p + "_foot_front", "foot_front", f)
        add(p + "_foot_back", "foot_back", f)
        for t in range(5):
            add(p + "_hair_%d" % t, "hair", t)
            add(p + "_eyes_%d" % t, "eyes", t)
            add(p + "_nose_%d" % t, "nose", t)
            add(p + "_nose_behind_%d" % t, "nose_behind", t)
    return table
