"""Where everything of the harbour stands, in world units (the boat's parts as the boat lies moored;
the boat moves as one at departure)."""

W, H = 2048 + 256, 1536 + 256   # the frame with its bleed
HORIZON = 470

# ---- The dock, on the left: twenty places for the party, the whole dock long ----
DOCK_RIGHT = -400               # the dock's edge over the water
DOCK_BACK = 420                 # its far edge
# Ten rows, back to front, each shifted half a step against the next, so every creature's feet show
# between the two in front of it; the left column leaves room for a ponytail, the right one keeps
# the creatures on the planks. The last three places are where the water and fishing rides land.
DOCK_COLUMNS = [(-912, -624), (-768, -480)]   # the even rows', the odd rows'
DOCK_ROWS = [365 - 105 * k for k in range(10)]
WALKWAY = -670                  # the planks in front of the last row, where a swimmer walks off
SPAWN = (-1250, -100)           # where the party enters, off the left edge
SHORE = (DOCK_RIGHT - 30, WALKWAY)         # the ladder out of the water at the dock's front corner
EXIT = (-1260, WALKWAY)         # off the left edge along the walkway

# ---- The water: where a thrown creature falls in ----
SPLASH = (60, -690)             # open water in front of the boat, clear of dock, deck and arrow

# ---- The boat ----
SEAT_COLUMNS = [-145, 25, 195, 365]
SEAT_ROWS = [255, 30, -195, -420]  # far enough apart that a passenger's hair leaves the feet behind it in view
DECK_LEFT, DECK_RIGHT, DECK_BACK, DECK_FRONT = -250, 555, 330, -510
HULL_DEPTH = 100                # the hull's side below the deck's front edge
BOW_TIP = (820, -80)
CAPTAIN = (680, -185)           # his feet, on the bow behind the wheel
FISHING_START = (300, 480)      # where the catch hangs on his line (its feet: it lies along +x)
FISHING_MID = (-260, 720)       # the bend of its flight onto the dock
BOAT_SPEED = 9.0                 # units a frame at departure (the scene's own, over the code's 1.5): out of sight before the captain's exit ends


def seat_position(seat):
    return SEAT_COLUMNS[seat % 4], SEAT_ROWS[seat // 4]


def slot_order(y):
    """The sorting order by height: a creature nearer the viewer (lower) stands in front."""
    return int((800 - y) / 10)


# ---- The four boats: which seats are neighbours ----
# Seat n is row n // 4 (back to front) and column n % 4 (left to right); its location id is n + 1.

def _row_pairs(seat):
    r, c = divmod(seat, 4)
    return [r * 4 + c + d for d in (-1, 1) if 0 <= c + d < 4]


def _grid(seat, diagonal, blocks):
    r, c = divmod(seat, 4)
    out = []
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr, dc) == (0, 0) or (dr and dc and not diagonal):
                continue
            rr, cc = r + dr, c + dc
            if not (0 <= rr < 4 and 0 <= cc < 4):
                continue
            if blocks and dr and rr // 2 != r // 2:
                continue  # the two halves of the deck are apart
            out.append(rr * 4 + cc)
    return out


BOATS = [
    # Level 0: four benches of four, neighbours side by side.
    {"neighbours": [_row_pairs(s) for s in range(16)], "cargo": "Crates"},
    # Level 1: two decks of two rows each, neighbours side by side and one behind the other.
    {"neighbours": [_grid(s, False, True) for s in range(16)], "cargo": "Barrels"},
    # Level 2: one deck, neighbours side by side and one behind the other.
    {"neighbours": [_grid(s, False, False) for s in range(16)], "cargo": "Sacks"},
    # Level 3: one deck, neighbours all round, corners too.
    {"neighbours": [_grid(s, True, False) for s in range(16)], "cargo": "Chest"},
]
