"""The five hair traits in the four views: shaggy, ponytail, tuft, flattop, hat.

Each trait keeps one colour in every view as well as its own outline, so a child can tell them apart by shape
alone and by colour alone. The ponytail always swings out on the viewer's left, behind the head as it turns.
"""
from .svgkit import INK, LINE, THIN, circle, ellipse, group, path, tube

SANDY, SANDY_SHADE, SANDY_LIGHT = "#c8945a", "#a8733f", "#e2b47c"
GINGER, GINGER_SHADE, GINGER_LIGHT = "#ef8a3c", "#cc6a24", "#ffb071"
TIE = "#3f8fd1"
VIOLET, VIOLET_LIGHT = "#7a5cb0", "#a58bd6"
CHARCOAL, CHARCOAL_LIGHT = "#3d3350", "#6a5e86"
HAT, HAT_LIGHT, BAND = "#8a5a3a", "#b07a52", "#ff7a59"


def zigzag(points):
    return " ".join("L%g %g" % p for p in points)


# ---------------------------------------------------------------------------------------------- shaggy

def shaggy(view):
    if view == "front":
        dome = "M60 134 C46 96 68 58 128 58 C188 58 210 96 196 134"
        edge = [(186, 114), (180, 130), (170, 104), (160, 114), (149, 99), (139, 111), (128, 98), (117, 111),
                (107, 99), (96, 114), (86, 104), (76, 130), (70, 114)]
        strands = ["M96 72 Q86 84 86 102", "M128 66 Q126 82 128 96", "M160 72 Q170 84 170 102"]
        light = "M80 90 Q90 72 110 66"
    elif view == "34front":
        dome = "M56 150 C40 100 68 58 132 58 C190 58 212 100 198 128"
        edge = [(190, 112), (184, 124), (176, 102), (166, 110), (156, 98), (146, 110), (136, 99), (126, 114),
                (116, 102), (106, 118), (96, 108), (86, 130), (78, 118), (70, 146), (64, 128)]
        strands = ["M92 76 Q80 96 84 120", "M132 66 Q130 84 136 98", "M168 72 Q176 84 176 100"]
        light = "M76 96 Q86 74 108 66"
    elif view == "profile":
        dome = "M54 156 C36 100 70 56 136 58 C184 60 206 88 200 116"
        edge = [(192, 104), (186, 116), (178, 100), (168, 110), (160, 96), (150, 108), (138, 104), (130, 120),
                (118, 112), (110, 134), (98, 122), (90, 146), (80, 132), (72, 156), (62, 140)]
        strands = ["M84 80 Q68 108 80 128", "M118 66 Q108 86 116 110", "M160 66 Q168 82 170 98"]
        light = "M72 100 Q80 76 104 64"
    else:  # 34back: the mop covers the back of the head and hangs low all round
        dome = "M60 142 C44 96 68 58 126 58 C186 58 212 96 198 140"
        edge = [(190, 124), (184, 144), (174, 126), (164, 140), (152, 124), (142, 142), (130, 126), (118, 142),
                (106, 126), (96, 142), (84, 126), (74, 148), (66, 128)]
        strands = ["M92 72 Q78 96 84 124", "M126 66 Q120 96 130 124", "M162 72 Q176 96 174 124"]
        light = "M78 98 Q86 74 108 66"
    outline = dome + " " + zigzag(edge) + " Z"
    return [path(outline, SANDY, None),
            path(light, None, SANDY_LIGHT, 7),
            [path(s, None, SANDY_SHADE, 5) for s in strands],
            path(outline, None)]


# ---------------------------------------------------------------------------------------------- ponytail

# Per view: the cap, the tie (x, y), the tail, a strand line in the tail and the cap's shine. From behind the
# tail hangs down over the cap; in the other views it swings out behind the head.
PONYTAIL = {
    "front": ("M74 116 C66 74 94 60 128 60 C164 60 190 76 182 114 Q176 92 150 90 Q118 90 100 100 Q84 108 74 116 Z",
              (80, 80),
              "M84 74 C60 58 26 80 32 124 C34 140 42 152 50 160 C48 138 54 118 66 104 C72 96 80 92 88 90 Z",
              "M78 84 C58 84 46 104 46 128", "M96 76 Q112 66 134 66"),
    "34front": ("M70 124 C60 78 90 60 132 60 C170 60 196 80 188 118 Q184 96 164 92 Q134 90 116 100 Q98 110 90 124 "
                "Q80 122 70 124 Z",
                (74, 84),
                "M76 76 C52 62 20 86 26 128 C28 144 36 156 44 164 C42 142 48 122 60 108 C66 100 74 96 82 94 Z",
                "M72 88 C52 88 40 108 40 132", "M100 74 Q116 66 138 66"),
    "profile": ("M62 132 C52 84 84 58 134 58 C172 58 196 80 194 108 Q172 96 150 98 Q136 100 134 116 Q120 112 104 118 "
                "Q86 126 76 140 Q66 136 62 132 Z",
                (64, 92),
                "M66 84 C42 72 12 96 20 138 C22 154 30 166 38 174 C36 150 42 130 54 116 C60 108 66 104 74 102 Z",
                "M62 96 C42 98 32 118 32 142", "M94 72 Q112 64 136 64"),
    "34back": ("M62 136 C50 84 86 58 128 58 C172 58 208 84 194 136 Q166 144 128 142 Q92 142 62 136 Z",
               (106, 84),
               "M106 80 C86 72 62 90 64 126 C66 144 72 156 80 166 C80 142 86 124 96 110 C100 102 106 98 114 94 Z",
               "M100 90 C84 96 76 116 76 140", "M132 68 Q156 66 174 80"),
}


def ponytail(view):
    cap, tie, tail, line, light = PONYTAIL[view]
    cap_items = [path(cap, GINGER, None), path(light, None, GINGER_LIGHT, 7), path(cap, None)]
    tail_items = [path(tail, GINGER, None), path(line, None, GINGER_SHADE, 5), path(tail, None)]
    layers = cap_items + tail_items if view == "34back" else tail_items + cap_items
    return layers + [circle(tie[0], tie[1], 10, TIE)]


# ---------------------------------------------------------------------------------------------- tuft

CURL = "M0 0 C-8 -22 0 -40 20 -38 C36 -36 38 -16 26 -12 C16 -9 10 -18 16 -24"


def tuft(view):
    root = {"front": (124, 89, 1), "34front": (136, 89, 1), "profile": (134, 88, 1), "34back": (132, 89, -1)}
    x, y, flip = root[view]
    base = path("M-12 8 Q0 -10 12 8 Z", VIOLET)
    curl = tube(CURL, VIOLET, 13)
    shine = path("M2 -26 Q6 -34 16 -34", None, VIOLET_LIGHT, 4)
    return [group([base, curl, shine], transform="translate(%g %g) scale(%g 0.9)" % (x, y, 0.9 * flip))]


# ---------------------------------------------------------------------------------------------- flattop

def flattop(view):
    if view == "front":
        block = "M78 112 L78 64 Q78 56 88 56 L168 56 Q178 56 178 64 L178 112 Q174 98 162 96 L94 96 Q82 98 78 112 Z"
        top, bristles = (84, 172, 62), range(92, 172, 12)
    elif view == "34front":
        block = ("M70 128 L70 64 Q70 56 80 56 L172 56 Q184 56 184 64 L184 104 Q182 98 172 97 L110 97 Q96 98 92 110 "
                 "L90 124 Q80 132 70 128 Z")
        top, bristles = (80, 176, 62), range(88, 176, 12)
    elif view == "profile":
        block = ("M66 134 L64 64 Q64 56 74 56 L178 56 Q188 56 188 64 L188 98 Q188 106 178 106 L152 106 "
                 "Q132 108 118 118 Q96 132 74 138 Q68 140 66 134 Z")
        top, bristles = (70, 180, 62), range(78, 180, 12)
    else:
        block = "M72 132 L72 64 Q72 56 82 56 L172 56 Q182 56 182 64 L184 132 Q128 146 72 132 Z"
        top, bristles = (78, 176, 62), range(86, 176, 12)
    x0, x1, y = top
    return [path(block, CHARCOAL, None),
            path("M%g %g L%g %g" % (x0, y + 2, x1, y + 2), None, CHARCOAL_LIGHT, 8),
            [path("M%g %g L%g %g" % (bx, y - 2, bx, y + 8), None, INK, THIN) for bx in bristles],
            path(block, None)]


# ---------------------------------------------------------------------------------------------- hat

def hat(view):
    if view == "front":
        cx, brim = 128, (128, 88, 60, 12, 0)
    elif view == "34front":
        cx, brim = 136, (134, 88, 60, 13, -6)
    elif view == "profile":
        cx, brim = 124, (130, 87, 70, 9, -4)
    else:
        cx, brim = 120, (122, 88, 60, 13, 6)
    bx, by, rx, ry, tilt = brim
    crown = "M-32 0 C-34 -34 -18 -46 0 -46 C18 -46 34 -34 32 0 Q0 8 -32 0 Z"
    band = "M-33 -12 Q0 -4 33 -12 L32 0 Q0 8 -32 0 Z"
    shine = "M-20 -22 Q-18 -36 -6 -40"
    return [ellipse(bx, by, rx, ry, HAT, transform="rotate(%g %g %g)" % (tilt, bx, by)),
            ellipse(bx, by - 2, rx - 12, ry - 5, HAT_LIGHT, None, transform="rotate(%g %g %g)" % (tilt, bx, by)),
            group([path(crown, HAT, None), path(band, BAND, None), path(shine, None, HAT_LIGHT, 6),
                   path(crown, None), path("M-33 -12 Q0 -4 33 -12", None, INK, THIN)],
                  transform="translate(%g %g) scale(1.12 0.96)" % (cx, by + 2))]


def hair(trait, view):
    return [shaggy, ponytail, tuft, flattop, hat][trait](view)
