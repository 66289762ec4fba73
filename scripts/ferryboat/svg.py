"""The harbour's pictures: drawkit's world pictures (drawn around their centre, y up) in the harbour's palette."""
from drawkit import svg as kit
from drawkit.svg import INK, LINE, THIN, closed_smooth, fmt, smooth  # noqa: F401  (re-exported for the others)

SKY, SKY_LOW, WATER, DEEP = "#9fd8f5", "#5fb4e6", "#3f8fd1", "#2f6fb0"
GRASS, GRASS2, GRASS3 = "#8fd16a", "#5fae4a", "#3f8a3c"
SAND, WOOD, DARKWOOD, STONE, STONE2 = "#e8c891", "#c8945a", "#8a5a3a", "#b8b3c8", "#8a85a0"
PANEL, BUTTON, BUTTON_DOWN, ACCENT = "#fff7e8", "#ffcf4a", "#f0a92a", "#ff7a59"
WHITE = "#ffffff"
NAVY, NAVY_LIGHT, GOLD, RED = "#34407a", "#4a5a9e", "#ffd21f", "#e0302a"
SKIN, SKIN_SHADE, CHEEK, BEARD, BEARD_SHADE = "#f2c6a0", "#e0a97f", "#ff9ca0", "#f4f1ea", "#d9d3c8"


class Picture(kit.Picture):
    def gradient(self, name, stops, box=("0", "0", "0", "1")):
        """The harbour's ramps keep the fractional box their pictures were made with (the game's reader
        draws only percent boxes: see ART.md before changing a harbour picture's ramp)."""
        return super().gradient(name, stops, box)
