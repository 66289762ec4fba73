"""The Ravezu scene layout (assets/scenes/Ravezu.json): the pictures where they were drawn, the props, the two
drop targets, the named paths and every slot group, from the measures."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from ravezu import measures as m  # noqa: E402
from ravezu import scene  # noqa: E402

# Drawing order of the pictures and props: (name, sorting layer, order).
PICTURE_SORTING = {
    "Sky": ("Background", 0), "Ground": ("Background", 1), "Cliffs": ("Midground", -10),
    "Canopy": ("Midground", -8), "BeeBranch": ("Midground", -7), "Platforms": ("Midground", -6),
    # The trunk stands between a running pair (Midground 2 and 3) and the pair behind it (order 0).
    "Trunk": ("Midground", 1), "Branches": ("Midground", 4),
}


def picture(name, box):
    x0, y0, x1, y1 = box
    layer, order = PICTURE_SORTING[name]
    return {"name": name, "picture": "art/Ravezu/" + name, "x": (x0 + x1) / 2, "y": (y0 + y1) / 2,
            "w": x1 - x0, "h": y1 - y0, "sorting": layer, "order": order}


def slots(points, path=None, ordered=True):
    out = []
    for x, y in points:
        s = {"x": x, "y": y}
        if path:
            s["path"] = path
        if ordered:
            s["order"] = m.slot_order(y)
        out.append(s)
    return out


def group(name, points, sorting="CUSTOM", path=None):
    return {"name": name, "group": {"sorting": sorting, "slots": slots(points, path, sorting == "CUSTOM")}}


def off_right(count, y, step=70):
    return [(m.OFF_RIGHT + step * i, y - 6 * (i % 3)) for i in range(count)]


def scene_layout():
    objects = [picture(name, box) for name, box, _ in scene.PICTURES]
    sx, sy = m.PATH_SPOT
    hx, hy = m.HIVE
    bx, by = m.BLUR
    objects += [
        {"name": "Path", "x": sx, "y": sy, "layer": "DropTarget", "clip": "clips/Ravezu/PathSpot", "clipFrame": 1,
         "sorting": "Midground", "order": -3, "box": {"w": 280, "h": 220, "y": 50, "trigger": True}},
        {"name": "WaitingArea", "x": -750, "y": -220, "layer": "DropTarget",
         "box": {"w": 560, "h": 640, "trigger": True}},
        {"name": "Beehive", "x": hx, "y": hy, "clip": "clips/Ravezu/Beehive", "clipFrame": 1, "sorting": "NPC",
         "order": 0},
        {"name": "Blur", "x": bx, "y": by, "clip": "clips/Ravezu/Blur", "clipFrame": 1, "sorting": "Midground",
         "order": 6},
        {"name": "DururDropStart", "x": m.DURUR_LANDING[0], "y": m.DURUR_LANDING[1] + m.LAND_DROP},
        {"name": "SpawnPoint", "x": m.SPAWN[0], "y": m.SPAWN[1]},
        {"name": "DragBounds", "box": {"w": 1980, "h": 1420, "y": -20, "trigger": True}},
        # Named paths: into the queues from before the trunk, and out of the scene at the end.
        {"name": "QueuePathWbn", "path": [[-30, -450], [-10, m.LOWER_BRANCH_Y]]},
        {"name": "QueuePathRavezu", "path": [[-80, -420], [-50, -300], [-30, m.UPPER_BRANCH_Y]]},
        {"name": "ExitPathTree", "path": [[-50, -460], [160, -680]]},
        {"name": "ExitPathIntro", "path": [[-560, -600], [-200, -710]]},
    ]
    waiting = [(x + (m.WAITING_STAGGER if r % 2 else 0), y) for r, y in enumerate(m.WAITING_ROWS) for x in m.WAITING_COLUMNS]
    cliffs = [(x, y) for y in m.CLIFF_LEDGES for x in m.CLIFF_COLUMNS]
    bee = [(x, m.BEE_BRANCH_Y) for x in m.BEE_SEATS]
    lower = [(x, m.LOWER_BRANCH_Y) for x in m.QUEUE_COLUMNS]
    upper = [(x, m.UPPER_BRANCH_Y) for x in m.QUEUE_COLUMNS]
    objects += [
        group("IntroGroup", waiting),
        group("IntroSequenceGroup", [m.WARNING_SPOT]),
        group("CliffSeats", cliffs),
        group("PlatformSeats", m.PLATFORM_SEATS),
        group("BeeBranchSeats", bee),
        group("BranchQueue", lower, path="QueuePathWbn"),
        group("RavezuQueue", upper, path="QueuePathRavezu"),
        # The chase's route groups keep the sorting the chase gives (in front of or behind the trunk).
        group("WbnBeforeTree", [m.BEFORE_TREE[0]], "NONE"),
        group("WbnToTree", [m.TO_TREE[0]], "NONE"),
        group("WbnBehindTree", [m.BEHIND_TREE[0]], "NONE"),
        group("WbnForwardTree", [m.FORWARD_TREE[0]], "NONE"),
        group("RavezuBeforeTree", [m.BEFORE_TREE[1]], "NONE"),
        group("RavezuToTree", [m.TO_TREE[1]], "NONE"),
        group("RavezuBehindTree", [m.BEHIND_TREE[1]], "NONE"),
        group("RavezuForwardTree", [m.FORWARD_TREE[1]], "NONE"),
        group("RunFromBees1", [m.RUN_FROM_BEES[0]], "NONE"),
        group("RunFromBees2", [m.RUN_FROM_BEES[1]], "NONE"),
        group("RunOffScreen", off_right(20, -620)),
        group("ExitFromTree", off_right(8, -690), path="ExitPathTree"),
        group("ExitFromIntro", off_right(16, -650), path="ExitPathIntro"),
    ]
    return {"about": "Ravezu: the forest, the tree with its bee branch and branch queues, the cliffs, the platforms "
                     "and where the Wumbelins and the dururs stand and run. Made by scripts/draw-ravezu.",
            "tuning": {"creatureScale": m.CREATURE_SCALE, "levelTwoSlotsToRemove": m.LEVEL_TWO_SLOTS_TO_REMOVE},
            "objects": objects}
