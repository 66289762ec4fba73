"""Where everything of Dezuvur Azer stands, in world units: the 2048 x 1536 frame, x -1024..1024 to the
right, y -768..768 upward. The HUD takes the top right (help and map, x > 800 above y 350) and the bottom
right (the leave arrow, x > 745 below y -450)."""

W, H = 2048 + 256, 1536 + 256   # the frame with its bleed
CREATURE_SCALE = 0.65           # creatures are drawn smaller here, so the whole scene fits the frame
CREATURE_W, CREATURE_H = 150 * CREATURE_SCALE, 180 * CREATURE_SCALE

# ---- The wall: five towers; each is a column of the easy wall and a panel of the hard wall ----
TOWER_X = [-740, -410, -80, 250, 580]
TOWER_W = 300                   # outer width; the bricks take BRICKS_W of it
BRICKS_W = 290
ROW_Y = [395, 305, 215, 125, 35]  # row 0 at the top
ROW_H = 90
LARGE_TILE = (280, 82)          # a brick of the easy wall (one per tower and row)
SMALL_PITCH = 58                # the hard wall's bricks: five per tower and row
SMALL_TILE = (52, 82)
WALL_FOOT = -85                 # the ground line at the wall's foot
WALL_TOP = 470                  # the walkway on top
STAND_Y = 466                   # where creatures stand on the wall
HATCH_Y = -45                   # the hatches at the towers' feet
HATCH_SIZE = (130, 74)


def large_tile(row, column):
    return TOWER_X[column], ROW_Y[row]


def small_tile(row, column, panel):
    return TOWER_X[panel] + (column - 2) * SMALL_PITCH, ROW_Y[row]


# ---- The party's places ----
SPAWN = (-1250, -560)
# The waiting party: three rows in front of the catapult; the first places are the nearest to the
# catapult's step, so that the refills take the nearest first.
INTRO_ROWS = [(-430, [-960 + 130 * k for k in range(6)]),
              (-560, [-895 + 130 * k for k in range(6)]),
              (-690, [-960 + 130 * k for k in range(4)])]
HOP = (200, 40)                 # the recorded hop from the step onto the catapult (right, up)
DECK_Y = -220                   # where creatures stand on the catapult
PRE_JUMP = [(-620 - 4 * k, DECK_Y - HOP[1] - k) for k in range(3)]   # the step by the catapult's left end
SEATS = [-130, -250, -370]      # seat 0 (launched first) at the front
CATAPULT_X = -250               # the catapult clip's origin (the middle seat)
BUCKET = (58, 92)               # a seat's bucket from its seat, where the boulder lands
LAUNCH = (160, STAND_Y - DECK_Y)  # the recorded launch from a seat onto the wall (right, up)
LAUNCH_HEIGHT = 400             # how far the arc rises past the straight line
WALL_SLOTS = [-955 + 110 * k for k in range(16)]
EXIT_X = [1200 + 110 * k for k in range(16)]

# ---- The mud machine, right of the catapult ----
MACHINE_TOP, MACHINE_BOTTOM = -95, -385
MACHINE_LEFT, MACHINE_RIGHT = 50, 1000
DISK = (105, -180)             # between the third and fourth towers' hatches
FIRE_SPAWN = (105, -36)         # the barrel's mouth, where balls set off
BALL = (470, -235)              # the ball in its window
BALL_R = 70
ARM_PIVOT = (470, -62)
NOZZLE = (600, -175)
VAT = (760, -250)
GAUGE = (935, -240)
GAUGE_LEVELS = 20
# The toggles under the machine, three rows of five; the launch arrow left of them.
TOGGLE_X = [182 + 124 * k for k in range(5)]
TOGGLE_Y = [-455, -580, -705]   # ball colours, shapes, fill colours
TOGGLE_SIDE = 120
LAUNCH_BUTTON = (15, -575)
