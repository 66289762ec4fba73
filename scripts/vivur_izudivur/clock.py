"""The hotel's day clock: a round wooden clock with twelve places round its face, one little sun in each
place of the day still left; in its middle a sun that sinks and turns to a moon as the day runs out.

Ranges time_0 .. time_12, each from its label to the label + "_end": the clock with N suns left; the sun
just used up flashes and goes out, so a child sees a try being spent.
Stopped on the label the range shows N suns at once."""
import math

from . import measures as m
from .pictures import BUTTON, DARKWOOD, GOLD, INK, LINE, PANEL, THIN, WOOD, Picture

FRAMES = 12
NIGHT = "#34407a"
SUN_ORANGE = "#ff9a3c"


def face():
    r = m.CLOCK_RADIUS
    pic = Picture(2 * r + 40, 2 * r + 70, "The day clock's case and face, hung from a little ring.")
    pic.circle(0, r + 12, 12, None, DARKWOOD, 8)
    pic.circle(0, 0, r + 12, WOOD, INK, LINE)
    pic.circle(0, 0, r, PANEL, INK, 4)
    for k in range(m.CLOCK_MARKS):
        t = math.radians(90 - 30 * k)
        pic.circle((r - 20) * math.cos(t), (r - 20) * math.sin(t), 11, "#e8e1d0", INK, 2)
    return pic.text()


def sun_mark(kind):
    pic = Picture(40, 40, {"On": "A sun of the day still left.", "Off": "A place of the day used up.",
                           "Flash": "The sun just used up, flashing as it goes out."}[kind])
    if kind == "Off":
        pic.circle(0, 0, 9, "#c9c3d6", INK, 2)
        return pic.text()
    colour = GOLD if kind == "On" else "#ff5a3a"
    for k in range(8):
        t = math.radians(45 * k)
        pic.line([(12 * math.cos(t), 12 * math.sin(t)), (17 * math.cos(t), 17 * math.sin(t))], INK, 4)
        pic.line([(12 * math.cos(t), 12 * math.sin(t)), (17 * math.cos(t), 17 * math.sin(t))], colour, 2)
    pic.circle(0, 0, 10, colour, INK, 3)
    return pic.text()


def centre(kind):
    pic = Picture(110, 110, {"Day": "The clock's middle: a high, smiling sun.",
                             "Evening": "The clock's middle: the sun sinking behind a hill.",
                             "Night": "The clock's middle: the moon and a star."}[kind])
    if kind == "Night":
        pic.circle(0, 0, 40, NIGHT, INK, 4)
        pic.path(["M", (8, 26), "Q", (-26, 18), (-18, -12), "Q", (-6, -30), (16, -22), "Q", (-6, -10), (8, 26), "Z"],
                 "#fff2b0", INK, 3)
        pic.circle(18, 12, 4, "#fff2b0", None, 0)
        return pic.text()
    sky = "#9fd8f5" if kind == "Day" else "#ffb36b"
    pic.circle(0, 0, 40, sky, INK, 4)
    sun_y = 4 if kind == "Day" else -14
    pic.circle(0, sun_y, 18, GOLD if kind == "Day" else SUN_ORANGE, INK, 3)
    if kind == "Day":
        pic.path(["M", (-8, 0), "Q", (0, -8), (8, 0)], None, INK, 3)
        for x in (-6, 6):
            pic.circle(x, 8, 2.5, INK, None)
    pic.path(["M", (-40, -18), "Q", (0, -6), (40, -18), "L", (36, -24), "Q", (0, -44), (-36, -24), "Z"], "#5fae4a",
             INK, 3)
    return pic.text()


def all_pictures():
    return ([("ClockFace", face())] + [(f"ClockSun{k}", sun_mark(k)) for k in ("On", "Off", "Flash")]
            + [(f"ClockCentre{k}", centre(k)) for k in ("Day", "Evening", "Night")])


def mark_position(k):
    t = math.radians(90 - 30 * k)   # mark 0 at the top, then clockwise
    return round((m.CLOCK_RADIUS - 20) * math.cos(t), 1), round((m.CLOCK_RADIUS - 20) * math.sin(t), 1)


def centre_kind(left):
    return "Night" if left == 0 else "Evening" if left <= 3 else "Day"


def clip():
    labels = {}
    face_keys, centre_keys = [{"frame": 1, "x": 0, "y": 0}], []
    marks = [[] for _ in range(m.CLOCK_MARKS)]
    frame = 1
    for left in range(0, m.CLOCK_MARKS + 1):
        start = frame
        labels[f"time_{left}"], labels[f"time_{left}_end"] = start, start + FRAMES - 1
        centre_keys.append({"frame": start, "symbol": f"ClockCentre{centre_kind(left)}", "x": 0, "y": 0})
        for k in range(m.CLOCK_MARKS):
            x, y = mark_position(k)
            if k < left:
                marks[k].append({"frame": start, "symbol": "ClockSunOn", "x": x, "y": y, "scaleX": 1, "scaleY": 1})
            elif k == left and left < m.CLOCK_MARKS:
                # Stopped on the label the place is already out; played, it flashes first.
                marks[k] += [{"frame": start, "symbol": "ClockSunOff", "x": x, "y": y, "scaleX": 1, "scaleY": 1},
                             {"frame": start + 1, "symbol": "ClockSunFlash", "x": x, "y": y, "scaleX": 1.5,
                              "scaleY": 1.5, "tween": True},
                             {"frame": start + 7, "symbol": "ClockSunFlash", "x": x, "y": y, "scaleX": 0.8,
                              "scaleY": 0.8},
                             {"frame": start + 8, "symbol": "ClockSunOff", "x": x, "y": y, "scaleX": 1, "scaleY": 1}]
            else:
                marks[k].append({"frame": start, "symbol": "ClockSunOff", "x": x, "y": y, "scaleX": 1, "scaleY": 1})
        frame += FRAMES
    symbols = {s: "art/VivurIzudivur/" + s for s in ["ClockFace", "ClockSunOn", "ClockSunOff", "ClockSunFlash",
                                                       "ClockCentreDay", "ClockCentreEvening", "ClockCentreNight"]}
    layers = [{"symbol": "ClockFace", "keys": face_keys}, {"symbol": "ClockCentreDay", "keys": centre_keys}]
    layers += [{"symbol": "ClockSunOff", "keys": keys} for keys in marks]
    return {
        "about": "The hotel's day clock: time_0 to time_12 suns of the day left, each range the step down to it. "
                 "Made by scripts/draw-vivur-izudivur.",
        "frameCount": frame - 1,
        "labels": labels,
        "symbols": symbols,
        "layers": layers,
    }
