"""The machine's moving parts and the shards, as pictures: the big crystal, the lever, the beams, a cart, the
gems round the platforms, the drop targets' glows, the shards' crystal faces, and the five layers of a mirror
picture, made from the creature's own part pictures (assets/art/Wumbelin/) so that a picture shows exactly the
traits a Wumbelin has."""
import pathlib
import re

from .svg import (CRYSTAL, CRYSTAL_DEEP, CRYSTAL_LIGHT, DARKWOOD, GOLD, GOLD_DARK, INK, LINE, RED, STONE, STONE2,
                  STONE3, THIN, VIOLET, VIOLET_LIGHT, WHITE, WOOD, ACCENT, Picture, gem)
from . import measures as M

# How far each kind of feet lifts the parts above it (assets/art/Wumbelin/README.md); a mirror picture raises
# every part by the most and sets each kind of feet under it, so any feet suit any body.
LIFT = [0, 30, 26, 10, 16]
TOP_LIFT = max(LIFT)


def big_crystal():
    w, h = M.CRYSTAL_SIZE
    pic = Picture(w + 20, h + 20, "The machine's big crystal; its two pictures stand inside it.")
    hw, hh = w / 2, h / 2
    outline = [(-hw * 0.6, hh), (hw * 0.6, hh), (hw, hh * 0.35), (hw * 0.7, -hh), (-hw * 0.7, -hh), (-hw, hh * 0.35)]
    pic.poly(outline, CRYSTAL, None, 0, 0.92)
    pic.poly([(-hw * 0.6, hh), (hw * 0.6, hh), (hw * 0.45, hh * 0.72), (-hw * 0.45, hh * 0.72)], CRYSTAL_LIGHT, None, 0)
    pic.poly([(hw, hh * 0.35), (hw * 0.7, -hh), (hw * 0.5, -hh * 0.7), (hw * 0.78, hh * 0.3)], CRYSTAL_DEEP, None, 0)
    pic.poly([(-hw, hh * 0.35), (-hw * 0.7, -hh), (-hw * 0.5, -hh * 0.7), (-hw * 0.78, hh * 0.3)], CRYSTAL_DEEP,
             None, 0)
    pic.rect(-hw * 0.8, hh * 0.62, hw * 0.8, -hh * 0.8, 26, "#f3fbff", INK, THIN)
    pic.line([(0, hh * 0.55), (0, -hh * 0.75)], STONE2, THIN)
    pic.poly(outline, None, INK, LINE)
    return pic


def twinkle(size, note):
    pic = Picture(size, size, note)
    r = size / 2 - 2
    pic.poly([(0, r), (r * 0.22, r * 0.22), (r, 0), (r * 0.22, -r * 0.22), (0, -r), (-r * 0.22, -r * 0.22), (-r, 0),
              (-r * 0.22, r * 0.22)], WHITE, None, 0)
    pic.circle(0, 0, r * 0.22, "#fff7b0", None, 0)
    return pic


def lever_handle():
    pic = Picture(90, 280, "The lever's handle, drawn up from its pivot at the picture's centre so that it turns about it.")
    pic.rect(-10, 105, 10, 0, 6, STONE2, INK, THIN)
    pic.circle(0, 110, 28, RED, INK, LINE)
    pic.circle(-9, 119, 9, "#ff8a7a", None, 0)
    pic.circle(0, 0, 20, STONE3, INK, LINE)
    return pic


def lever_glow():
    pic = Picture(260, 300, "The lever's glow while it asks to be moved.")
    pic.circle(0, 60, 110, GOLD, None, 0, 0.4)
    pic.circle(0, 60, 70, "#fff3b8", None, 0, 0.5)
    return pic


def beam(length, thickness, note, color=CRYSTAL_LIGHT):
    pic = Picture(length, thickness, note)
    pic.rect(-length / 2, thickness / 2, length / 2, -thickness / 2, thickness / 2, color, None, 0, 0.55)
    pic.rect(-length / 2, thickness / 5, length / 2, -thickness / 5, thickness / 5, WHITE, None, 0, 0.8)
    return pic


def glow(w, h, note, color=CRYSTAL_LIGHT):
    pic = Picture(w, h, note)
    pic.ellipse(0, 0, w / 2 - 2, h / 2 - 2, color, None, 0, 0.35)
    pic.ellipse(0, 0, w / 3, h / 3, WHITE, None, 0, 0.45)
    return pic


def cart():
    pic = Picture(120, 80, "A cart: a flat bed on two wheels; a creature stands on top of the bed.")
    pic.rect(-52, 26, 52, 4, 8, WOOD, INK, LINE)
    pic.rect(-46, 4, 46, -6, 4, DARKWOOD, INK, THIN)
    for x in (-30, 30):
        pic.circle(x, -18, 16, STONE3, INK, LINE)
        pic.circle(x, -18, 5, GOLD, None, 0)
    return pic


def socket_gem(hole):
    pic = Picture(70, 56, "A gem set in the platform's rim" + (", in a socket." if hole else "."))
    if hole:
        pic.ellipse(0, -8, 30, 14, STONE3, INK, THIN)
    gem(pic, 0, 4, 40, 30, VIOLET if hole else CRYSTAL, VIOLET_LIGHT if hole else CRYSTAL_LIGHT,
        "#8d73d6" if hole else CRYSTAL_DEEP, THIN)
    return pic


def target_ring(w, h, note):
    pic = Picture(w, h, note)
    pic.ellipse(0, 0, w / 2 - 6, h / 2 - 6, GOLD, None, 0, 0.25)
    pic.ellipse(0, 0, w / 2 - 6, h / 2 - 6, None, GOLD_DARK, LINE)
    return pic


def target_box(w, h, note):
    pic = Picture(w, h, note)
    pic.rect(-w / 2 + 5, h / 2 - 5, w / 2 - 5, -h / 2 + 5, 18, GOLD, None, 0, 0.22)
    pic.rect(-w / 2 + 5, h / 2 - 5, w / 2 - 5, -h / 2 + 5, 18, None, GOLD_DARK, LINE)
    return pic


def shard_flat_back(w, h, note):
    pic = Picture(w, h, note)
    hw, hh = w / 2 - 4, h / 2 - 4
    outline = [(-hw * 0.55, hh), (hw * 0.55, hh), (hw, hh * 0.3), (hw * 0.8, -hh), (-hw * 0.8, -hh), (-hw, hh * 0.3)]
    pic.poly(outline, "#dff3ff", INK, LINE)
    pic.poly([(-hw * 0.55, hh), (hw * 0.55, hh), (hw * 0.42, hh * 0.8), (-hw * 0.42, hh * 0.8)], CRYSTAL, None, 0)
    return pic


def shard_flat_front(w, h, note):
    pic = Picture(w, h, note)
    hw, hh = w / 2 - 4, h / 2 - 4
    pic.poly([(hw, hh * 0.3), (hw * 0.8, -hh), (hw * 0.62, -hh * 0.6), (hw * 0.82, hh * 0.2)], WHITE, None, 0, 0.6)
    pic.line([(-hw * 0.7, hh * 0.5), (-hw * 0.45, hh * 0.7)], WHITE, THIN, 0.9)
    return pic


def shard_standing_back(w, h, note):
    pic = Picture(w, h, note)
    hw, hh = w / 2 - 4, h / 2 - 4
    pic.ellipse(0, -hh + 10, hw * 0.9, 10, STONE3, None, 0, 0.6)
    outline = [(-hw * 0.5, hh), (hw * 0.6, hh * 0.94), (hw, hh * 0.45), (hw * 0.85, -hh + 10), (-hw * 0.75, -hh + 14),
               (-hw, hh * 0.4)]
    pic.poly(outline, "#dff3ff", INK, LINE)
    pic.poly([(hw * 0.6, hh * 0.94), (hw, hh * 0.45), (hw * 0.78, hh * 0.4)], CRYSTAL_DEEP, None, 0)
    pic.poly([(-hw * 0.5, hh), (hw * 0.6, hh * 0.94), (hw * 0.45, hh * 0.78), (-hw * 0.38, hh * 0.84)], CRYSTAL, None, 0)
    return pic


# ---- The mirror picture's layers ----

PART_ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "Wumbelin"


def inner_svg(path):
    text = path.read_text()
    body = re.sub(r"<\?xml[^>]*>", "", text)
    body = re.sub(r"<svg[^>]*>", "", body, count=1)
    return body.replace("</svg>", "").strip()


def layer(parts, lift, note):
    inner = "\n".join(inner_svg(PART_ROOT / p) for p in parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'<!-- {note} -->\n<g transform="translate(0 {-lift})">\n{inner}\n</g>\n</svg>\n')


def image_layers():
    out = [("Image/Body", layer(["body/0_front.svg"], TOP_LIFT, "A mirror picture's body."))]
    for t in range(5):
        out.append((f"Image/Hair{t}", layer([f"hair/{t}_front.svg"], TOP_LIFT, f"Mirror picture: hair {t}.")))
        out.append((f"Image/Eyes{t}", layer([f"eyes/{t}_front.svg"], TOP_LIFT, f"Mirror picture: eyes {t}.")))
        out.append((f"Image/Nose{t}", layer([f"nose_behind/{t}_front.svg", f"nose/{t}_front.svg"], TOP_LIFT,
                                            f"Mirror picture: nose {t} with its outline.")))
        out.append((f"Image/Feet{t}", layer([f"feet/{t}_front.svg"], TOP_LIFT - LIFT[t],
                                            f"Mirror picture: feet {t}, set under a body raised by {TOP_LIFT}.")))
    return out


def all_pictures():
    s, l = M.SMALL_SHARD, M.LARGE_SHARD
    pics = [("BigCrystal", big_crystal()), ("Twinkle", twinkle(48, "A twinkle of light on a crystal.")),
            ("LeverHandle", lever_handle()), ("LeverGlow", lever_glow()),
            ("PlatformBeam", beam(560, 40, "The light that carries a picture from its platform into the crystal.")),
            ("FaceBeam", beam(420, 46, "The light that carries a creature's face up to its platform.", "#fff3b8")),
            ("OverGlow", glow(420, 380, "The crystal's flash when both pictures meet in it.")),
            ("BackGlow", glow(1400, 520, "The broad glow behind the machine during a run.", VIOLET_LIGHT)),
            ("Cart", cart()), ("SocketGem", socket_gem(False)), ("HoleGem", socket_gem(True)),
            ("TargetRing", target_ring(*M.PLATFORM_TARGET, "Where a Wumbelin or a picture may be put down.")),
            ("TargetPlace", target_box(*M.PLACE_TARGET, "A place on a stack where a filter may be put down.")),
            ("TargetRow", target_box(*M.ROW_TARGET, "A row of the waiting line a Wumbelin may be moved to.")),
            ("SmallFlatBack", shard_flat_back(*s["flat"], "A picture shard lying on the wall.")),
            ("SmallFlatFront", shard_flat_front(*s["flat"], "The light on a picture shard lying on the wall.")),
            ("SmallStandingBack", shard_standing_back(*s["standing"], "A picture shard standing on a platform.")),
            ("LargeFlatBack", shard_flat_back(*l["flat"], "A filter lying on the wall.")),
            ("LargeFlatFront", shard_flat_front(*l["flat"], "The light on a filter lying on the wall.")),
            ("LargeStandingBack", shard_standing_back(*l["standing"], "A filter standing on a stack."))]
    return [(name, pic.text()) for name, pic in pics] + image_layers()
