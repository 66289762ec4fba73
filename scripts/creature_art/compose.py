"""Pictures made of the game's own pictures: a scene's picture placed whole, and a Wumbelin stacked from its
six part pictures the way the game stacks them (feet, body, eyes, the shape behind the nose, nose, hair; the
parts above the feet raised by the feet's lift). Every picture of a creature outside the scenes (the loading
pictures, the movie cards, the splash, the departure's card) is made this way, so a child never sees a trait
no Wumbelin has, and a change to a part shows everywhere once the drawing scripts run again.

Coordinates are SVG user units of the picture being made (x right, y down). Ids inside a placed picture
(its gradients) are made unique, so that two placed pictures never share one.
"""
import itertools
import os
import re

from .feet import LIFT

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))
PIVOT = (128, 244)  # the part pictures' shared 256 x 256 canvas: the ground between the feet
PARTS = ["feet", "body", "eyes", "nose_behind", "nose", "hair"]
HAIR = ["shaggy", "ponytail", "tuft", "flattop", "hat"]
EYES = ["dot", "sleepy", "sunglasses", "glasses", "cyclops"]
NOSE = ["yellow", "pink", "red", "green", "blue"]
FEET = ["wheels", "propeller", "spring", "shoes", "skates"]

_serial = itertools.count()


def inner(path):
    """The drawing inside a picture's <svg> element (resource path under assets/art, no extension), and its
    width and height."""
    with open(os.path.join(ART, path + ".svg"), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text).group(0)
    width = float(re.search(r'width="([0-9.]+)"', head).group(1))
    height = float(re.search(r'height="([0-9.]+)"', head).group(1))
    body = text[text.index(head) + len(head):text.rindex("</svg>")].strip()
    ids = re.findall(r'\bid="([^"]+)"', body)
    if ids:
        tag = "p%d-" % next(_serial)
        for name in ids:
            body = body.replace('id="%s"' % name, 'id="%s%s"' % (tag, name))
            body = body.replace("url(#%s)" % name, "url(#%s%s)" % (tag, name))
    return body, width, height


def place(path, cx, cy, scale=1.0, flip=False):
    """A picture with its centre at (cx, cy), scaled, mirrored when flip."""
    body, w, h = inner(path)
    sx = -scale if flip else scale
    return ('<g transform="translate(%.1f %.1f) scale(%.3f %.3f)">%s</g>'
            % (cx - sx * w / 2, cy - scale * h / 2, sx, scale, body))


def trait(kind, name):
    """A trait's number from its name ("ponytail" is hair 1)."""
    return {"hair": HAIR, "eyes": EYES, "nose": NOSE, "feet": FEET}[kind].index(name)


def creature(hair, eyes, nose, feet, x, ground, scale=1.0, view="34front", flip=False):
    """A Wumbelin standing with the point between its feet at (x, ground), 180 units tall at scale 1; traits
    by name or number; flip faces it the other way (the side views face right)."""
    h, e, n, f = (t if isinstance(t, int) else trait(k, t)
                  for k, t in zip(("hair", "eyes", "nose", "feet"), (hair, eyes, nose, feet)))
    traits = {"feet": f, "body": 0, "eyes": e, "nose_behind": n, "nose": n, "hair": h}
    sx = -scale if flip else scale
    out = []
    if f == trait("feet", "propeller"):  # its shadow, a picture of its own, under everything
        body, _, _ = inner("Wumbelin/feet/1_shadow")
        out.append('<g transform="translate(%.1f %.1f) scale(%.3f %.3f)">%s</g>'
                   % (x - sx * PIVOT[0], ground - scale * PIVOT[1], sx, scale, body))
    for part in PARTS:
        if view == "34back" and part in ("eyes", "nose_behind", "nose"):
            continue  # the back view shows no face
        body, _, _ = inner("Wumbelin/%s/%d_%s" % (part, traits[part], view))
        lift = 0 if part == "feet" else LIFT[f]
        out.append('<g transform="translate(%.1f %.1f) scale(%.3f %.3f)">%s</g>'
                   % (x - sx * PIVOT[0], ground - scale * (PIVOT[1] + lift), sx, scale, body))
    return "<g>" + "".join(out) + "</g>"
