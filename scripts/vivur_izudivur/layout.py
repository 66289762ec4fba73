"""The hotel's layouts: the scene (assets/scenes/VivurIzudivur.json), its tuned numbers
(assets/scenes/VivurIzudivurSettings.json), the two spot resources and the four backgrounds
(assets/scenes/VivurIzudivur/*.json)."""
from . import doors
from . import measures as m
from .doors import NARROW, WIDE


def slots(points):
    return [{"x": x, "y": y, "order": m.slot_order(y)} for x, y in points]


def grid_rows(columns_of_row, rows):
    """A placement grid: rows (Row0 at the bottom) of markers (Col0 on the left)."""
    return [{"name": f"Row{r}", "children": [{"name": f"Col{c}", "x": x, "y": y}
                                              for c, x in enumerate(columns_of_row(r))]}
            for r, y in enumerate(rows)]


def door_grid():
    easy_rows = [m.easy_doormat(r) for r in range(5)]
    hard_rows = [m.hard_doormat(r) for r in range(5)]
    return {"name": "DoorGrid", "children": [
        {"name": "IntroPlacementWide", "children": grid_rows(lambda r: m.INTRO_COLUMNS, m.INTRO_ROWS)},
        {"name": "GamePlacementWide", "children": grid_rows(lambda r: m.WIDE_COLUMNS, easy_rows)},
        {"name": "IntroPlacementNarrow", "children": grid_rows(lambda r: m.INTRO_COLUMNS, m.INTRO_ROWS)},
        {"name": "GamePlacementNarrow", "children": grid_rows(lambda r: m.HARD_SPOTS, hard_rows)},
    ]}


def play_area(name, columns, rows, box, squirrel):
    left, bottom, right, top = box
    return {"name": name, "children": [
        {"name": "MainGroup", "group": {"sorting": "CUSTOM", "slots": slots([(x, y) for y in rows for x in columns])}},
        {"name": "StagingArea", "x": (left + right) / 2, "y": (bottom + top) / 2, "layer": "DropTarget",
         "box": {"w": right - left, "h": top - bottom, "trigger": True}},
        {"name": "SquirrelSpot", "x": squirrel[0], "y": squirrel[1]},
    ]}


def scene():
    sx, sy = m.SQUIRREL_INTRO
    objects = [
        {"name": "IntroGroup", "group": {"sorting": "CUSTOM", "slots": slots(m.INTRO_PARTY)}},
        {"name": "SpawnPoint", "x": m.SPAWN[0], "y": m.SPAWN[1]},
        play_area("PlayEasy", m.EASY_STAGING_COLUMNS, m.EASY_STAGING_ROWS, m.EASY_STAGING_BOX, m.SQUIRREL_GAME_EASY),
        play_area("PlayHard", m.HARD_STAGING_COLUMNS, m.HARD_STAGING_ROWS, m.HARD_STAGING_BOX, m.SQUIRREL_GAME_HARD),
        {"name": "Squirrel", "children": [
            {"name": "Intro", "x": sx, "y": sy, "scale": m.SQUIRREL_INTRO_SCALE,
             "clip": "clips/VivurIzudivur/SquirrelIntro", "clipFrame": 1, "sorting": "Midground", "order": 60},
            {"name": "Game", "x": m.SQUIRREL_GAME_EASY[0], "y": m.SQUIRREL_GAME_EASY[1],
             "clip": "clips/VivurIzudivur/SquirrelGame", "clipFrame": 1, "sorting": "Midground", "order": 60},
        ]},
        {"name": "Clock", "x": m.CLOCK_GAME[0], "y": m.CLOCK_GAME[1], "clip": "clips/VivurIzudivur/Clock",
         "clipFrame": 1, "sorting": "Midground", "order": 50},
        {"name": "ClockIntro", "x": m.CLOCK_INTRO[0], "y": m.CLOCK_INTRO[1]},
        {"name": "ClockGame", "x": m.CLOCK_GAME[0], "y": m.CLOCK_GAME[1]},
        door_grid(),
    ]
    return {"about": "Vivur Izudivur: the party's intro places, each level's play area (the staging area's slots "
                     "and drop zone, the squirrel's place), the squirrel's two clips, the clock and the door grid's "
                     "four layouts. Made by scripts/draw-vivur-izudivur.", "objects": objects}


def settings():
    return {
        "about": "Vivur Izudivur's tuned numbers: the refusals a day allows by level, the scale spots take in each "
                 "door layout, the clock's scales, each level's play area and its creatures' scale, the dusk's "
                 "colour (red, green, blue from 0 to 1). Made by scripts/draw-vivur-izudivur.",
        "dayLengthPerLevel": m.DAY_LENGTHS,
        "placementScales": {"IntroPlacementWide": m.INTRO_WIDE_SCALE, "GamePlacementWide": 1,
                            "IntroPlacementNarrow": m.INTRO_NARROW_SCALE, "GamePlacementNarrow": 1},
        "clock": {"introScale": m.CLOCK_INTRO_SCALE, "gameScale": m.CLOCK_GAME_SCALE},
        "playAreas": [{"area": "PlayEasy", "wumbelinScale": 1}] * 3 + [{"area": "PlayHard",
                                                                        "wumbelinScale": m.HARD_SCALE}],
        "duskColor": m.DUSK,
    }


# ---- The spot resources ----

def room_slots(s, x):
    """Where guests stand in the room behind a door: the first in front, later ones further back."""
    if s is WIDE:
        spots = [(0, 6), (-38, 14), (38, 14), (-18, 22), (18, 22), (0, 30)]
    else:
        spots = [(0, 4), (-6, 8), (6, 8), (0, 12)]
    return [{"x": x + dx, "y": dy} for dx, dy in spots]


def drop_box(s, centre_y):
    """Where a carried creature's feet choose the door: its doormat and doorway, as wide as the doors stand
    apart and never reaching the zone of the row above (rows stand ROW_PITCH apart)."""
    bottom, top = -s.slab_h - 12, min(s.h + s.trim, m.ROW_PITCH - s.slab_h - 12)
    return {"w": m.WIDE_PITCH if s is WIDE else m.NARROW_PITCH, "h": top - bottom,
            "y": (top + bottom) / 2 - centre_y, "trigger": True}


def door_object(s, index, x):
    """A door at x in its spot; its parts stand in the door's own units, its room's slots in the spot's
    (slot markers are placed where the layout says, in the frame)."""
    gx, gy = doors.glow_centre(s)
    children = [
        {"name": "Doormat", "x": 0, "y": 0},
        {"name": "Room", "group": {"sorting": "FRONT_TO_BACK", "slots": room_slots(s, x)}},
        {"name": "DropTarget", "x": gx, "y": gy, "layer": "DropTarget",
         "clip": f"clips/VivurIzudivur/Glow{s.name}", "clipFrame": 1, "sorting": "Midground", "order": 45,
         "box": drop_box(s, gy)},
    ]
    for k in range(3):
        children.append({"name": f"Interior{k}", "x": 0, "y": s.h / 2, "picture": f"art/VivurIzudivur/Room{s.name}{k}",
                         "sorting": "Default", "order": -10})
    if s is WIDE:
        for k in range(2):
            children.append({"name": f"Bar{k}", "x": 0, "y": 92, "picture": f"art/VivurIzudivur/Bars{k}",
                             "sorting": "Midground", "order": 40})
        mx, my = doors.side_mask_centre()
        children.append({"name": "SideMask", "x": mx, "y": my, "picture": "art/VivurIzudivur/SideMaskWide",
                         "sorting": "Foreground", "order": 110})
    lx, ly = doors.lower_mask_centre(s)
    children.append({"name": "LowerMask", "x": lx, "y": ly, "picture": f"art/VivurIzudivur/LowerMask{s.name}",
                     "sorting": "Foreground", "order": 110})
    return {"name": f"Door{index}", "x": x, "y": 0, "clip": f"clips/VivurIzudivur/Door{s.name}", "clipFrame": 1,
            "sorting": "Midground", "order": 0, "box": {"w": s.w + 2 * s.trim, "h": s.h + s.trim, "y": (s.h + s.trim) / 2},
            "children": children}


def spot(s):
    offsets = [0] if s is WIDE else m.NARROW_OFFSETS
    kind = "one wide door" if s is WIDE else "five narrow doors, a hallway, in hallway order"
    return {"about": f"A place of the hotel's grid with {kind}; the door's own point is its doormat. Made by "
                     "scripts/draw-vivur-izudivur.",
            "objects": [door_object(s, i, x) for i, x in enumerate(offsets)]}


def background(name, with_hollow=False):
    objects = [{"name": "Picture", "picture": f"art/VivurIzudivur/{name}", "sorting": "Background", "order": 0}]
    if with_hollow:
        objects.append({"name": "HollowInside", "x": m.SQUIRREL_GAME_HARD[0], "y": m.SQUIRREL_GAME_HARD[1] + 180,
                        "picture": "art/VivurIzudivur/HollowInside", "sorting": "Default", "order": -100})
    return {"about": f"The hotel's background {name}. Made by scripts/draw-vivur-izudivur.", "objects": objects}


def all_layouts():
    """(path under assets/scenes, layout) pairs."""
    return [("VivurIzudivur", scene()), ("VivurIzudivurSettings", settings()),
            ("VivurIzudivur/DoorWide", spot(WIDE)), ("VivurIzudivur/DoorsNarrow", spot(NARROW)),
            ("VivurIzudivur/BackgroundIntro", background("BackgroundIntro")),
            ("VivurIzudivur/BackgroundEasy1", background("BackgroundEasy1")),
            ("VivurIzudivur/BackgroundEasy2", background("BackgroundEasy2")),
            ("VivurIzudivur/BackgroundHard", background("BackgroundHard", True))]
