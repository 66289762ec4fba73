"""The five feet traits in the four views, each with a second phase ("_b") for walking and spinning:
wheels (the wheels turned), propeller (the blades turned), spring (squashed), shoes and skates (one foot lifted).

The other five parts are raised by the code above some feet (LIFT, in world units, listed in the README): the
propeller hovers and the spring stands tall, so their pictures leave room under the body.
"""
from .svgkit import INK, LINE, THIN, circle, darker, ellipse, group, path, rect, tube

LIFT = [0, 30, 26, 10, 16]
# How far the parts above come down in a "_b" picture (the squashed spring is shorter).
LIFT_B_DROP = [0, 0, 14, 0, 0]

TYRE, TYRE_LIGHT, HUB = "#5a5272", "#7a7294", "#ffcf4a"
BLADE, BLADE_LIGHT = "#ff7a59", "#ffa98f"
STEEL, STEEL_SHADE, STEEL_LIGHT = "#b8b3c8", "#8a85a0", "#e4e1ee"
SHOE, SHOE_LIGHT, SOLE = "#ff7a59", "#ffa98f", "#fff7e8"
BOOT, BOOT_LIGHT, SKATE_WHEEL = "#5fb4e6", "#a8dcf6", "#ffcf4a"
SHADOW = dict(fill="#2b2340", opacity="0.22")


def ground_shadow():
    """The soft shadow a hovering propeller casts on the ground: a picture of its own
    (feet/1_shadow.svg), so that it stays on the ground while the creature jumps."""
    return [ellipse(128, 241, 36, 5, stroke=None, **SHADOW)]


def far(items):
    """The foot further away: drawn first and a step darker."""
    return darker(items)


# ---------------------------------------------------------------------------------------------- wheels

def wheel(cx, cy, sx, turned):
    spokes = "M-10 0 L10 0 M0 -10 L0 10"
    return group([circle(0, 0, 19, TYRE), circle(0, 0, 13, None, TYRE_LIGHT, 3),
                  circle(0, 0, 9, HUB, INK, THIN),
                  path(spokes, None, INK, THIN, transform="rotate(%d)" % (45 if turned else 0)),
                  circle(0, 0, 3, INK, None)],
                 transform="translate(%g %g) scale(%g 1)" % (cx, cy, sx))


def wheels(view, second):
    if view == "front":
        return [wheel(90, 225, 0.8, second), wheel(166, 225, 0.8, second)]
    if view == "34front":
        return [far(wheel(168, 224, 0.65, second)), wheel(98, 225, 0.9, second)]
    if view == "profile":
        return [far(wheel(106, 225, 1, second)), wheel(150, 225, 1, second)]
    return [wheel(92, 225, 0.8, second), wheel(164, 225, 0.8, second)]


# ---------------------------------------------------------------------------------------------- propeller

def propeller(view, second):
    del view  # a rotor under the body looks the same from every side
    if second:  # turned a quarter: one blade towards the viewer, one away, both foreshortened
        left = "M122 214 C110 222 92 228 84 224 C82 216 104 210 122 210 Z"
        right = "M134 210 C146 202 162 196 172 198 C176 206 154 212 134 214 Z"
        swish = ["M60 218 Q66 228 84 232", "M196 204 Q192 196 176 190"]
    else:
        left = "M122 210 C104 202 72 202 60 210 C70 220 104 222 122 218 Z"
        right = "M134 210 C152 202 184 202 196 210 C186 220 152 222 134 218 Z"
        swish = ["M52 222 Q60 230 80 230", "M204 222 Q196 230 176 230"]
    return [rect(121, 184, 14, 30, 5, STEEL),
            [path(s, None, STEEL_SHADE, 4) for s in swish],
            path(left, BLADE), path(right, BLADE),
            ellipse(128, 213, 12, 7, HUB)]


# ---------------------------------------------------------------------------------------------- spring

def spring(view, second):
    del view  # a spring is round: every side shows the same coil
    if second:
        top, coil = 204, [(106, 208), (150, 213), (106, 218), (150, 223), (106, 228), (150, 232)]
    else:
        top, coil = 190, [(106, 196), (150, 203), (106, 210), (150, 217), (106, 224), (150, 231)]
    d = "M128 %d L%g %g " % (top + 4, coil[0][0], coil[0][1]) + " ".join("L%g %g" % p for p in coil[1:])
    return [rect(108, top, 40, 10, 5, STEEL_SHADE),
            tube(d, STEEL, 8),
            path(d, None, STEEL_LIGHT, 2.5),
            rect(98, 232, 60, 12, 6, STEEL_SHADE),
            path("M106 236 L128 236", None, STEEL_LIGHT, 3)]


# ---------------------------------------------------------------------------------------------- shoes

# Each shoe round (0, 0), 22 above the ground; its sole reaches the ground.
SHOE_FRONT = "M-28 16 Q-30 -18 0 -22 Q30 -18 28 16 Z"
SHOE_SIDE = "M-30 16 L-30 -12 Q-28 -22 -12 -22 Q4 -22 8 -8 Q32 -6 38 8 L38 16 Z"
SHOE_BACK = "M-26 16 Q-28 -18 0 -22 Q28 -18 26 16 Z"
TOE_CAP = {"front": "M-21 16 Q-22 0 0 -2 Q22 0 21 16 Z", "side": "M16 16 Q16 0 26 -3 Q36 0 38 8 L38 16 Z",
           "back": "M-12 16 L-12 -2 Q0 -6 12 -2 L12 16 Z"}
LACES = {"front": "M-8 -16 L8 -9 M-8 -9 L8 -16", "side": "M-8 -16 L4 -10 M-8 -10 L4 -16", "back": None}


def shoe(kind, x, sx=1, lifted=False, tilt=0):
    outline = {"front": SHOE_FRONT, "side": SHOE_SIDE, "back": SHOE_BACK}[kind]
    sole = (-33, 74) if kind == "side" else (-31, 62)
    return group([path(outline, SHOE, None),
                  path("M-16 -10 Q-10 -16 -2 -17" if kind != "side" else "M-22 -12 Q-18 -17 -10 -17", None,
                       SHOE_LIGHT, 5),
                  path(TOE_CAP[kind], SOLE, INK, THIN),
                  path(LACES[kind], None, INK, THIN) if LACES[kind] else None,
                  path(outline, None),
                  rect(sole[0], 10, sole[1], 12, 6, SOLE)],
                 transform="translate(%g %g) rotate(%g) scale(%g 1)" % (x, 222 - (9 if lifted else 0), tilt, sx))


def shoes(view, second):
    tilt = -6 if second else 0
    if view == "front":
        return [shoe("front", 88), shoe("front", 168, lifted=second, tilt=tilt)]
    if view == "34front":
        return [far(shoe("side", 164, 0.75, second, tilt)), shoe("side", 100, 0.85)]
    if view == "profile":
        return [far(shoe("side", 102)), shoe("side", 148, lifted=second, tilt=tilt)]
    return [shoe("back", 88), shoe("back", 168, lifted=second, tilt=-tilt)]


# ---------------------------------------------------------------------------------------------- skates

BOOT_FRONT = "M-20 6 L-20 -18 Q-20 -28 0 -28 Q20 -28 20 -18 L20 6 Z"
BOOT_SIDE = "M-24 6 L-24 -22 Q-24 -30 -12 -30 Q-2 -30 0 -18 Q22 -16 28 -4 L28 6 Z"


def skate(side, x, sx=1, lifted=False, tilt=0):
    outline = BOOT_SIDE if side else BOOT_FRONT
    plate = (-28, 60) if side else (-23, 46)
    wheels = [(-16, 16), (18, 16)] if side else [(-11, 16), (11, 16)]
    return group([path(outline, BOOT, None), path("M-12 -20 Q-6 -24 2 -24", None, BOOT_LIGHT, 5),
                  path("M-20 -10 L%d -10" % (0 if side else 20), None, INK, THIN),
                  path(outline, None),
                  rect(plate[0], 5, plate[1], 8, 4, STEEL, INK, THIN + 1),
                  [circle(wx, wy, 6.5, SKATE_WHEEL, INK, LINE - 1) for wx, wy in wheels]],
                 transform="translate(%g %g) rotate(%g) scale(%g 1)" % (x, 222 - (10 if lifted else 0), tilt, sx))


def skates(view, second):
    tilt = -10 if second else 0
    if view == "front":
        return [skate(False, 92), skate(False, 164, lifted=second, tilt=tilt)]
    if view == "34front":
        return [far(skate(True, 164, 0.75, second, tilt)), skate(True, 102, 0.85)]
    if view == "profile":
        return [far(skate(True, 102)), skate(True, 150, lifted=second, tilt=tilt)]
    return [skate(False, 92), skate(False, 164, lifted=second, tilt=-tilt)]


def feet(trait, view, second=False):
    return [wheels, propeller, spring, shoes, skates][trait](view, second)
