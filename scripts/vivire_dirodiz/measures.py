"""Where everything of the Vivire Dirodiz machine stands, in world units of the 2048 x 1536 frame (x to the
right, y up, origin at the centre). The creatures' cart rides are recorded (assets/CustomAnimations/
wbn_VivireDirodiz.json): they ride 800 from the track's entry to the machine, 500 to the waiting place, and from
the machine over it to parking place n at (520 + 92 c, 40 + 70 r) with c, r the column and row of n - 1 in rows
of eight; the crystal's recorded moves are 300 up or down. Everything else is placed around those."""

CREATURE_SCALE = 0.7        # the creatures of this scene (126 tall)

# The track: the machine's place (a creature's feet on its cart at position 2), the waiting place, the entry.
MACHINE = (-470, -300)
WAITING = (MACHINE[0] - 300, MACHINE[1])
ENTRY = (MACHINE[0] - 800, MACHINE[1])
PARKING_STEP = 92
PARKING_ROW = 70


def parking(n):
    c, r = (n - 1) % 8, (n - 1) // 8
    return (MACHINE[0] + 520 + PARKING_STEP * c, MACHINE[1] + 40 + PARKING_ROW * r)


# The big crystal: at rest between the two pictures, 300 up for a match, 300 down (in the cart's way) for a
# mismatch. It starts up and drops into place as the puzzle opens.
CRYSTAL = (0, MACHINE[1] + 490)
CRYSTAL_START = (CRYSTAL[0], CRYSTAL[1] + 300)
CRYSTAL_SIZE = (300, 270)
CRYSTAL_PICTURES_X = 68     # the two pictures inside it, either side of its centre
CRYSTAL_PICTURE_SCALE = 0.42

BEAM_Y = CRYSTAL[1]
LEFT_IMAGE = (-560, BEAM_Y)    # the creature's picture (every level)
RIGHT_IMAGE = (560, BEAM_Y)    # the chosen picture (levels 0 to 2; level 3's holder 0)
IMAGE_SCALE = 0.5              # a standing shard's picture
FILTER_SCALE = 0.42
# Level 1's filters on their platforms.
LEFT_FILTERS = [(-430, BEAM_Y), (-300, BEAM_Y)]
RIGHT_FILTERS = [(300, BEAM_Y), (430, BEAM_Y)]   # right filter 1 (the one nearer the crystal) applies first
# Levels 2 and 3: arrangement k offers k + 1 places (the outermost first).
STACK_STEP = 110
LEFT_STACK = [[(-320, BEAM_Y)], [(-375, BEAM_Y), (-265, BEAM_Y)], [(-430, BEAM_Y), (-320, BEAM_Y), (-210, BEAM_Y)]]
RIGHT_STACK = [[(x * -1, y) for x, y in arrangement] for arrangement in LEFT_STACK]

# Level 3's turntable: holder 0 faces the machine, holder 4 the far side; 1 to 3 round the back, 5 to 7 round
# the front (the way an image travels from 4 back to 0).
TURNTABLE = (710, BEAM_Y - 30)
TURNTABLE_RADII = (150, 62)


def holder(i):
    import math
    a = math.pi - i * math.pi / 4      # 0 at the left (facing the machine), 4 at the right
    x = TURNTABLE[0] + TURNTABLE_RADII[0] * math.cos(a)
    y = TURNTABLE[1] + 30 + TURNTABLE_RADII[1] * math.sin(a)
    return (round(x, 1), round(y, 1))


# The waiting line (levels 0 and 1): three columns of six rows on the left, and a drop target per row.
# Rows stand far enough apart that the feet of a row show above the hair of the row in front (no
# room to the side for a staggered crowd, between the screen's edge and the left pedestal).
CROWD_COLUMNS = [-950, -830, -710]
CROWD_ROWS = [505, 350, 195, 40, -115, -270]
WALK_IN_FROM = (-1200, -170)

# The wall of pictures (levels 0 and 1, top right) and of filters (levels 2 and 3, top left).
WALL_A = [(x, y) for y in (590, 440) for x in (220, 350, 480, 610)]
WALL_B = [(x, y) for y in (520, 370, 220) for x in (-920, -785)]

# Where a creature that failed stands after its ride: two rows under the track, right of the lever.
# (Its right end stays left of the leave arrow.)
LOST = [(10 + 90 * c, y) for y in (-470, -600) for c in range(8)]
LEVER = (-200, -520)

# Drop targets (box sizes).
PLATFORM_TARGET = (200, 170)
IMAGE_TARGET = (170, 190)
PLACE_TARGET = (104, 150)
ROW_TARGET = (380, 150)

# Shards: the small ones of the picture wall and the large filters.
SMALL_SHARD = {"flat": (120, 140), "standing": (150, 175), "picture": 0.4, "standingPicture": 0.5}
LARGE_SHARD = {"flat": (112, 132), "standing": (104, 150), "picture": 0.36, "standingPicture": 0.4}
