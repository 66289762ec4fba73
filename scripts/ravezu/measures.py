"""Where everything of the Ravezu forest stands, in world units (the 2048 x 1536 frame, x -1024..1024 to the
right, y -768..768 upward). A place for a creature is the point between its feet. Creatures stand at
CREATURE_SCALE: a Wumbelin is then about 145 tall and 130 wide, a durur about 165 tall and 120 wide.

The HUD's buttons keep the right edge free: help and map above y 250 and the leave arrow below y -440, both
right of x 790; the dragged Wumbelin's name shows at the top middle (y above 615).
"""

W, H = 2048 + 256, 1536 + 256   # the frame with its bleed
CREATURE_SCALE = 0.8
LEVEL_TWO_SLOTS_TO_REMOVE = 2

# ---- The left: the cliffs' two ledges over the party's waiting place, the path along the bottom ----
CLIFF_COLUMNS = [-950, -820, -690, -560]
CLIFF_LEDGES = [395, 190]              # the top ledge first; four dururs on each
WAITING_COLUMNS = [-955, -830, -705, -580]
WAITING_ROWS = [10, -160, -330, -500]   # far enough apart that every row's feet show
WAITING_STAGGER = 62                   # every other row stands half a place to the right
PATH_Y = -650                          # the path's middle line
PATH_SPOT = (-700, -640)               # where a dropped Wumbelin waits for its durur
DURUR_LANDING = (-900, -650)           # where a durur comes down after its jump
LAND_DROP = 1450                       # the "land" recording drops the durur this far (it starts off the top)
WARNING_SPOT = (-520, -600)            # where the first Wumbelin warns the party
SPAWN = (-1250, -640)

# ---- The tree in the middle: its trunk hides a running pair, its crown holds the bee branch ----
TRUNK_X, TRUNK_HALF, TRUNK_BASE, TRUNK_TOP = -180, 85, -560, 360
BEE_BRANCH_Y = 318
BEE_SEATS = [-60, 70, 200]
HIVE = (300, 205)                      # the hive's middle; it hangs from the branch by its stem
HIVE_STEM_TOP = (300, 300)

# The chase round the trunk: (Wumbelin's spot, durur's spot). The durur's way is the longer, so that the
# Wumbelin is always first behind the trunk and first before it.
BEFORE_TREE = ((-420, -610), (-520, -630))
TO_TREE = ((-300, -545), (-360, -560))
BEHIND_TREE = ((-185, -480), (-200, -500))
FORWARD_TREE = ((-40, -540), (-100, -520))
BLUR = (-180, -430)

# ---- The two branch queues to the right of the trunk: the Wumbelins on the lower branch, each one's durur
# on the upper branch right above it ----
QUEUE_COLUMNS = [0, 150, 300, 450, 600, 750]
LOWER_BRANCH_Y = -350
UPPER_BRANCH_Y = -160
BRANCH_TIP = 820

# ---- The platforms: a rock on the right with two ledges ----
PLATFORM_SEATS = [(430, 80), (580, 80), (730, 80), (500, 300), (650, 300)]

# ---- Leaving ----
RUN_FROM_BEES = ((-150, -660), (420, -670))
OFF_RIGHT = 1220                       # beyond the right edge


def slot_order(y):
    """The sorting order by height: a creature nearer the viewer (lower) stands in front."""
    return int((800 - y) / 10)
