"""Helpers the draw scripts share (svg: world pictures drawn around their centre, y up)."""
