"""Dezuvur Azer's scene layout (assets/scenes/DezuvurAzer.json)."""
from . import measures as m
from . import wall as w
from . import machine as mc

ART = "art/DezuvurAzer/"
CLIPS = "clips/DezuvurAzer/"


def slots(points, order=None):
    return [{"x": x, "y": y} if order is None else {"x": x, "y": y, "order": order} for x, y in points]


def tile(name, x, y, picture, brick):
    return {"name": name, "x": x, "y": y, "picture": ART + picture, "sorting": "Background", "order": 0,
            "children": [{"name": "Brick", "picture": ART + brick, "sorting": "Background", "order": -5}]}


def large_wall():
    rows = []
    for r in range(5):
        cells = [{"name": "Panel0", "children": [
            tile(f"Tile{c}", *m.large_tile(r, c), "GlowLarge", "BrickLarge") for c in range(5)]}]
        rows.append({"name": f"Row{r}", "children": cells})
    return {"name": "LargeWall", "children": rows}


def small_wall():
    rows = []
    for r in range(5):
        cells = [{"name": f"Panel{p}", "children": [
            tile(f"Tile{c}", *m.small_tile(r, c, p), "GlowSmall", "BrickSmall") for c in range(5)]}
            for p in range(5)]
        rows.append({"name": f"Row{r}", "children": cells})
    return {"name": "SmallWall", "children": rows}


def controls():
    points = []
    for row, prefix in enumerate(("ColorToggle", "ShapeToggle", "FillToggle")):
        for k, x in enumerate(m.TOGGLE_X):
            points.append({"name": f"{prefix}{k}", "x": x, "y": m.TOGGLE_Y[row]})
    points.append({"name": "LaunchButton", "x": m.LAUNCH_BUTTON[0], "y": m.LAUNCH_BUTTON[1]})
    return {"name": "Controls", "children": points}


def machine():
    panel_x = (m.TOGGLE_X[0] + m.TOGGLE_X[-1]) / 2
    panel_y = (m.TOGGLE_Y[0] + m.TOGGLE_Y[-1]) / 2
    return {"name": "Machine", "clip": CLIPS + "Machine", "clipFrame": 1, "sorting": "Midground", "order": 2,
            "children": [
                {"name": "Gauge", "x": m.GAUGE[0], "y": m.GAUGE[1], "clip": CLIPS + "Gauge", "clipFrame": 1,
                 "sorting": "Midground", "order": 3},
                {"name": "Disk", "x": m.DISK[0], "y": m.DISK[1], "clip": CLIPS + "Disk", "clipFrame": 1,
                 "sorting": "Midground", "order": 4,
                 "children": [{"name": "FireSpawn", "x": m.FIRE_SPAWN[0] - m.DISK[0],
                               "y": m.FIRE_SPAWN[1] - m.DISK[1]}]},
                {"name": "Ball", "x": m.BALL[0], "y": m.BALL[1], "children": [
                    {"name": "Base", "clip": CLIPS + "MudballBase", "clipFrame": 1, "sorting": "Midground",
                     "order": 5},
                    {"name": "Shape", "clip": CLIPS + "MudballShape", "clipFrame": 1, "sorting": "Midground",
                     "order": 6},
                    {"name": "Paint", "clip": CLIPS + "MudballPaint", "clipFrame": 1, "sorting": "Midground",
                     "order": 7}]},
                {"name": "SplatArm", "x": m.ARM_PIVOT[0], "y": m.ARM_PIVOT[1], "clip": CLIPS + "SplatArm",
                 "clipFrame": 1, "sorting": "Midground", "order": 8},
                {"name": "TogglePanel", "x": panel_x, "y": panel_y, "picture": ART + "TogglePanel",
                 "sorting": "Midground", "order": 1},
                {"name": "FillCover", "x": panel_x, "y": m.TOGGLE_Y[-1], "picture": ART + "FillCover",
                 "sorting": "Midground", "order": 9}]}


def scene():
    cat_x, cat_y = m.CATAPULT_X, m.DECK_Y
    step = m.PRE_JUMP[0]
    landing = m.SEATS[1] + m.LAUNCH[0]  # where the middle seat's launch lands
    intro = sorted(((x, y) for y, xs in m.INTRO_ROWS for x in xs),
                   key=lambda p: ((p[0] - step[0]) ** 2 + (p[1] - step[1]) ** 2, p[0]))
    objects = [
        {"name": "Sky", "picture": ART + "Sky", "sorting": "Background", "order": -30},
        {"name": "Hills", "y": 90, "picture": ART + "Hills", "sorting": "Background", "order": -29},
        {"name": "Walls", "children": [
            {"name": "Wall", "x": w.WALL_CX, "y": w.WALL_CY, "picture": ART + "Wall", "sorting": "Background",
             "order": -10},
            {"name": "HardWallFrame", "x": w.WALL_CX, "y": w.WALL_CY, "picture": ART + "HardWallFrame",
             "sorting": "Background", "order": -4},
            large_wall(), small_wall()]},
        {"name": "Ground", "y": (m.WALL_FOOT - m.H / 2) / 2, "picture": ART + "Ground", "sorting": "Background",
         "order": -8},
        {"name": "Splats"},
        {"name": "Hatches", "clip": CLIPS + "Hatches", "clipFrame": 1, "sorting": "Midground", "order": 1},
        {"name": "Catapult", "x": cat_x, "y": cat_y, "clip": CLIPS + "Catapult", "clipFrame": 1,
         "sorting": "Midground", "order": 0},
        {"name": "Boulder", "clip": CLIPS + "Boulder", "clipFrame": 1, "sorting": "Midground", "order": 20},
        machine(), controls(),
        {"name": "SpawnPoint", "x": m.SPAWN[0], "y": m.SPAWN[1]},
        {"name": "IntroGroup", "group": {"sorting": "BACK_TO_FRONT", "baseOrder": 0, "slots": slots(intro)}},
        {"name": "PreJumpGroup", "group": {"sorting": "NONE", "slots": slots(m.PRE_JUMP)}},
        {"name": "CatapultGroup", "group": {"sorting": "NONE", "slots": slots([(x, m.DECK_Y) for x in m.SEATS])}},
        # The wall fills from where the launches land outward, so nobody walks far along the top.
        {"name": "WallGroup", "group": {"sorting": "BACK_TO_FRONT", "baseOrder": 20, "slots": slots(
            [(x, m.STAND_Y) for x in sorted(m.WALL_SLOTS, key=lambda x: (abs(x - landing), x))])}},
        {"name": "ExitGroup", "group": {"sorting": "BACK_TO_FRONT", "baseOrder": 20,
                                        "slots": slots([(x, m.STAND_Y) for x in m.EXIT_X])}},
    ]
    return {"about": "Dezuvur Azer: the wall of hidden combinations (an easy and a hard wall of bricks), the "
                     "mud machine with its toggles, the catapult and its places. Made by scripts/draw-dezuvur-azer.",
            "tuning": {"wumbelinScale": m.CREATURE_SCALE}, "objects": objects}
