"""The scene layout of Vivire Dirodiz (assets/scenes/VivireDirodiz.json): where every picture, clip, slot group,
drop target and marker stands, the four level objects with what each has of its own, and the numbers the scene
builder reads ("tuning"); and the two shard layouts it builds shards from (small picture shards, large filters)."""
from . import clips as C
from . import measures as M

ART = "art/VivireDirodiz/"
CLIPS = "clips/VivireDirodiz/"


def pic(name, picture, x=0, y=0, sorting="Background", order=0, **extra):
    o = {"name": name, "picture": ART + picture, "x": x, "y": y, "sorting": sorting, "order": order}
    o.update(extra)
    return o


def clip_object(name, clip, x=0, y=0, sorting="Midground", order=0, **extra):
    o = {"name": name, "clip": CLIPS + clip, "clipFrame": 1, "x": x, "y": y, "sorting": sorting, "order": order}
    o.update(extra)
    return o


def point(name, at, **extra):
    o = {"name": name, "x": at[0], "y": at[1]}
    o.update(extra)
    return o


def group(name, slots, sorting="NONE"):
    return {"name": name, "group": {"sorting": sorting, "slots": [{"x": x, "y": y} for x, y in slots]}}


def target(name, at, look, box, box_y=0):
    """A drop target: the box on the pointer layer "DropTarget", with its look as a clip on the same object."""
    return clip_object(name, look, at[0], at[1], "Midground", 15, layer="DropTarget",
                       box={"w": box[0], "h": box[1], "y": box_y, "trigger": True})


def arrangement(name, places, look, box):
    return {"name": name, "children": [target(f"Target{i}", p, look, box) for i, p in enumerate(places)]}


def stack(name, arrangements, look, box, gems):
    children = [arrangement(f"Arrangement{k}", places, look, box) for k, places in enumerate(arrangements)]
    children += [clip_object(f"Gem{i}", "HoleGemSparkle" if hole else "GemSparkle", x, y, "Background", 14)
                 for i, (x, y, hole) in enumerate(gems)]
    return {"name": name, "children": children}


def platform_gems(at):
    x, y = at
    return [(x - 70, y - 88, False), (x + 70, y - 88, True)]


def relative(points, origin):
    return [(x - origin[0], y - origin[1]) for x, y in points]


# ---- The shared parts ----

def background():
    return [pic("Far", "Far", 0, 0, order=0), pic("Middle", "Middle", 0, 0, order=1),
            pic("Ground", "Ground", 0, M.MACHINE[1] - 38 - 380, order=2),
            pic("Track", "Track", 0, M.MACHINE[1] - 40, order=4),
            pic("Depot", "Depot", (M.parking(1)[0] + M.parking(8)[0]) / 2, M.MACHINE[1] + 40, order=3)]


def crystal():
    x0 = M.CRYSTAL_PICTURES_X
    return clip_object("Crystal", "Crystal", M.CRYSTAL_START[0], M.CRYSTAL_START[1], "Midground", 10, children=[
        picture_layers("LeftPicture", (-x0, 0), M.CRYSTAL_PICTURE_SCALE, "Midground", 11),
        picture_layers("RightPicture", (x0, 0), M.CRYSTAL_PICTURE_SCALE, "Midground", 11)])


def picture_layers(name, at, scale, sorting, order):
    """The five layers of a mirror picture, feet at the back and hair in front."""
    layers = [("Feet", "Feet0"), ("Body", "Body"), ("Eyes", "Eyes0"), ("Nose", "Nose0"), ("Hair", "Hair0")]
    return {"name": name, "x": at[0], "y": at[1], "scale": scale,
            "children": [pic(n, "Image/" + p, 0, 0, sorting, order + i) for i, (n, p) in enumerate(layers)]}


def beams():
    return {"name": "Beams", "children": [
        clip_object("BackgroundBeam", "BackgroundBeam", M.CRYSTAL[0], M.CRYSTAL[1], "Background", 20),
        clip_object("PlatformBeam", "PlatformBeam", 0, M.BEAM_Y, "Midground", 30),
        clip_object("OverBeam", "OverBeam", M.CRYSTAL[0], M.CRYSTAL[1], "Midground", 40),
        clip_object("FaceBeam", "FaceBeam", C.FACE_BEAM_AT[0], C.FACE_BEAM_AT[1], "Midground", 31)]}


def lever():
    x, y = M.LEVER
    return [pic("LeverBase", "LeverBase", x, y - 20, "Background", 15),
            clip_object("Lever", "Lever", x, y, "Midground", 8, box={"w": 170, "h": 220, "y": 50})]


def carts():
    return {"name": "Carts", "children": [clip_object(f"Cart{i}", f"Cart{i}", M.MACHINE[0], M.MACHINE[1],
                                                        "Midground", 5) for i in range(16)]}


def crowd():
    slots = [(x, y) for y in M.CROWD_ROWS for x in M.CROWD_COLUMNS]
    return [group("IntroGroup", slots), point("SpawnPoint", M.WALK_IN_FROM)]


def lost_group():
    return group("LostGroup", M.LOST, "BACK_TO_FRONT")


def type_a():
    rows = [target("RearrangeTarget", (sum(M.CROWD_COLUMNS) / 3, y), "TargetRow", M.ROW_TARGET, 50)
            for y in M.CROWD_ROWS]
    return {"name": "TypeA", "children": [
        pic("LeftPedestal", "Pedestal", M.LEFT_IMAGE[0], M.LEFT_IMAGE[1] - 140, order=10),
        pic("RightPedestal", "Pedestal", M.RIGHT_IMAGE[0], M.RIGHT_IMAGE[1] - 140, order=10),
        pic("Cradle", "Cradle", M.CRYSTAL[0], M.CRYSTAL[1] - 20, order=11),
        {"name": "Rows", "children": rows}]}


def type_b():
    return {"name": "TypeB", "children": [
        pic("LeftPedestal", "Pedestal", M.LEFT_IMAGE[0], M.LEFT_IMAGE[1] - 140, order=10),
        pic("LeftShelf", "Shelf", M.LEFT_STACK[2][1][0], M.BEAM_Y - 150, order=10),
        pic("RightShelf", "Shelf", M.RIGHT_STACK[2][1][0], M.BEAM_Y - 150, order=10),
        pic("Cradle", "Cradle", M.CRYSTAL[0], M.CRYSTAL[1] - 20, order=11)]}


# ---- The levels ----

def level_a(index):
    children = [
        group("LeftDropped", [M.MACHINE]), group("RightDropped", [M.RIGHT_IMAGE]), group("ShardWall", M.WALL_A),
        stack("LeftTargets", [[M.MACHINE]], "TargetRing", M.PLATFORM_TARGET, platform_gems(M.LEFT_IMAGE)),
        stack("RightTargets", [[M.RIGHT_IMAGE]], "TargetRing", M.IMAGE_TARGET, platform_gems(M.RIGHT_IMAGE)),
        point("LeftReflection", M.LEFT_IMAGE)]
    if index == 1:
        for side, places in (("Left", M.LEFT_FILTERS), ("Right", M.RIGHT_FILTERS)):
            for i, (x, y) in enumerate(places):
                children.append(pic(f"{side}Stand{i}", "Stand", x, y - 130, order=12))
                children.append(point(f"{side}Filter{i}", (x, y)))
    return {"name": f"Level{index}", "children": children}


def level_b(index):
    children = [group("CartQueue", [M.ENTRY] * 16), point("SpawnPoint", M.ENTRY), group("ShardWall", M.WALL_B),
                stack("LeftTargets", M.LEFT_STACK, "TargetPlace", M.PLACE_TARGET, platform_gems(M.LEFT_IMAGE)),
                point("LeftReflection", M.LEFT_IMAGE)]
    if index == 2:
        children += [
            stack("RightTargets", M.RIGHT_STACK, "TargetPlace", M.PLACE_TARGET, platform_gems(M.RIGHT_IMAGE)),
            pic("RightPedestal", "Pedestal", M.RIGHT_IMAGE[0], M.RIGHT_IMAGE[1] - 140, order=10),
            point("RightReflection", M.RIGHT_IMAGE)]
    else:
        children += [stack("RightTargets", M.RIGHT_STACK, "TargetPlace", M.PLACE_TARGET, []), turntable()]
    return {"name": f"Level{index}", "children": children}


def turntable():
    tx, ty = M.TURNTABLE
    crystals = []
    for i in range(8):
        hx, hy = M.holder(i)
        c = pic(f"Crystal{i}", "HolderCrystal", hx - tx, hy - ty - 70, "Background", 13)
        if i >= 5:
            c["children"] = [point(f"Holder{i}", (0, 70))]
        crystals.append(c)
    holders = [point(f"Holder{i}", (M.holder(i)[0] - tx, M.holder(i)[1] - ty)) for i in (0, 1, 2, 3, 4)]
    return clip_object("Turntable", "Turntable", tx, ty, "Background", 12, children=crystals + holders)


def shard_layout(kind):
    m = M.SMALL_SHARD if kind == "Small" else M.LARGE_SHARD
    fw, fh = m["flat"]
    sw, sh = m["standing"]
    return {"about": f"A {'picture shard' if kind == 'Small' else 'filter'}: its faces, its two views of the picture "
                     "and its sparkle. Made by scripts/draw-vivire-dirodiz.",
            "objects": [
                pic("BackFlat", kind + "FlatBack", 0, 0, "Midground", 20),
                picture_layers("Flat", (0, 0), m["picture"], "Midground", 21),
                pic("FrontFlat", kind + "FlatFront", 0, 0, "Midground", 26),
                pic("BackSkewed", kind + "StandingBack", 0, 0, "Midground", 20),
                dict(picture_layers("Skewed", (-sw * 0.04, sh * 0.04), m["standingPicture"], "Midground", 21),
                     scaleX=round(m["standingPicture"] * 0.9, 3), rotation=-3),
                clip_object("Sparkle", kind + "Sparkle", 0, 0, "Midground", 27)]}


def tuning():
    return {"creatureScale": M.CREATURE_SCALE, "turnSteps": C.TURN_STEPS,
            "turnSeconds": C.TURN_FRAMES / 30.0,
            "shardBox": {"Small": list(M.SMALL_SHARD["flat"]), "Large": list(M.LARGE_SHARD["flat"])},
            "images": {a: [ART.rstrip("/").replace("art/", "art/") + f"/Image/{a}{t}" for t in range(5)]
                       for a in ("Hair", "Eyes", "Nose", "Feet")}}


def scene():
    objects = background() + [type_a(), type_b(), crystal(), beams()] + lever() + [carts()] + crowd() + \
              [lost_group()] + [level_a(0), level_a(1), level_b(2), level_b(3)]
    return {"about": "Vivire Dirodiz: the crystal machine, its track and carts, and the four levels' parts. "
                     "Made by scripts/draw-vivire-dirodiz.", "tuning": tuning(), "objects": objects}
