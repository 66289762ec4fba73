"""Where everything of the hotel stands, in world units (x -1024..1024 right, y -768..768 up).

Play, levels 0 to 2 (the HUD's buttons down the right edge, x > 772): the party waits on the meadow on
the left; the hotel's facade stands right of it with five columns of wide doors (one row at level 0).
Play, level 3 (the HUD's buttons along the top, x > 340 and y > 492): the facade with its 125 narrow
doors takes the left, the party waits on the right, smaller, under the squirrel's tree.

A refused creature falls from its door's platform by the recordings of make-frame-animations:
120 from a row 0 platform, 240 more per row above; so rows stand ROW_PITCH apart and the ground lies 120
below the bottom row's doormat.
"""

W, H = 2048 + 256, 1536 + 256      # the frame with its bleed
ROW_PITCH = 240
FIRST_DROP = 120

# ---- Play with wide doors (levels 0 to 2) ----
GROUND = -640
WIDE_COLUMNS = [-160, 40, 240, 440, 640]
WIDE_DOOR_W, WIDE_DOOR_H = 150, 200          # the doorway above the doormat
WIDE_PITCH = 200
FACADE_EASY = (-270, 750)                    # the facade's left and right edges


def easy_doormat(row):
    return GROUND + FIRST_DROP + ROW_PITCH * row


# ---- Play with narrow doors (level 3) ----
HARD_GROUND = -690
# A creature that falls from a hallway's first door and is then moved aside stands 100 further left: the
# first place stands far enough in for it to stay on screen.
HARD_SPOTS = [-764, -474, -184, 106, 396]
SPOT_PITCH = 290
NARROW_OFFSETS = [-108, -54, 0, 54, 108]     # the five doors of a hallway, left to right
NARROW_DOOR_W, NARROW_DOOR_H = 44, 120
NARROW_PITCH = 54
FACADE_HARD = (-1024 - 40, 556)


def hard_doormat(row):
    return HARD_GROUND + FIRST_DROP + ROW_PITCH * row


# ---- The party in play ----
EASY_STAGING_COLUMNS = [-930, -780, -630, -480]
EASY_STAGING_ROWS = [-620, -360, -100, 160]
EASY_STAGING_BOX = (-1024, -768, -400, 400)   # left, bottom, right, top
HARD_SCALE = 0.6                              # creatures at level 3 fit its narrow doors
HARD_STAGING_COLUMNS = [640, 745, 850, 955]
HARD_STAGING_ROWS = [-600, -430, -260, -90]
HARD_STAGING_BOX = (575, -768, 1024, 60)

# ---- The squirrel and the clock ----
SQUIRREL_INTRO = (-700, -470)       # her feet in the intro
SQUIRREL_GAME_EASY = (-735, 440)     # on her branch above the party
SQUIRREL_GAME_HARD = (800, 110)      # at the foot of her tree, right of the facade
SQUIRREL_INTRO_SCALE = 1.8           # the intro clip is the play clip, bigger
CLOCK_INTRO = (420, 560)
CLOCK_GAME = (-430, 560)
CLOCK_INTRO_SCALE = 0.8
CLOCK_GAME_SCALE = 1.0
CLOCK_RADIUS = 92
DAY_LENGTHS = [8, 10, 10, 12]       # refusals a day allows, by level (the clock shows up to 12)
CLOCK_MARKS = 12

# ---- The intro: the hotel seen from its path ----
INTRO_COLUMNS = [180, 300, 420, 540, 660]
INTRO_ROWS = [-250, -110, 30, 170, 310]
INTRO_WIDE_SCALE = 0.5
INTRO_NARROW_SCALE = 0.4
INTRO_FACADE = (100, 740, -280, 470)     # left, right, bottom, top
INTRO_PARTY = [(x, y) for y in (-420, -580) for x in range(-380, 420, 110)]
SPAWN = (-1250, -480)

DUSK = [0.106, 0.141, 0.314]


def slot_order(y):
    """Sorting order by height: a creature nearer the viewer (lower) stands in front."""
    return int((800 - y) / 10)
