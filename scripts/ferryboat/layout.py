"""The Ferryboat's scene layout (assets/scenes/Ferryboat.json) and its boats' seats
(assets/scenes/FerryboatBoats.json)."""
from . import measures as m

SEAT_BOX = {"w": 166, "h": 196, "y": 10, "trigger": True}  # a carried creature's feet over it choose the seat


def slots(points):
    return [{"x": x, "y": y, "order": m.slot_order(y)} for x, y in points]


def dock_slots():
    return [(x, y) for k, y in enumerate(m.DOCK_ROWS) for x in m.DOCK_COLUMNS[k % 2]]


def seat_object(level, seat):
    x, y = m.seat_position(seat)
    return {"name": f"Seat{seat}", "x": x, "y": y, "layer": "DropTarget", "clip": "clips/Ferryboat/Seat",
            "clipFrame": 1, "sorting": "Midground", "order": -4, "box": dict(SEAT_BOX),
            "children": [{"name": "Glow", "picture": "art/Ferryboat/SeatGlow", "y": -24, "sorting": "Midground",
                          "order": -5}]}


def boat_level(level):
    return {"name": f"Boat{level}", "children": [
        {"name": "Deck", "picture": f"art/Ferryboat/Deck{level}", "sorting": "Midground", "order": -8},
        {"name": "Cargo", "picture": f"art/Ferryboat/Cargo{level}", "x": 685, "y": 330, "sorting": "Midground",
         "order": -7},
        {"name": "Seats", "children": [seat_object(level, s) for s in range(16)]},
    ]}


def scene():
    cx, cy = m.CAPTAIN
    objects = [
        {"name": "Sky", "picture": "art/Ferryboat/Sky", "sorting": "Background", "order": 0},
        {"name": "Sea", "picture": "art/Ferryboat/Sea", "sorting": "Background", "order": 1},
        {"name": "FarRipples", "clip": "clips/Ferryboat/FarRipples", "clipFrame": 1, "sorting": "Background",
         "order": 2},
        {"name": "Ripples", "clip": "clips/Ferryboat/Ripples", "clipFrame": 1, "sorting": "Background",
         "order": 3},
        {"name": "DockPlanks", "picture": "art/Ferryboat/Dock", "sorting": "Background", "order": 4},
        {"name": "Dock", "x": (m.DOCK_RIGHT - 1100) / 2, "y": (m.DOCK_BACK - 768) / 2, "layer": "DropTarget",
         "box": {"w": m.DOCK_RIGHT + 1100, "h": m.DOCK_BACK + 768, "trigger": True}},
        {"name": "Boat", "children": [
            {"name": "Hull", "picture": "art/Ferryboat/Hull", "sorting": "Midground", "order": -10},
            {"name": "Wheelhouse", "picture": "art/Ferryboat/Wheelhouse", "sorting": "Midground", "order": -9},
            {"name": "Captain", "x": cx, "y": cy, "clip": "clips/Ferryboat/Captain", "clipFrame": 1,
             "sorting": "NPC", "order": 0},
        ] + [boat_level(level) for level in range(4)]},
        {"name": "Splash", "x": m.SPLASH[0], "y": m.SPLASH[1], "clip": "clips/Ferryboat/Splash", "clipFrame": 1,
         "sorting": "Foreground", "order": 150},
        {"name": "SpawnPoint", "x": m.SPAWN[0], "y": m.SPAWN[1]},
        {"name": "ShorePoint", "x": m.SHORE[0], "y": m.SHORE[1]},
        {"name": "ExitPoint", "x": m.EXIT[0], "y": m.EXIT[1]},
        {"name": "FishingStartPoint", "x": m.FISHING_START[0], "y": m.FISHING_START[1]},
        {"name": "FishingMidPoint", "x": m.FISHING_MID[0], "y": m.FISHING_MID[1]},
        {"name": "IntroGroup", "group": {"sorting": "CUSTOM", "slots": slots(dock_slots())}},
        {"name": "DockGroup", "group": {"sorting": "NONE", "slots": slots([(-700, 0)])}},
    ]
    return {"about": "The Ferryboat: the harbour, the dock where the party waits, the ferry with its captain and "
                     "each level's seats. Made by scripts/draw-ferryboat.", "objects": objects}


def boats():
    boats = []
    for level, boat in enumerate(m.BOATS):
        boats.append({"level": level, "seats": [{"location": s + 1, "neighbours": boat["neighbours"][s]}
                                                for s in range(16)]})
    return {"about": "Each level's ferry (its boat speed at departure, in units a frame) and its seats, by seat number (Boat<level>/Seats/Seat<n> in scenes/Ferryboat): "
                     "the seat's location id in research records and the seats that are its neighbours. Made by "
                     "scripts/draw-ferryboat.", "boatSpeed": m.BOAT_SPEED, "boats": boats}
