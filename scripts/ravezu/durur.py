"""The durur's part pictures: a tall, lavender, furry forest creature with pointed ears, little arms, two fangs and
a tuft of a tail, so that no child takes it for a Wumbelin (a round cream ball). Its traits:

    hair  shaggy (green mop), ponytail (orange fountain), mohawk (magenta crest), rag (blue dotted scarf),
          viking (steel helmet with horns)
    eyes  lashes (two eyes with lashes), mask (a dark band with eye holes), visor (one cyan band),
          sunglasses (two dark lenses), triclops (three eyes)
    nose  blue rounded square, yellow circle, green triangle, purple diamond, red star
    feet  boots, heels (a spike under each), rocket (a flame under each), tank (treads), wheels

Each trait has its own outline as well as its colour, so they are told apart without colour too.

The canvas is that of the Wumbelin's pictures (256 x 256, the pivot on the ground between the feet at (128, 244)),
so the durur's part clips place them the same way. Views: 34front (the face turned a little to the viewer's
right), profile (facing right) and 34back; eyes have a "_closed" picture (the blink), feet a "_b" picture (the
second phase: a flame, a wheel or a tread turned).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from creature_art.svgkit import INK, LINE, THIN, WHITE, circle, darker, ellipse, flat, group, path, rect, tube  # noqa: E402,E501

VIEWS = ["34front", "profile", "34back"]
FACE_VIEWS = ["34front", "profile"]

FUR, FUR_SHADE, FUR_LIGHT, BELLY = "#ddd3ea", "#c4b6d8", "#f1ecf7", "#f6f1fb"
# The body stands on two short legs: everything above the feet is drawn this far up the canvas.
UP = 22
FOOT_SCALE = [1.3, 1.5, 1.2, 1.3, 1.3]  # per feet trait: the heels a little bigger, the tall rockets smaller
EAR_INNER = "#c9a9d6"
FANG = "#ffffff"

# ---------------------------------------------------------------------------------------------- placement

# Where the face sits in a view: the 34front face is the front design moved towards the viewer's right and
# narrowed; the back view shows no face.
FACE_SHIFT = {"34front": (12, 0.92)}


def turned(items, view):
    """A front design as the 34front view shows it."""
    dx, sx = FACE_SHIFT[view]
    return group(items, transform="translate(%g 0) translate(128 0) scale(%g 1) translate(-128 0)" % (dx, sx))


def behind(items):
    """A front design seen from behind: mirrored, a step darker."""
    return group(darker(items, 0.08), transform="translate(256 0) scale(-1 1)")


# ---------------------------------------------------------------------------------------------- body

BODY = "M70 204 C58 150 70 96 128 88 C186 96 198 150 186 204 C182 220 158 224 128 224 C98 224 74 220 70 204 Z"
BODY_PROFILE = "M76 204 C64 150 78 96 130 88 C180 94 200 140 192 200 C188 220 160 224 130 224 C100 224 80 220 76 204 Z"


def ear(tip, base_a, base_b, inner=True):
    d = "M%g %g L%g %g L%g %g Z" % (base_a + tip + base_b)
    items = [path(d, FUR, INK)]
    if inner:
        cx, cy = (base_a[0] + base_b[0] + tip[0]) / 3, (base_a[1] + base_b[1] + tip[1]) / 3
        items.append(path("M%g %g L%g %g L%g %g Z" % (
            (tip[0] * 0.6 + cx * 0.4), (tip[1] * 0.6 + cy * 0.4),
            (base_a[0] * 0.55 + cx * 0.45), (base_a[1] * 0.55 + cy * 0.45),
            (base_b[0] * 0.55 + cx * 0.45), (base_b[1] * 0.55 + cy * 0.45)), EAR_INNER, None))
    return items


def arm(d, colour=FUR):
    return tube(d, colour, 16)


def fangs(cx, y, spread=12):
    return [path("M%g %g L%g %g L%g %g Z" % (cx - spread - 4, y, cx - spread, y + 9, cx - spread + 4, y),
                 FANG, INK, THIN),
            path("M%g %g L%g %g L%g %g Z" % (cx + spread - 4, y, cx + spread, y + 9, cx + spread + 4, y),
                 FANG, INK, THIN)]


def lifted(items):
    return group(items, transform="translate(0 %g)" % -UP)


def body(view):
    return lifted(upper_body(view))


def upper_body(view):
    if view == "profile":
        return [ear((118, 54), (104, 104), (138, 94)),
                arm("M132 160 Q142 180 150 196"),
                path(BODY_PROFILE, FUR, None),
                path("M186 150 C192 180 182 214 140 222 C176 206 188 180 186 150 Z", FUR_SHADE, None),
                ellipse(96, 118, 12, 8, FUR_LIGHT, None, transform="rotate(-40 96 118)"),
                ellipse(150, 200, 26, 16, BELLY, None),
                path(BODY_PROFILE, None),
                arm("M128 158 Q138 178 146 194"),
                path("M168 186 Q180 196 194 186", None, INK, THIN),
                path("M184 188 L187 198 L191 187 Z", FANG, INK, THIN)]
    if view == "34back":
        stripes = ["M96 120 Q128 112 160 120", "M90 146 Q128 138 166 146", "M92 172 Q128 164 164 172"]
        return [ear((66, 62), (80, 118), (102, 96), inner=False), ear((190, 62), (154, 96), (176, 118), inner=False),
                arm("M72 160 Q56 172 56 192"), arm("M184 160 Q200 172 200 192"),
                path(BODY, FUR_SHADE, None),
                [path(s, None, "#ad9dc6", 7) for s in stripes],
                circle(128, 210, 16, FUR_LIGHT, INK, LINE),
                path("M120 206 Q128 200 136 206", None, FUR_SHADE, 3),
                path(BODY, None)]
    # 34front: the face towards the viewer's right; the far arm half hidden
    return [ear((64, 62), (78, 118), (100, 94)), ear((188, 58), (154, 94), (178, 116)),
            arm("M184 160 Q200 172 200 192", FUR_SHADE),
            path(BODY, FUR, None),
            path("M180 140 C190 180 178 214 130 222 C170 204 184 176 180 140 Z", FUR_SHADE, None),
            ellipse(94, 116, 14, 9, FUR_LIGHT, None, transform="rotate(-40 94 116)"),
            ellipse(140, 202, 36, 16, BELLY, None),
            path(BODY, None),
            arm("M72 160 Q56 172 56 192"),
            path("M116 184 Q142 200 168 182", None, INK, LINE),
            fangs(142, 189)]


# ---------------------------------------------------------------------------------------------- hair

SHAGGY, SHAGGY_SHADE, SHAGGY_LIGHT = "#5fae4a", "#3f8a3c", "#8fd16a"
PONY, PONY_SHADE, PONY_LIGHT, PONY_TIE = "#ff9f1c", "#d97e0a", "#ffc46b", "#3f8fd1"
MOHAWK, MOHAWK_SHADE, MOHAWK_LIGHT = "#d94f9a", "#b0337a", "#f08cc1"
RAG, RAG_SHADE = "#3f8fd1", "#2f6fb0"
STEEL, STEEL_SHADE, STEEL_LIGHT, HORN, HORN_FAR = "#b8b3c8", "#8a85a0", "#e4e1ee", "#fff7e8", "#e8dcc8"


def zigzag(points):
    return " ".join("L%g %g" % p for p in points)


def shaggy_front():
    dome = "M84 118 C80 76 100 52 128 52 C156 52 176 76 172 118"
    edge = [(164, 104), (158, 120), (150, 100), (140, 112), (132, 96), (124, 112), (116, 98), (106, 116),
            (98, 100), (90, 122)]
    outline = dome + " " + zigzag(edge) + " Z"
    return [path(outline, SHAGGY, None), path("M96 78 Q108 60 126 58", None, SHAGGY_LIGHT, 6),
            [path(s, None, SHAGGY_SHADE, 4) for s in ("M106 66 Q98 80 100 96", "M146 64 Q156 78 154 94")],
            path(outline, None)]


def ponytail_front():
    cap = "M90 112 C88 80 106 68 128 68 C150 68 168 80 166 112 Q148 96 128 96 Q108 96 90 112 Z"
    tail = "M128 66 C118 36 90 26 72 40"
    return [tube(tail, PONY, 20), path("M126 60 C116 40 96 34 82 40", None, PONY_LIGHT, 4),
            path(cap, PONY, INK), path("M100 88 Q112 76 128 74", None, PONY_LIGHT, 5),
            ellipse(128, 64, 10, 7, PONY_TIE, INK, THIN)]


def mohawk_front():
    crest = "M114 108 L110 58 L120 74 L128 36 L136 74 L146 58 L142 108 Z"
    return [path(crest, MOHAWK, INK), path("M124 96 L128 50 L132 96", None, MOHAWK_LIGHT, 3),
            path("M116 102 L114 72", None, MOHAWK_SHADE, 3), path("M140 102 L142 72", None, MOHAWK_SHADE, 3)]


def rag_front():
    cap = "M84 118 C82 78 102 60 128 60 C154 60 174 78 172 118 Q128 100 84 118 Z"
    dots = [(104, 84), (128, 74), (152, 84), (116, 100), (142, 100), (94, 106), (162, 106)]
    tails = ["M172 110 L198 128 L184 134 Z", "M172 112 L188 144 L176 146 Z"]
    return [[path(t, RAG_SHADE, INK, THIN) for t in tails],
            path(cap, RAG, INK), [circle(x, y, 4.5, WHITE, None) for x, y in dots],
            path("M86 112 Q128 96 170 112", None, RAG_SHADE, 4),
            circle(172, 112, 9, RAG, INK, THIN)]


def viking_front():
    dome = "M86 112 C86 72 104 56 128 56 C152 56 170 72 170 112 Z"
    horn_l = "M92 94 C74 92 60 76 58 50 C70 66 84 72 98 76 Z"
    horn_r = "M164 94 C182 92 196 76 198 50 C186 66 172 72 158 76 Z"
    return [path(horn_l, HORN, INK), path(horn_r, HORN, INK),
            path("M66 66 L74 74 M62 58 L70 64", None, STEEL_SHADE, 3),
            path(dome, STEEL, INK), path("M100 80 Q110 66 126 62", None, STEEL_LIGHT, 6),
            path("M128 58 L128 104", None, STEEL_SHADE, 4),
            rect(82, 102, 92, 16, 7, STEEL_SHADE),
            [circle(x, 110, 2.5, STEEL_LIGHT, None) for x in (94, 110, 128, 146, 162)]]


HAIR_FRONT = [shaggy_front, ponytail_front, mohawk_front, rag_front, viking_front]


def hair_profile(t):
    if t == 0:
        dome = "M82 120 C76 78 100 52 132 52 C160 54 180 74 176 104"
        edge = [(168, 96), (162, 110), (152, 96), (142, 108), (132, 94), (122, 110), (112, 98), (102, 116),
                (94, 104), (88, 124)]
        outline = dome + " " + zigzag(edge) + " Z"
        return [path(outline, SHAGGY, None), path("M96 76 Q110 58 130 56", None, SHAGGY_LIGHT, 6),
                path("M120 62 Q110 78 112 94", None, SHAGGY_SHADE, 4), path(outline, None)]
    if t == 1:
        cap = "M92 114 C88 80 108 66 132 66 C156 66 172 80 170 106 Q150 94 130 96 Q108 98 92 114 Z"
        return [tube("M118 64 C104 34 76 30 62 48", PONY, 20), path(cap, PONY, INK),
                path("M104 86 Q116 74 132 72", None, PONY_LIGHT, 5), ellipse(118, 62, 8, 9, PONY_TIE, INK, THIN)]
    if t == 2:  # the crest from the side: a long fin of spikes
        crest = "M88 108 L84 70 L100 80 L104 44 L118 74 L128 36 L138 72 L152 46 L154 80 L172 70 L166 102 Z"
        return [path(crest, MOHAWK, INK), path("M100 96 L128 52 L150 96", None, MOHAWK_LIGHT, 3)]
    if t == 3:
        cap = "M82 120 C80 78 102 60 132 60 C160 60 176 78 174 112 Q128 98 82 120 Z"
        dots = [(110, 80), (136, 72), (158, 84), (120, 98), (146, 98), (96, 104)]
        return [path("M84 112 L56 128 L70 136 Z", RAG_SHADE, INK, THIN), path("M84 114 L66 146 L78 148 Z",
                                                                                RAG_SHADE, INK, THIN),
                path(cap, RAG, INK), [circle(x, y, 4.5, WHITE, None) for x, y in dots], circle(84, 114, 9, RAG, INK,
                                                                                               THIN)]
    dome = "M86 112 C86 72 106 56 132 56 C158 56 174 72 174 112 Z"
    return [path("M116 96 C100 94 84 78 80 52 C94 68 106 74 122 78 Z", HORN_FAR, INK),
            path(dome, STEEL, INK), path("M104 80 Q114 66 130 62", None, STEEL_LIGHT, 6),
            path("M150 94 C168 92 182 76 186 50 C174 66 162 72 146 76 Z", HORN, INK),
            rect(82, 102, 96, 16, 7, STEEL_SHADE), [circle(x, 110, 2.5, STEEL_LIGHT, None) for x in (96, 116, 136, 156)]]


HAIR_UP = 8  # the hair sits a little higher than the head's top, clear of the eyes


def hair(t, view):
    if view == "profile":
        items = hair_profile(t)
    elif view == "34back":
        items = behind(HAIR_FRONT[t]())
    else:
        items = turned(HAIR_FRONT[t](), view)
    return lifted(group(items, transform="translate(0 %g)" % -HAIR_UP))


# ---------------------------------------------------------------------------------------------- eyes

EYE_Y = 132
VISOR, VISOR_LIGHT = "#9fd8f5", "#e6f4fd"
LENS = "#2b2340"


def lash_eye(x, y, closed, r=13):
    if closed:
        return [path("M%g %g Q%g %g %g %g" % (x - r, y, x, y + 8, x + r, y), None, INK, LINE),
                [path("M%g %g L%g %g" % (x + dx, y + 4, x + dx * 1.3, y + 12), None, INK, THIN) for dx in (-7, 0, 7)]]
    return [ellipse(x, y, r, r + 2, WHITE, INK, THIN + 1), circle(x + 2, y + 2, 6, INK, None),
            circle(x, y - 1, 2, WHITE, None),
            [path("M%g %g L%g %g" % (x + dx, y - r - 1, x + dx * 1.5, y - r - 10), None, INK, THIN)
             for dx in (-8, 0, 8)]]


def eyes_front(t, closed):
    lx, rx, y = 108, 148, (EYE_Y if t == 0 else BAND_DRAWN_AT)
    if t == 0:
        return [lash_eye(lx, y, closed), lash_eye(rx, y, closed)]
    if t == 1:
        band = "M82 116 Q128 102 174 116 L172 142 Q128 130 84 142 Z"
        holes = []
        for x in (lx, rx):
            if closed:
                holes.append(path("M%g %g Q%g %g %g %g" % (x - 9, y + 1, x, y + 6, x + 9, y + 1), None, WHITE, 4))
            else:
                holes += [circle(x, y, 9, WHITE, None), circle(x + 1, y + 1, 4.5, INK, None)]
        return [path("M84 124 L66 118 L70 130 Z", LENS, INK, THIN), path("M172 124 L190 118 L186 130 Z", LENS, INK,
                                                                         THIN),
                path(band, LENS, INK), holes]
    up = -1.5 if closed else 0
    if t == 2:
        return group([path("M84 124 L74 120 M172 124 L182 120", None, INK, LINE),
                      rect(84, 110, 88, 28, 14, VISOR), path("M96 118 L140 118", None, VISOR_LIGHT, 5),
                      path("M148 118 L156 118", None, VISOR_LIGHT, 5)], transform="translate(0 %g)" % up)
    if t == 3:
        return group([path("M122 122 Q128 116 134 122", None, INK, LINE),
                      rect(90, 112, 32, 26, 10, LENS), rect(134, 112, 32, 26, 10, LENS),
                      path("M96 118 L104 118", None, "#7a7294", 4), path("M140 118 L148 118", None, "#7a7294", 4),
                      path("M90 120 L78 116 M166 120 L178 116", None, INK, LINE)], transform="translate(0 %g)" % up)
    spots = [(104, 138), (128, 120), (152, 138)]
    if closed:
        return [path("M%g %g Q%g %g %g %g" % (x - 9, yy, x, yy + 6, x + 9, yy), None, INK, LINE) for x, yy in spots]
    return [[circle(x, yy, 11, WHITE, INK, THIN + 1), circle(x + 1.5, yy + 1.5, 5.5, INK, None),
             circle(x, yy - 1, 1.6, WHITE, None)] for x, yy in spots]


def eyes_profile(t, closed):
    x, y = 172, (EYE_Y if t == 0 else BAND_DRAWN_AT)
    if t == 0:
        return [lash_eye(x, y, closed, r=11)]
    if t == 1:
        hole = (path("M%g %g Q%g %g %g %g" % (x - 8, y + 1, x, y + 6, x + 8, y + 1), None, WHITE, 4) if closed
                else [circle(x, y, 8, WHITE, None), circle(x + 2, y + 1, 4, INK, None)])
        return [path("M120 126 L100 120 L104 134 Z", LENS, INK, THIN),
                path("M120 116 Q160 104 192 116 L192 140 Q160 130 120 140 Z", LENS, INK), hole]
    up = -1.5 if closed else 0
    if t == 2:
        return group([path("M150 124 L120 120", None, INK, LINE), rect(150, 110, 48, 28, 14, VISOR),
                      path("M160 118 L186 118", None, VISOR_LIGHT, 5)], transform="translate(0 %g)" % up)
    if t == 3:
        return group([path("M158 122 L122 118", None, INK, LINE), rect(158, 112, 30, 26, 10, LENS),
                      path("M164 118 L172 118", None, "#7a7294", 4)], transform="translate(0 %g)" % up)
    spots = [(166, 140), (178, 118)]
    if closed:
        return [path("M%g %g Q%g %g %g %g" % (sx - 8, sy, sx, sy + 6, sx + 8, sy), None, INK, LINE) for sx, sy in spots]
    return [[circle(sx, sy, 9, WHITE, INK, THIN + 1), circle(sx + 2, sy + 1, 4.5, INK, None)] for sx, sy in spots]


# The mask, the visor and the sunglasses are drawn about the eye line y 126.
BAND_DRAWN_AT = 126


def eyes(t, view, closed=False):
    items = eyes_profile(t, closed) if view == "profile" else turned(eyes_front(t, closed), view)
    if t in (1, 2, 3):
        items = group(items, transform="translate(0 %g)" % (EYE_Y - BAND_DRAWN_AT))
    return lifted(items)


# ---------------------------------------------------------------------------------------------- nose

NOSE_Y = 160
NOSE_COLOURS = ["#2f7fff", "#ffd21f", "#3fbf4f", "#8a4fd1", "#e0302a"]
NOSE_LIGHT = ["#8fb8ff", "#fff2a8", "#9fe8a8", "#c4a3ee", "#ff8f8a"]


def nose_shape(t):
    """The nose's outline about (0, 0), about 30 across."""
    if t == 0:
        return "M-14 -8 Q-14 -13 -9 -13 L9 -13 Q14 -13 14 -8 L14 8 Q14 13 9 13 L-9 13 Q-14 13 -14 8 Z"
    if t == 1:
        return "M-15 0 A15 15 0 1 1 15 0 A15 15 0 1 1 -15 0 Z"
    if t == 2:
        return "M-16 -11 L16 -11 L0 15 Z"
    if t == 3:
        return "M0 -17 L15 0 L0 17 L-15 0 Z"
    pts = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 9
        a = math.pi * (-0.5 + k / 5.0)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


NOSE_AT = {"34front": (140, 0.9), "profile": (198, 0.82)}


def nose_items(t):
    d = nose_shape(t)
    return [path(d, NOSE_COLOURS[t], INK, THIN + 1),
            ellipse(-5, -5, 4, 3, NOSE_LIGHT[t], None)]


def nose(t, view):
    x, sx = NOSE_AT[view]
    return group(nose_items(t), transform="translate(%g %g) scale(%g 1)" % (x, NOSE_Y - UP, sx))


def nose_behind(t, view):
    """The nose's own outline in ink, 6 units wider all round and a little lower: its edge and its shadow."""
    x, sx = NOSE_AT[view]
    d = nose_shape(t)
    return group([path(d, INK, INK, 12)], transform="translate(%g %g) scale(%g 1)" % (x, NOSE_Y + 2.5 - UP, sx))


# ---------------------------------------------------------------------------------------------- feet

BOOT, BOOT_SHADE, BOOT_LIGHT = "#8a5a3a", "#6e4529", "#b07a52"
HEEL, HEEL_LIGHT = "#ff7a59", "#ffa98f"
ROCKET, ROCKET_FIN, FLAME, FLAME_CORE = "#e4e1ee", "#3f8fd1", "#ff9f1c", "#ffd21f"
TREAD, TREAD_LIGHT, TREAD_WHEEL = "#6b7d3a", "#8fa352", "#3d3350"
WHEEL_RIM, WHEEL_TYRE = "#ffcf4a", "#3d3350"

# Where each foot stands in a view: (x of the front foot, x of the back foot); the back foot is drawn a step
# darker. Side views point the feet to the right.
FOOT_X = {"34front": (102, 160), "profile": (142, 114), "34back": (154, 100)}


def boot(x, second):
    lift = -4 if second else 0
    return group([rect(x - 12, 206, 22, 26, 7, BOOT), path("M%g 230 L%g 230 Q%g 230 %g 238 L%g 242 L%g 242 Z" % (
        x - 14, x + 8, x + 22, x + 22, x + 22, x - 14), BOOT, INK),
        rect(x - 16, 238, 40, 7, 3.5, BOOT_SHADE), path("M%g 214 L%g 214 M%g 222 L%g 222" % (x - 6, x + 4, x - 6, x + 4),
                                                       None, BOOT_LIGHT, 3)],
                 transform="translate(0 %g)" % lift)


def heel(x, second):
    lift = -4 if second else 0
    shoe = "M%g 226 Q%g 222 %g 230 Q%g 240 %g 242 L%g 242 Q%g 232 %g 226 Z" % (
        x - 10, x + 4, x + 14, x + 22, x + 24, x + 2, x - 2, x - 10)
    spike = "M%g 228 L%g 244 L%g 244 L%g 232 Z" % (x - 10, x - 12, x - 7, x - 4)
    return group([path(spike, INK, INK, THIN), path(shoe, HEEL, INK),
                  path("M%g 230 Q%g 228 %g 234" % (x, x + 8, x + 14), None, HEEL_LIGHT, 3),
                  ellipse(x + 6, 226, 7, 4, WHITE, INK, THIN)],
                 transform="translate(0 %g)" % lift)


def rocket(x, second):
    flame = "M%g 232 Q%g %g %g 232 Z" % (x - 8, x, 252 if second else 246, x + 8)
    return [path("M%g 232 Q%g %g %g 232 Z" % (x - 9, x, 254 if second else 248, x + 9), FLAME, INK, THIN),
            path(flame, FLAME_CORE, None),
            path("M%g 222 L%g 234 L%g 226 Z M%g 222 L%g 234 L%g 226 Z" % (x - 10, x - 16, x - 8, x + 10, x + 16, x + 8),
                 ROCKET_FIN, INK, THIN),
            path("M%g 232 L%g 206 Q%g 194 %g 206 L%g 232 Z" % (x - 10, x - 10, x, x + 10, x + 10), ROCKET, INK),
            circle(x, 214, 4, ROCKET_FIN, INK, 2)]


def tank(x, second):
    wheels = [circle(x + dx, 234, 5, TREAD_WHEEL, None) for dx in (-12, 0, 12)]
    marks = [path("M%g 224 L%g 224" % (x + dx, x + dx + 4), None, TREAD_LIGHT, 3)
             for dx in ((-14, -4, 6) if second else (-10, 0, 10))]
    return [rect(x - 22, 222, 44, 22, 11, TREAD), wheels, marks, path("M%g 218 L%g 222 L%g 222 L%g 218 Z" % (
        x - 8, x - 10, x + 10, x + 8), TREAD_LIGHT, INK, THIN)]


def wheel(x, second):
    spokes = "M-12 0 L12 0 M0 -12 L0 12"
    return group([circle(0, 0, 18, WHEEL_TYRE), circle(0, 0, 12, WHEEL_RIM, INK, THIN),
                  path(spokes, None, INK, THIN, transform="rotate(%d)" % (45 if second else 0)),
                  circle(0, 0, 3.5, INK, None)],
                 transform="translate(%g 226)" % x)


FEET = [boot, heel, rocket, tank, wheel]


def foot(t, view, front, second=False):
    fx, bx = FOOT_X[view]
    x = fx if front else bx
    leg = tube("M%g 192 L%g 226" % (x, x), FUR, 18)  # each foot brings its leg, so the pair steps together
    items = [leg, group(flat(FEET[t](x, second)),
                        transform="translate(%g 244) scale(%g) translate(%g -244)" % (x, FOOT_SCALE[t], -x))]
    return flat(items) if front else darker(items)


def shadow():
    return [ellipse(128, 242, 60, 11, "#2b2340", None, opacity="0.22")]
