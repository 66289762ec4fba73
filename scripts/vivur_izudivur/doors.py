"""The hotel's doors: their pictures (three looks of leaf, the trim, the platform out and folded, the
rooms behind, the bars, the masks, the glow of a door a creature is carried over) and the door clips.

A door's own point is its doormat, where a dropped creature's feet stand; the doorway rises from it.
The clip's ranges, each from its label to the label + "_end":
  door{k}_closed      the closed door of look k (1 to 3), platform out: one frame
  door{k}_open        the leaf swings into the room and is gone (look 0 is the opened door)
  door{k}_reject      the platform folds down under the doormat and stays folded (k 0 to 3); long enough
                      for the longest fall recorded (reject_row5 on a propeller: 39 records)
  platform{k}_extend  the platform comes up again
The clip raises no events itself: the fall's recording raises "ouchEvent" on it."""
from . import measures as m
from .pictures import (ACCENT, BLUE, BUTTON, DARKWOOD, GOLD, GREEN, INK, LINE, PLASTER, PLASTER_SHADE, RED, STONE,
                       STONE2, THIN, WHITE, WOOD, Picture, arch_points, holed)

REJECT_FRAMES = 44
OPEN_FRAMES = 12
EXTEND_FRAMES = 10
LOOKS = {1: (RED, "#ff7a70"), 2: (GREEN, "#8fd16a"), 3: (BLUE, "#7fc0ee")}


class Size:
    """The measures of one kind of door (wide or narrow)."""

    def __init__(self, name, w, h, r, trim, slab, slab_h, mat, bracket):
        self.name, self.w, self.h, self.r, self.trim = name, w, h, r, trim
        self.slab, self.slab_h, self.mat, self.bracket = slab, slab_h, mat, bracket


WIDE = Size("Wide", m.WIDE_DOOR_W, m.WIDE_DOOR_H, 38, 12, 92, 24, 58, 22)
NARROW = Size("Narrow", m.NARROW_DOOR_W, m.NARROW_DOOR_H, 12, 4, 26, 14, 17, 8)


# ---- Pictures (each drawn around its centre; the clip puts that centre where the door wants it) ----

def leaf_centre(s):
    return 0, s.h / 2


def leaf(s, look):
    colour, light = LOOKS[look]
    w, h = s.w + 6, s.h + 4
    pic = Picture(w + 12, h + 12, f"The {s.name.lower()} door, look {look}, closed: it covers the doorway.")
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    pic.path(arch_points(x0, x1, y0, y1, s.r + 3), colour, INK, LINE if s is WIDE else THIN)
    if s is WIDE:
        if look == 1:
            pic.circle(0, 48, 24, "#cfeefc", INK, 5)
            pic.line([(-24, 48), (24, 48)], INK, 3)
            pic.line([(0, 24), (0, 72)], INK, 3)
            pic.rect(-44, -80, 44, 10, 10, None, light, 6)
        elif look == 2:
            for (px, py) in ((-30, 40), (30, 40), (-30, -46), (30, -46)):
                pic.rect(px - 22, py - 34, px + 22, py + 34, 8, light, INK, 4)
            pic.circle(0, 10, 11, GOLD, INK, 4)
            pic.circle(0, -4, 9, None, INK, 4)
        else:
            pic.path(arch_points(-46, 46, -80, 70, 30), light, INK, 4)
            pic.path(["M", (0, 40), "L", (8, 24), "L", (24, 24), "L", (11, 14), "L", (16, -2), "L", (0, 8),
                      "L", (-16, -2), "L", (-11, 14), "L", (-24, 24), "L", (-8, 24), "Z"], GOLD, INK, 3)
        pic.circle(52, -12, 8, GOLD, INK, 4)
    else:
        pic.rect(-12, -40, 12, 30, 5, light, INK, 2)
        pic.circle(15, -8, 4, GOLD, INK, 2)
    return pic.text()


def trim(s):
    t = s.trim
    w, h = s.w + 2 * t, s.h + t
    pic = Picture(w + 12, h + 12, f"The trim round a {s.name.lower()} doorway (the doorway itself is open).")
    outer = arch_points(-w / 2, w / 2, -h / 2, h / 2, s.r + t)
    inner = arch_points(-s.w / 2, s.w / 2, -h / 2, -h / 2 + s.h, s.r)
    holed(pic, outer, [inner], DARKWOOD, INK, LINE if s is WIDE else THIN)
    return pic.text()


def platform_out(s, with_mat=True):
    pic = Picture(2 * s.slab + 12, s.slab_h + s.bracket + 16, f"The {s.name.lower()} door's platform and mat.")
    top = (s.slab_h + s.bracket) / 2
    line = LINE if s is WIDE else THIN
    for x in (-s.slab * 0.6, s.slab * 0.6):
        pic.poly([(x - s.bracket * 0.6, top - s.slab_h), (x + s.bracket * 0.6, top - s.slab_h),
                  (x, top - s.slab_h - s.bracket)], DARKWOOD, INK, line)
    pic.rect(-s.slab, top, s.slab, top - s.slab_h, 4 if s is WIDE else 2, STONE, INK, line)
    pic.line([(-s.slab + 8, top - s.slab_h * 0.55), (s.slab - 8, top - s.slab_h * 0.55)], STONE2, line / 2)
    if with_mat:
        mh = s.slab_h * 0.45
        pic.rect(-s.mat, top + mh / 2, s.mat, top - mh / 2, mh / 2, ACCENT, INK, line / 2 if s is WIDE else 1.5)
        if s is WIDE:
            for x in range(-40, 41, 20):
                pic.line([(x - 4, top - 2), (x + 4, top + 2)], BUTTON, 3)
    return pic.text()


def folded_height(s):
    """The folded platform hangs no lower than the trim of the door below."""
    return s.slab_h * 1.3


def platform_folded(s):
    hang = folded_height(s)
    pic = Picture(2 * s.slab + 12, hang + 16, f"The {s.name.lower()} door's platform folded down: it hangs flat "
                                              "against the wall.")
    line = LINE if s is WIDE else THIN
    pic.rect(-s.slab + 4, hang / 2, s.slab - 4, -hang / 2, 4 if s is WIDE else 2, STONE2, INK, line)
    for x in (-s.slab * 0.6, s.slab * 0.6):
        pic.circle(x, hang / 2 - 6, 5 if s is WIDE else 2, DARKWOOD, INK, line / 2)
    pic.line([(-s.slab + 12, -hang / 4), (s.slab - 12, -hang / 4)], STONE, line / 2)
    return pic.text()


def glow(s):
    w, h = 2 * s.slab, s.h + s.slab_h + 20
    pic = Picture(w + 24, h + 24, f"The light round a {s.name.lower()} door while a creature is carried over it.")
    pic.rect(-w / 2, h / 2, w / 2, -h / 2, 18 if s is WIDE else 8, None, BUTTON, 14 if s is WIDE else 6)
    pic.rect(-w / 2, h / 2, w / 2, -h / 2, 18 if s is WIDE else 8, None, "#fff2b0", 5 if s is WIDE else 2)
    return pic.text()


def glow_centre(s):
    return 0, (s.h + s.slab_h + 20) / 2 - s.slab_h - 10


def interior(s, k):
    w, h = s.w + 10, s.h + 8
    papers = [("#ffe9a8", "#f7d77a"), ("#cfe9f7", "#a9d4ee"), ("#ffd7e6", "#f7b6cf")]
    paper, pattern = papers[k]
    pic = Picture(w, h, f"A room behind a {s.name.lower()} door (room {k + 1}): its wallpaper, floor and a lamp.")
    pic.rect(-w / 2, h / 2, w / 2, -h / 2, 0, paper, None, 0)
    step = 22 if s is WIDE else 12
    if k == 0:
        for x in range(int(-w / 2) + step // 2, int(w / 2), step):
            pic.line([(x, h / 2), (x, -h / 2)], pattern, step / 3)
    elif k == 1:
        for y in range(int(-h / 2) + step, int(h / 2), step):
            for x in range(int(-w / 2) + step // 2, int(w / 2), step):
                pic.circle(x + (step / 2 if (y // step) % 2 else 0), y, step / 6, pattern, None, 0)
    else:
        for y in range(int(-h / 2) + step, int(h / 2), step):
            pic.line([(-w / 2, y), (w / 2, y)], pattern, step / 4)
    floor = h * 0.16
    pic.rect(-w / 2, -h / 2 + floor, w / 2, -h / 2, 0, WOOD, None, 0)
    pic.line([(-w / 2, -h / 2 + floor), (w / 2, -h / 2 + floor)], DARKWOOD, 3 if s is WIDE else 2)
    if s is WIDE:
        pic.line([(-48, h / 2), (-48, h / 2 - 50)], INK, 3)
        pic.path(["M", (-70, h / 2 - 50), "L", (-26, h / 2 - 50), "L", (-36, h / 2 - 74), "L", (-60, h / 2 - 74),
                  "Z"], BUTTON, INK, 4)
        pic.circle(-48, h / 2 - 56, 6, "#fff2b0", None, 0)
        if k == 2:
            pic.rect(10, -10, 76, -h / 2 + floor, 10, "#f4f1ea", INK, 4)
            pic.rect(20, 6, 64, -8, 8, WHITE, INK, 3)
    return pic.text()


def bars(k):
    s = WIDE
    w, h = 2 * s.slab - 10, s.h + s.slab_h + 10
    pic = Picture(w + 20, h + 20, ["Planks nailed across a barred door.", "Iron bars across a barred door."][k])
    if k == 0:
        for sign in (1, -1):
            pic.poly([(-w / 2 + 6, sign * (h / 2 - 30)), (-w / 2 + 30, sign * (h / 2 - 6)),
                      (w / 2 - 6, -sign * (h / 2 - 30)), (w / 2 - 30, -sign * (h / 2 - 6))], WOOD, INK, LINE)
        pic.rect(-w / 2, 40, w / 2, 8, 6, WOOD, INK, LINE)
        for x in (-w / 2 + 14, w / 2 - 14):
            pic.circle(x, 24, 5, STONE2, INK, 2)
    else:
        for x in (-54, -18, 18, 54):
            pic.rect(x - 7, h / 2 - 4, x + 7, -h / 2 + 4, 7, STONE2, INK, 5)
        for y in (h / 2 - 36, -h / 2 + 36):
            pic.rect(-w / 2, y + 9, w / 2, y - 9, 6, STONE, INK, 5)
    return pic.text()


def side_mask():
    s = WIDE
    w = m.WIDE_PITCH - s.w - 2
    pic = Picture(w + 8, s.h + 20, "The wall right of a wide doorway, laid over a creature walking in.")
    x0 = -w / 2
    pic.rect(x0 + s.trim, s.h / 2 + 10, w / 2 + 4, -s.h / 2 - 10, 0, PLASTER, None, 0)
    pic.line([(x0 + s.trim + 18, s.h / 2), (x0 + s.trim + 18, -s.h / 2)], PLASTER_SHADE, 4)
    pic.rect(x0, s.h / 2 + 4, x0 + s.trim, -s.h / 2 - 10, 0, DARKWOOD, INK, LINE)
    return pic.text()


def side_mask_centre():
    s = WIDE
    w = m.WIDE_PITCH - s.w - 2
    return s.w / 2 + w / 2, s.h / 2


def lower_mask(s):
    """The strip of wall and the platform under a door, laid over a creature walking into the door below."""
    band = m.ROW_PITCH - s.h - s.trim
    w = (m.WIDE_PITCH if s is WIDE else m.NARROW_PITCH) - 2
    pic = Picture(w + 8, band + 8, f"The wall and platform under a {s.name.lower()} door, laid over a creature "
                                   "walking into the door below.")
    pic.rect(-w / 2, band / 2, w / 2, -band / 2, 0, PLASTER, None, 0)
    top = band / 2
    line = LINE if s is WIDE else THIN
    pic.rect(-s.slab, top, s.slab, top - s.slab_h, 4 if s is WIDE else 2, STONE, INK, line)
    return pic.text()


def lower_mask_centre(s):
    band = m.ROW_PITCH - s.h - s.trim
    return 0, -band / 2


def all_pictures():
    out = []
    for s in (WIDE, NARROW):
        for look in LOOKS:
            out.append((f"Leaf{s.name}{look}", leaf(s, look)))
        out += [(f"Trim{s.name}", trim(s)), (f"Platform{s.name}", platform_out(s)),
                (f"PlatformFolded{s.name}", platform_folded(s)), (f"Glow{s.name}", glow(s)),
                (f"LowerMask{s.name}", lower_mask(s))]
        for k in range(3):
            out.append((f"Room{s.name}{k}", interior(s, k)))
    out += [(f"Bars{k}", bars(k)) for k in range(2)] + [("SideMaskWide", side_mask())]
    return out


# ---- The door clip ----

def clip(s):
    """Layers trim, leaf, platform; ranges as the module's docstring lists."""
    labels = {}
    trim_keys, leaf_keys, plat_keys = [], [], []
    out_y = -(s.slab_h + s.bracket) / 2      # the slab's top, the doormat, at the door's own point
    fold_y = -folded_height(s) / 2 - 4
    cx, cy = leaf_centre(s)

    def leaf_key(frame, look, **extra):
        if look == 0:
            leaf_keys.append({"frame": frame, "empty": True})
        else:
            leaf_keys.append(dict(frame=frame, symbol=f"Leaf{s.name}{look}", x=cx, y=cy, scaleX=1, **extra))

    def out_key(frame, **extra):
        key = {"frame": frame, "symbol": f"Platform{s.name}", "x": 0, "y": out_y, "scaleY": 1, "rotation": 0}
        key.update(extra)
        plat_keys.append(key)

    def folded_key(frame):
        plat_keys.append({"frame": frame, "symbol": f"PlatformFolded{s.name}", "x": 0, "y": fold_y, "scaleY": 1,
                          "rotation": 0})

    frame = 1
    for look in (1, 2, 3):
        labels[f"door{look}_closed"] = labels[f"door{look}_closed_end"] = frame
        leaf_key(frame, look)
        out_key(frame)
        frame += 1
    for look in (1, 2, 3):
        start = frame
        labels[f"door{look}_open"], labels[f"door{look}_open_end"] = start, start + OPEN_FRAMES - 1
        leaf_key(start, look, tween=True)
        # The leaf turns on its left hinge into the room: narrower and narrower, then gone.
        leaf_keys.append({"frame": start + 7, "symbol": f"Leaf{s.name}{look}", "x": cx - s.w / 2 + 3, "y": cy,
                          "scaleX": 0.04})
        leaf_key(start + 8, 0)
        out_key(start)
        frame += OPEN_FRAMES
    for look in (0, 1, 2, 3):
        start = frame
        labels[f"door{look}_reject"], labels[f"door{look}_reject_end"] = start, start + REJECT_FRAMES - 1
        leaf_key(start, look)
        # The creature stands two records, dangles three, then drops: the platform tips and folds under it.
        out_key(start)
        out_key(start + 2, tween=True)
        out_key(start + 3, rotation=4, tween=True)
        out_key(start + 4, rotation=-3, y=out_y - 6, scaleY=0.7, tween=True)
        folded_key(start + 5)
        frame += REJECT_FRAMES
    for look in (0, 1, 2, 3):
        start = frame
        labels[f"platform{look}_extend"], labels[f"platform{look}_extend_end"] = start, start + EXTEND_FRAMES - 1
        leaf_key(start, look)
        folded_key(start)
        out_key(start + 3, y=out_y - 8, scaleY=0.5, tween=True)
        out_key(start + 7, y=out_y + 3, tween=True)
        out_key(start + 9)
        frame += EXTEND_FRAMES
    trim_keys.append({"frame": 1, "x": 0, "y": (s.h + s.trim) / 2})
    symbols = {f"Trim{s.name}": f"art/VivurIzudivur/Trim{s.name}"}
    for layer in (leaf_keys, plat_keys):
        for k in layer:
            if "symbol" in k:
                symbols[k["symbol"]] = "art/VivurIzudivur/" + k["symbol"]
    return {
        "about": f"A {s.name.lower()} hotel door: its three looks closed, opening, its platform folding under a "
                 "refused creature and coming up again. Made by scripts/draw-vivur-izudivur.",
        "frameCount": frame - 1,
        "labels": labels,
        "symbols": symbols,
        "layers": [{"symbol": f"Trim{s.name}", "keys": trim_keys},
                   {"symbol": f"Leaf{s.name}1", "keys": leaf_keys},
                   {"symbol": f"Platform{s.name}", "keys": plat_keys}],
    }


def glow_clip(s):
    """The door's drop zone: "idle" shows nothing, "blink" pulses the light round the door."""
    x, y = glow_centre(s)
    return {
        "about": f"The light round a {s.name.lower()} door while a creature is carried over it. Made by "
                 "scripts/draw-vivur-izudivur.",
        "frameCount": 26,
        "labels": {"idle": 1, "idle_end": 2, "blink": 3, "blink_end": 26},
        "symbols": {"glow": f"art/VivurIzudivur/Glow{s.name}"},
        "layers": [{"symbol": "glow", "keys": [
            {"frame": 1, "empty": True},
            {"frame": 3, "x": x, "y": y, "alpha": 0.45, "tween": True},
            {"frame": 14, "x": x, "y": y, "alpha": 1, "tween": True},
            {"frame": 26, "x": x, "y": y, "alpha": 0.45}]}],
    }


def all_clips():
    return [("DoorWide", clip(WIDE)), ("DoorNarrow", clip(NARROW)), ("GlowWide", glow_clip(WIDE)),
            ("GlowNarrow", glow_clip(NARROW))]
