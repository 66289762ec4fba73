"""The body (head and body in one), the eyes and the noses, per view."""
from .svgkit import *  # noqa: F401,F403

# ---------------------------------------------------------------------------------------------- body

BODY_C, BODY_R = (128, 154), 70
CHEEK = "#f7c9b4"


def plain_body():
    """The round cream body without a face."""
    cx, cy = BODY_C
    # One shade low on the right, one highlight high on the left: the light comes from the upper left in every
    # view, so the turning creature keeps its light.
    return [circle(cx, cy, BODY_R, CREAM, None),
            path("M196 160 A68 68 0 0 1 80 203 A74 74 0 0 0 196 160 Z", CREAM_SHADE, None),
            ellipse(96, 110, 15, 9, CREAM_LIGHT, None, transform="rotate(-35 96 110)"),
            circle(cx, cy, BODY_R, None)]


def body(view):
    items = plain_body()
    if view == "front":
        items += [ellipse(86, 170, 10, 6, CHEEK, None), ellipse(170, 170, 10, 6, CHEEK, None),
                  path("M114 186 Q128 203 142 186 Q128 192 114 186 Z", INK, INK, THIN)]
    elif view == "34front":
        items += [ellipse(118, 170, 9, 6, CHEEK, None),
                  path("M142 186 Q156 202 168 185 Q156 191 142 186 Z", INK, INK, THIN)]
    elif view == "profile":
        items += [ellipse(160, 172, 9, 6, CHEEK, None),
                  path("M176 188 Q184 196 191 186 Q184 191 176 188 Z", INK, INK, THIN)]
    return items


# ---------------------------------------------------------------------------------------------- eyes

# Where the eyes sit in each view: (x, horizontal squeeze) per eye, all at EYE_Y; the one big eye sits a little
# higher so that it clears the nose.
EYE_Y, ONE_EYE_Y = 124, 121
EYE_AT = {"front": [(108, 1.0), (148, 1.0)], "34front": [(136, 1.0), (172, 0.75)], "profile": [(176, 0.85)]}
ONE_EYE_AT = {"front": (128, 1.0), "34front": (154, 0.86), "profile": (178, 0.72)}


def placed(items, x, sx, y=EYE_Y):
    return group(items, transform="translate(%g %g) scale(%g 1)" % (x, y, sx))


def dot_eye(closed):
    if closed:
        return [path("M-9 -1 Q0 6 9 -1", None, INK, LINE)]
    return [circle(0, 0, 9, INK, None), circle(-3, -3.5, 3, WHITE, None)]


def sleepy_eye(closed):
    """A round eye with a heavy lid pulled down over its top half, the pupil peeping out below."""
    if closed:
        return [circle(0, 0, 14, CREAM_SHADE, None), path("M-14 3 Q0 14 14 3", None, INK, 5),
                circle(0, 0, 14, None, INK, THIN)]
    lid = "M-14 1 A14 14 0 0 1 14 1 Z"
    return [circle(0, 0, 14, WHITE, None), circle(0, 7, 7, INK, None), circle(-2.5, 5, 2, WHITE, None),
            path(lid, CREAM_SHADE, None), path("M-13 -6 Q-4 -11 5 -11", None, CREAM_LIGHT, 3),
            path("M-14 1 L14 1", None, INK, 5), circle(0, 0, 14, None, INK, THIN + 1)]


def glass_eye(closed):
    """A clear round rim: a pale lens, a glint, and the eye behind it."""
    if closed:
        return [circle(0, 0, 16, GLASS, None), path("M-8 1 Q0 7 8 1", None, INK, 4), circle(0, 0, 16, None)]
    return [circle(0, 0, 16, GLASS, None), path("M-11 -6 Q-7 -12 0 -13", None, WHITE, 3.5),
            circle(0, 2, 6, INK, None), circle(-2, 0, 1.8, WHITE, None), circle(0, 0, 16, None)]


SUN_LENS = "M-18 -10 Q-18 -13 -14 -13 L14 -13 Q18 -13 18 -10 L16 4 Q14 13 0 13 Q-14 13 -16 4 Z"


def sun_lens():
    return [path(SUN_LENS, "#3a3154", None), path("M-12 -7 L-4 -7 L-11 4 Z", "#8a85a0", "#8a85a0", 2),
            path(SUN_LENS, None)]


def big_eye(closed):
    if closed:
        return [circle(0, 0, 19, CREAM_SHADE, None), path("M-19 0 Q0 15 19 0", None, INK, LINE),
                path("M-11 9 L-14 15 M0 12 L0 19 M11 9 L14 15", None, INK, THIN), circle(0, 0, 19, None)]
    return [circle(0, 0, 19, WHITE, None), circle(2, 3, 10, INK, None), circle(-2, -1, 3.5, WHITE, None),
            circle(0, 0, 19, None)]


def eyes(trait, view, closed=False):
    if trait == 4:  # cyclops: one big eye in the middle
        x, sx = ONE_EYE_AT[view]
        return [placed(big_eye(closed), x, sx, ONE_EYE_Y)]
    at = EYE_AT[view]
    if trait == 0:
        return [placed(dot_eye(closed), x, sx) for x, sx in at]
    if trait == 1:
        return [placed(sleepy_eye(closed), x, sx) for x, sx in at]
    if trait == 3:  # glasses: temple arms and bridge first, the rims over them
        return glasses_frame(view, 16) + [placed(glass_eye(closed), x, sx) for x, sx in at]
    # sunglasses: the lenses stay dark when the eyes close, only twitching up a little
    y = EYE_Y - (1.5 if closed else 0)
    return glasses_frame(view, 18) + [placed(sun_lens(), x, sx, y) for x, sx in at]


def glasses_frame(view, rim):
    """The bridge between the rims and the arms running back to the ears."""
    (x0, s0) = EYE_AT[view][0]
    y = EYE_Y - 4
    if view == "front":
        (x1, _) = EYE_AT[view][1]
        return [path("M%g %g Q128 %g %g %g" % (x0 + rim - 2, y, y - 5, x1 - rim + 2, y), None, INK, LINE),
                path("M%g %g L70 %g" % (x0 - rim, y, y - 6), None, INK, LINE),
                path("M%g %g L186 %g" % (x1 + rim, y, y - 6), None, INK, LINE)]
    if view == "34front":
        (x1, s1) = EYE_AT[view][1]
        return [path("M%g %g Q%g %g %g %g" % (x0 + rim - 2, y, (x0 + x1) / 2, y - 5, x1 - rim * s1 + 2, y),
                     None, INK, LINE),
                path("M%g %g L86 %g" % (x0 - rim, y, y - 8), None, INK, LINE)]
    return [path("M%g %g L116 %g" % (x0 - rim * s0 + 2, y, y - 6), None, INK, LINE)]


# ---------------------------------------------------------------------------------------------- noses

# Each nose is drawn round (0, 0) at about 30 across; the views place and squeeze it.
NOSE_AT = {"front": (128, 159, 1.0), "34front": (157, 159, 0.9), "profile": (195, 159, 0.82)}
# The dark shape behind shows below the nose and, turned, on the side towards the face.
BEHIND_SHIFT = {"front": (0, 2.5), "34front": (-3.5, 2.5), "profile": (-6, 2.5)}

NOSE_COLOURS = ["#ffd21f", "#ff9ccf", "#e0302a", "#3fbf4f", "#2f7fff"]
HEART = "M0 14 C-9 9 -17 2 -17 -5 C-17 -12 -11 -15 -7 -15 C-3 -15 -1 -12 0 -9 C1 -12 3 -15 7 -15 C11 -15 17 -12 17 -5 C17 2 9 9 0 14 Z"
TRIANGLE = "M-4 -13 Q0 -19 4 -13 L16 8 Q19 14 12 14 L-12 14 Q-19 14 -16 8 Z"


def nose_outline(trait, **kw):
    """The nose's silhouette; the nose fills it, the shape behind repeats it in ink, wider."""
    if trait in (0, 2):
        return circle(0, 0, 15, **kw)
    if trait == 1:
        return path(HEART, **kw)
    if trait == 3:
        return path(TRIANGLE, **kw)
    return rect(-14, -14, 28, 28, 8, **kw)


def nose(trait, view):
    x, y, sx = NOSE_AT[view]
    items = [nose_outline(trait, fill=NOSE_COLOURS[trait], stroke=None)]
    if trait == 2:  # the red one alone carries a big shine, so it never reads as the yellow one
        items.append(ellipse(-5, -6, 5.5, 4, WHITE, None, transform="rotate(-30 -5 -6)"))
        items.append(circle(6, 6, 2, WHITE, None))
    return [group(items, transform="translate(%g %g) scale(%g 1)" % (x, y, sx))]


def nose_behind(trait, view):
    x, y, sx = NOSE_AT[view]
    dx, dy = BEHIND_SHIFT[view]
    return [group([nose_outline(trait, fill=INK, stroke=INK, width=2 * LINE)],
                  transform="translate(%g %g) scale(%g 1)" % (x + dx, y + dy, sx))]


