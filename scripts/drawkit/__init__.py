"""Helpers the draw scripts share (svg: world pictures drawn around their centre, y up; voices: the lengths
of the spoken lines their clips are timed by)."""
