"""The attribute picker's pictures (assets/art/PartMap/<Attribute><trait>.svg, 120 x 120): one trait, drawn as
on the creature, on a plain body without a face, framed so the trait fills the button."""
from . import face, feet, hair
from .svgkit import group

SIZE = 120
# The part of the 256-unit creature canvas each picture shows: x, y, width, height.
FRAMES = {"Hair": (18, 36, 220, 190), "Eyes": (54, 80, 148, 148), "Nose": (54, 80, 148, 148),
          "Feet": (30, 48, 196, 200)}
# Eyes and nose are small on the body: the pictures show them larger, round their anchors (the glasses' arms
# still end at the body's edge).
ZOOM = {"Eyes": 1.12, "Nose": 1.3}


def framed(items, frame):
    x0, y0, w, h = frame
    s = SIZE / max(w, h)
    tx = (SIZE - w * s) / 2 - x0 * s
    ty = (SIZE - h * s) / 2 - y0 * s
    return [group(items, transform="translate(%.2f %.2f) scale(%.4f)" % (tx, ty, s))]


def lifted(items, units):
    return group(items, transform="translate(0 %d)" % -units) if units else group(items)


def zoomed(items, attribute, x, y):
    z = ZOOM[attribute]
    return group(items, transform="translate(%g %g) scale(%g) translate(%g %g)" % (x, y, z, -x, -y))


def pictures():
    out = []
    for t in range(5):
        body = face.plain_body()
        out.append(("Hair%d" % t, framed([body, hair.hair(t, "front")], FRAMES["Hair"])))
        out.append(("Eyes%d" % t, framed([body, zoomed(face.eyes(t, "front"), "Eyes", 128, face.EYE_Y)],
                                         FRAMES["Eyes"])))
        out.append(("Nose%d" % t, framed(
            [body, zoomed([face.nose_behind(t, "front"), face.nose(t, "front")], "Nose", 128, face.NOSE_AT["front"][1])],
            FRAMES["Nose"])))
        shadow = feet.ground_shadow() if t == 1 else []
        out.append(("Feet%d" % t, framed([shadow, feet.feet(t, "front"), lifted(body, feet.LIFT[t])],
                                         FRAMES["Feet"])))
    return out
