"""The catapult (a low cart with three seesaw seats: a creature stands on the low end, a boulder dropped in
the bucket on the high end flings it up), its nine launch ranges, the three boulders and the boulder's
fifteen flights from a hatch to a bucket."""
import math

from . import measures as m
from .svg import Picture, INK, LINE, THIN, WHITE, WOOD, DARKWOOD, METAL, METAL_DARK, STONE, STONE2, GRASS2, shade

SEAT_LOCAL = [x - m.CATAPULT_X for x in m.SEATS]       # seat 0 at the front (right)
LEVER_HALF = (m.BUCKET[0] / 2, m.BUCKET[1] / 2)         # from the lever's pivot to its bucket end
TIP = -32                                               # the lever's turn when a boulder lands
DECK_LEFT, DECK_RIGHT = -200, 215


def deck():
    p = Picture(DECK_RIGHT - DECK_LEFT + 40, 130, "Dezuvur Azer: the catapult's cart")
    p.rect(DECK_LEFT, -34, DECK_RIGHT, 2, 10, WOOD, INK, LINE)
    p.rect(DECK_LEFT + 8, -28, DECK_RIGHT - 8, -20, 3, shade(WOOD, 0.2), None, 0)
    for x in (DECK_LEFT + 40, 0, DECK_RIGHT - 40):
        p.circle(x, -44, 18, DARKWOOD, INK, LINE)
        p.circle(x, -44, 6, METAL, INK, THIN)
    return p


def post():
    p = Picture(60, 80, "Dezuvur Azer: a seat's post")
    p.rect(-8, -36, 8, 28, 5, DARKWOOD, INK, LINE)
    p.circle(0, 28, 10, METAL, INK, THIN)
    return p


def lever():
    """Drawn round its pivot: the seat plate at the low end, the bucket at the high end."""
    hx, hy = LEVER_HALF
    p = Picture(230, 230, "Dezuvur Azer: a seat's seesaw: plate, bar and bucket")
    p.line([(-hx - 20, -hy), (hx, hy)], INK, 20)
    p.line([(-hx - 20, -hy), (hx, hy)], WOOD, 10)
    p.rect(-hx - 46, -hy - 8, -hx + 40, -hy + 6, 6, "#d9a566", INK, LINE)  # the plate under the feet
    p.path(["M", (hx - 30, hy + 6), "Q", (hx, hy - 28), (hx + 30, hy + 6), "L", (hx + 22, hy + 14),
            "Q", (hx, hy - 12), (hx - 22, hy + 14), "Z"], METAL, INK, LINE)  # the bucket
    return p


def boulder(kind):
    p = Picture(90, 90, f"Dezuvur Azer: boulder {kind + 1}")
    if kind == 0:
        p.circle(0, 0, 30, STONE, INK, LINE)
        p.circle(-10, 10, 8, WHITE, None, 0, opacity=0.6)
        p.line([(4, -14), (14, -4)], STONE2, THIN)
    elif kind == 1:
        pts = [(30 * (1 + 0.12 * math.cos(3 * a)) * math.cos(a), 28 * (1 + 0.12 * math.cos(3 * a)) * math.sin(a))
               for a in [i * math.pi / 8 for i in range(16)]]
        p.poly(pts, "#b07a4e", INK, LINE)
        p.circle(-8, 8, 6, "#d9a566", None, 0)
    else:
        p.circle(0, 0, 29, "#9aa08a", INK, LINE)
        for x, y, r in [(-12, 14, 10), (10, 16, 8), (0, 22, 7)]:
            p.circle(x, y, r, GRASS2, INK, THIN)
    return p


def all_pictures():
    return [("CatapultDeck", deck()), ("CatapultPost", post()), ("Lever", lever())] + \
           [(f"Boulder{k + 1}", boulder(k)) for k in range(3)]


def bucket_end(seat, turn):
    """Where a seat's bucket is (clip-local) with the lever turned by `turn` degrees."""
    hx, hy = LEVER_HALF
    a = math.radians(turn)
    px, py = SEAT_LOCAL[seat] + hx, hy
    return px + hx * math.cos(a) - hy * math.sin(a), py + hx * math.sin(a) + hy * math.cos(a)


def catapult_clip():
    """Origin at the middle seat on the deck. "catapult<K>_boulder<B>": boulder B lands in the bucket of
    catapult K (catapult 3 is seat 0 at the front, catapult 1 seat 2 at the back), the seesaw tips and
    flings, the boulder rolls off the front and the seesaw comes back; frame 1 at rest."""
    n = 30
    labels, frame = {"rest": 1}, 2
    levers = {k: [{"frame": 1, "x": SEAT_LOCAL[k] + LEVER_HALF[0], "y": LEVER_HALF[1], "rotation": 0}]
              for k in range(3)}
    rocks = []
    for cat in (1, 2, 3):
        seat = 3 - cat
        for b in range(3):
            label = f"catapult{cat}_boulder{b + 1}"
            labels[label], labels[label + "_end"] = frame, frame + n - 1
            levers[seat] += [{"frame": frame, "rotation": 0, "tween": True},
                             {"frame": frame + 3, "rotation": TIP, "tween": False},
                             {"frame": frame + 9, "rotation": TIP, "tween": True},
                             {"frame": frame + 22, "rotation": 0}]
            keys = [{"frame": 1, "empty": True}]
            x0, y0 = bucket_end(seat, 0)
            x1, y1 = bucket_end(seat, TIP)
            keys += [{"frame": frame, "x": round(x0, 1), "y": round(y0 + 20, 1), "rotation": 0, "alpha": 1,
                      "tween": True},
                     {"frame": frame + 3, "x": round(x1, 1), "y": round(y1 + 20, 1), "rotation": -40, "tween": True},
                     {"frame": frame + 12, "x": round(x1 + 120, 1), "y": -20, "rotation": -300, "tween": True},
                     {"frame": frame + 18, "x": round(x1 + 190, 1), "y": -36, "rotation": -420, "alpha": 0},
                     {"frame": frame + 19, "empty": True}]
            rocks.append({"symbol": f"boulder{b + 1}", "keys": keys})
            frame += n
    layers = [{"symbol": "deck", "keys": [{"frame": 1, "x": 0, "y": 0}]}]
    for k in range(3):
        layers.append({"symbol": "post", "keys": [{"frame": 1, "x": SEAT_LOCAL[k] + LEVER_HALF[0], "y": 16}]})
    for k in range(3):
        layers.append({"symbol": "lever", "keys": levers[k]})
    return {"about": "The catapult's cart and its three seesaw seats. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frame - 1, "labels": labels,
            "symbols": {"deck": "art/DezuvurAzer/CatapultDeck", "post": "art/DezuvurAzer/CatapultPost",
                        "lever": "art/DezuvurAzer/Lever", "boulder1": "art/DezuvurAzer/Boulder1",
                        "boulder2": "art/DezuvurAzer/Boulder2", "boulder3": "art/DezuvurAzer/Boulder3"},
            "layers": layers + rocks}


def boulder_clip():
    """Origin at the world's. "h<H>_p<P>": a boulder shot out of hatch H flies onto the bucket of seat P;
    its end frame shows nothing (the catapult's clip takes the boulder on) and raises "LaunchFinished"."""
    n = 16
    labels, events, keys, frame = {"rest": 1}, [], [{"frame": 1, "empty": True}], 2
    for h, hx in enumerate(m.TOWER_X):
        for p in range(3):
            label = f"h{h}_p{p}"
            labels[label], labels[label + "_end"] = frame, frame + n
            bx, by = bucket_end(p, 0)
            x1, y1 = m.CATAPULT_X + bx, m.DECK_Y + by + 20
            x0, y0 = hx, m.HATCH_Y
            peak = max(y0, y1) + 140
            for f in range(n):
                t = f / (n - 1)
                # a parabola through both ends rising to `peak`
                a = y0 + (y1 - y0) * t + 4 * (peak - (y0 + y1) / 2) * t * (1 - t)
                keys.append({"frame": frame + f, "x": round(x0 + (x1 - x0) * t, 1), "y": round(a, 1),
                             "rotation": round(-400 * t * (1 if x1 > x0 else -1), 1),
                             "scaleX": round(0.5 + 0.5 * min(1, 3 * t), 3), "scaleY": round(0.5 + 0.5 * min(1, 3 * t), 3)})
            keys.append({"frame": frame + n, "empty": True})
            events.append({"frame": frame + n, "name": "LaunchFinished"})
            frame += n + 1
    return {"about": "The boulder's flights from the hatches onto the catapult. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frame - 1, "labels": labels, "events": events,
            "symbols": {"boulder": "art/DezuvurAzer/Boulder1"},
            "layers": [{"symbol": "boulder", "keys": keys}]}
