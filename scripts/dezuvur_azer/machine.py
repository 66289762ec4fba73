"""The mud machine: its body with the vat, the two pipes and the coil, the ball's window, the paint
nozzle, the turning disk, the stamping arm, the crystal gauge, the panel under the toggles with the cover
of the fill row, the launch arrow; and the clips of the body, the gauge, the disk and the arm."""
from . import measures as m
from .svg import (Picture, INK, LINE, THIN, WHITE, WOOD, DARKWOOD, MUD, MUD_DARK, MUD_LIGHT, METAL, METAL_DARK,
                  PANEL, BUTTON, ACCENT, GOLD, STONE2, shade, closed_smooth)

CX = (m.MACHINE_LEFT + m.MACHINE_RIGHT) / 2
CY = (m.MACHINE_TOP + m.MACHINE_BOTTOM) / 2
BODY_W, BODY_H = m.MACHINE_RIGHT - m.MACHINE_LEFT, m.MACHINE_TOP - m.MACHINE_BOTTOM
# The pipes' ways, in world units: pipe 1 from the mud pit up into the vat, pipe 2 from the vat to the ball.
PIPE1 = [(900, -392), (905, -330), (905, -120), (820, -110), (790, -150)]
PIPE2 = [(690, -300), (620, -300), (560, -280), (535, -250)]
COIL = (640, -300)


def body():
    p = Picture(BODY_W + 60, BODY_H + 60, "Dezuvur Azer: the mud machine's body")
    L, R, T, B = m.MACHINE_LEFT - CX, m.MACHINE_RIGHT - CX, m.MACHINE_TOP - CY, m.MACHINE_BOTTOM - CY
    p.rect(L, B, R - 140, T - 20, 26, WOOD, INK, LINE)
    p.rect(L + 14, B + 14, R - 154, B + 40, 10, shade(WOOD, 0.18), None, 0)
    for x in (L + 40, R - 180):
        p.circle(x, T - 48, 9, METAL, INK, THIN)
        p.circle(x, B + 60, 9, METAL, INK, THIN)
    # the window the ball sits in
    bx, by = m.BALL[0] - CX, m.BALL[1] - CY
    p.circle(bx, by, m.BALL_R + 26, METAL, INK, LINE)
    p.circle(bx, by, m.BALL_R + 12, "#3a3050", INK, THIN)
    # the disk's socket
    dx, dy = m.DISK[0] - CX, m.DISK[1] - CY
    p.rect(dx - 90, dy - 100, dx + 90, dy - 20, 16, METAL_DARK, INK, LINE)
    # the nozzle
    nx, ny = m.NOZZLE[0] - CX, m.NOZZLE[1] - CY
    p.path(["M", (nx + 50, ny + 20), "L", (nx - 10, ny + 12), "L", (nx - 30, ny), "L", (nx - 10, ny - 12),
            "L", (nx + 50, ny - 20), "Z"], METAL, INK, LINE)
    p.circle(nx + 54, ny, 20, ACCENT, INK, LINE)
    return p


def vat():
    p = Picture(260, 300, "Dezuvur Azer: the machine's mud vat")
    p.path(["M", (-100, 120), "L", (-110, -110), "Q", (0, -140), (110, -110), "L", (100, 120), "Z"],
           METAL, INK, LINE)
    p.ellipse(0, 120, 100, 24, MUD, INK, LINE)
    p.ellipse(-30, 124, 26, 8, MUD_LIGHT, None, 0)
    for y in (60, -20, -90):
        p.line([(-104, y), (104, y)], METAL_DARK, 8)
    return p


def pipe(points, note):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    p = Picture(max(xs) - min(xs) + 80, max(ys) - min(ys) + 80, note)
    local = [(x - cx, y - cy) for x, y in points]
    p.line(local, INK, 40)
    p.line(local, METAL, 28)
    p.line(local, WHITE, 6, opacity=0.5)
    return p, (cx, cy)


def coil():
    p = Picture(120, 90, "Dezuvur Azer: the machine's coil")
    for k in range(6):
        x = -45 + 18 * k
        p.ellipse(x, 0, 9, 30, None, INK, 10)
        p.ellipse(x, 0, 9, 30, GOLD, None, 0, opacity=0)
        p.ellipse(x, 0, 9, 30, None, "#e0a800", 5)
    return p


def mud_blob():
    p = Picture(40, 40, "Dezuvur Azer: a gulp of mud in a pipe")
    p.circle(0, 0, 14, MUD, INK, THIN)
    return p


def disk_base():
    p = Picture(190, 130, "Dezuvur Azer: the machine's turning disk")
    p.ellipse(0, -10, 84, 40, METAL_DARK, INK, LINE)
    p.ellipse(0, 0, 70, 30, METAL, INK, LINE)
    p.ellipse(-22, 8, 18, 6, WHITE, None, 0, opacity=0.5)
    return p


def barrel():
    """The barrel, drawn from its pivot (the picture's centre) up."""
    p = Picture(110, 300, "Dezuvur Azer: the disk's barrel, pointing up")
    p.rect(-30, -14, 30, 118, 14, ACCENT, INK, LINE)
    p.rect(-40, 108, 40, 134, 10, shade(ACCENT, 0.22), INK, LINE)
    p.ellipse(0, 128, 26, 6, "#3a3050", None, 0)
    p.rect(-20, 0, -10, 100, 5, WHITE, None, 0, opacity=0.5)
    p.circle(0, 0, 26, METAL_DARK, INK, LINE)
    return p


def puff():
    p = Picture(120, 100, "Dezuvur Azer: the disk's puff of mud")
    for x, y, r in [(-24, 0, 26), (18, 8, 30), (0, -14, 24)]:
        p.circle(x, y, r, MUD_LIGHT, INK, THIN)
    return p


def arm():
    """The stamping arm, hanging from its pivot (the picture's centre is the pivot): a bar and a round press."""
    p = Picture(120, 300, "Dezuvur Azer: the arm that presses the shape into the ball")
    p.rect(-12, -120, 12, 0, 10, METAL_DARK, INK, LINE)
    p.rect(-42, -146, 42, -118, 12, METAL, INK, LINE)
    p.circle(0, 0, 22, ACCENT, INK, LINE)
    return p


def gauge_frame():
    h = m.GAUGE_LEVELS * 14 + 30
    p = Picture(110, h + 40, "Dezuvur Azer: the crystal gauge of mud")
    p.rect(-40, -h / 2, 40, h / 2, 20, "#3a3050", INK, LINE)
    p.rect(-48, h / 2 - 12, 48, h / 2 + 14, 10, METAL, INK, LINE)
    p.rect(-48, -h / 2 - 14, 48, -h / 2 + 12, 10, METAL, INK, LINE)
    return p


def gauge_crystal(lit):
    p = Picture(80, 20, "Dezuvur Azer: a crystal of the gauge, " + ("lit" if lit else "dark"))
    fill = "#ffb347" if lit else "#574a6e"
    p.poly([(-28, 0), (-18, 6), (18, 6), (28, 0), (18, -6), (-18, -6)], fill, INK if lit else None, 2)
    if lit:
        p.rect(-14, 1, 8, 4, 2, WHITE, None, 0, opacity=0.7)
    return p


def toggle_panel():
    x0, x1 = m.TOGGLE_X[0] - 72, m.TOGGLE_X[-1] + 72
    y0, y1 = m.TOGGLE_Y[-1] - 72, m.TOGGLE_Y[0] + 72
    p = Picture(x1 - x0 + 20, y1 - y0 + 20, "Dezuvur Azer: the panel under the machine's toggles")
    p.rect(-(x1 - x0) / 2, -(y1 - y0) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 24, DARKWOOD, INK, LINE)
    for y in m.TOGGLE_Y:
        yy = y - (y0 + y1) / 2
        p.rect(-(x1 - x0) / 2 + 10, yy - 64, (x1 - x0) / 2 - 10, yy + 64, 18, shade(DARKWOOD, 0.2), None, 0)
    return p


def fill_cover():
    x0, x1 = m.TOGGLE_X[0] - 66, m.TOGGLE_X[-1] + 66
    y = m.TOGGLE_Y[-1]
    p = Picture(x1 - x0 + 20, 150, "Dezuvur Azer: the plate over the fill toggles (levels 0 and 1)")
    p.rect(-(x1 - x0) / 2, -64, (x1 - x0) / 2, 64, 18, METAL, INK, LINE)
    for x in (-(x1 - x0) / 2 + 24, (x1 - x0) / 2 - 24):
        for yy in (-40, 40):
            p.circle(x, yy, 8, METAL_DARK, INK, THIN)
    for k in range(7):
        x = -(x1 - x0) / 2 + 80 + k * 76
        p.line([(x - 24, -30), (x + 24, 30)], METAL_DARK, 8)
    return p


def launch_button():
    """A big red push button with a mud ball shooting up: press it and the machine fires (it must not look
    like the HUD's leave arrow)."""
    p = Picture(200, 200, "Dezuvur Azer: the launch button: press it and the machine fires")
    p.rect(-88, -86, 88, -34, 20, METAL_DARK, INK, LINE)
    p.path(["M", (-76, -44), "Q", (-80, 78), (0, 80), "Q", (80, 78), (76, -44), "Z"], "#e0302a", INK, LINE)
    p.path(["M", (-58, 10), "Q", (-50, 60), (-14, 66)], None, WHITE, 10, opacity=0.6)
    for dx in (-22, 0, 22):
        p.line([(dx, -28), (dx, -4)], WHITE, 7)
    p.circle(0, 26, 22, MUD, INK, LINE)
    p.circle(-7, 33, 6, "#b07a4e", None, 0)
    return p


def launch_glow():
    p = Picture(260, 260, "Dezuvur Azer: the launch arrow's glow")
    p.circle(0, 0, 128, "#fff3a0", None, 0, opacity=0.5)
    p.circle(0, 0, 110, "#fffbe0", None, 0, opacity=0.6)
    return p


def all_pictures():
    p1, _ = pipe(PIPE1, "Dezuvur Azer: the pipe from the mud pit into the vat")
    p2, _ = pipe(PIPE2, "Dezuvur Azer: the pipe from the vat to the ball")
    return [("MachineBody", body()), ("Vat", vat()), ("Pipe1", p1), ("Pipe2", p2), ("Coil", coil()),
            ("MudBlob", mud_blob()), ("DiskBase", disk_base()), ("Barrel", barrel()), ("Puff", puff()),
            ("Arm", arm()), ("GaugeFrame", gauge_frame()), ("CrystalLit", gauge_crystal(True)),
            ("CrystalDark", gauge_crystal(False)), ("TogglePanel", toggle_panel()), ("FillCover", fill_cover()),
            ("LaunchButton", launch_button()), ("LaunchGlow", launch_glow())]


def _along(points, t):
    """The point a fraction t of the way along a polyline."""
    import math
    lengths = [math.dist(points[i], points[i + 1]) for i in range(len(points) - 1)]
    d = t * sum(lengths)
    for i, seg in enumerate(lengths):
        if d <= seg or i == len(lengths) - 1:
            f = 0 if seg == 0 else min(1, d / seg)
            return (points[i][0] + (points[i + 1][0] - points[i][0]) * f,
                    points[i][1] + (points[i + 1][1] - points[i][1]) * f)
        d -= seg
    return points[-1]


def machine_clip():
    """The body (clip origin at the world's): "pipe1_slurp" gulps of mud ride up pipe 1 into the vat,
    "pipe2_slurp" from the vat to the ball, "coil_move" squeezes the coil; frame 1 is the machine at rest."""
    _, p1c = pipe(PIPE1, "")
    _, p2c = pipe(PIPE2, "")
    n = 16
    labels = {"rest": 1, "pipe1_slurp": 2, "pipe1_slurp_end": 1 + n, "pipe2_slurp": 2 + n,
              "pipe2_slurp_end": 1 + 2 * n, "coil_move": 2 + 2 * n, "coil_move_end": 1 + 3 * n}
    frames = 1 + 3 * n
    layers = [{"symbol": "body", "keys": [{"frame": 1, "x": CX, "y": CY}]},
              {"symbol": "pipe1", "keys": [{"frame": 1, "x": p1c[0], "y": p1c[1]}]},
              {"symbol": "vat", "keys": [{"frame": 1, "x": m.VAT[0], "y": m.VAT[1]}]},
              {"symbol": "pipe2", "keys": [{"frame": 1, "x": p2c[0], "y": p2c[1]}]}]
    for start, way in ((2, PIPE1), (2 + n, PIPE2)):
        for k in range(3):
            keys = [{"frame": 1, "empty": True}]
            for f in range(n - 2):
                t = ((f / (n - 2)) + k / 3) % 1.0
                x, y = _along(way, t)
                keys.append({"frame": start + 1 + f, "x": round(x, 1), "y": round(y, 1)})
            keys.append({"frame": start + n - 1, "empty": True})
            layers.append({"symbol": "blob", "keys": keys})
    coil_keys = [{"frame": 1, "x": COIL[0], "y": COIL[1], "tween": False}]
    for f in range(n - 1):
        import math
        s = 1 - 0.35 * math.sin(math.pi * f / (n - 1))
        coil_keys.append({"frame": 2 + 2 * n + f, "scaleX": round(s, 3)})
    coil_keys.append({"frame": frames, "scaleX": 1})
    layers.append({"symbol": "coil", "keys": coil_keys})
    return {"about": "The mud machine's body, vat, pipes and coil. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frames, "labels": labels,
            "symbols": {"body": "art/DezuvurAzer/MachineBody", "pipe1": "art/DezuvurAzer/Pipe1",
                        "pipe2": "art/DezuvurAzer/Pipe2", "vat": "art/DezuvurAzer/Vat",
                        "coil": "art/DezuvurAzer/Coil", "blob": "art/DezuvurAzer/MudBlob"},
            "layers": layers}


def gauge_clip():
    """The gauge: frame L + 1 shows L crystals lit, from the bottom (frame 1: none)."""
    frames = m.GAUGE_LEVELS + 1
    layers = [{"symbol": "frame", "keys": [{"frame": 1, "x": 0, "y": 0}]}]
    bottom = -(m.GAUGE_LEVELS - 1) * 14 / 2
    for i in range(m.GAUGE_LEVELS):
        keys = [{"frame": 1, "x": 0, "y": round(bottom + 14 * i, 1), "symbol": "dark"}]
        if i + 2 <= frames:
            keys.append({"frame": i + 2, "symbol": "lit"})
        layers.append({"symbol": "dark", "keys": keys})
    return {"about": "The crystal gauge of mud left: frame L + 1 shows L units. Made by scripts/draw-dezuvur-azer.",
            "frameCount": frames, "labels": {"empty": 1},
            "symbols": {"frame": "art/DezuvurAzer/GaugeFrame", "lit": "art/DezuvurAzer/CrystalLit",
                        "dark": "art/DezuvurAzer/CrystalDark"},
            "layers": layers}


FIRE_FRAME = 7  # the frame of a shot (from its label) when the ball leaves


def disk_clip():
    """The disk (clip origin at its centre): "shoot_left", "shoot_center", "shoot_right" turn the barrel
    (left for the first tower, right for the last), fire at FIRE_FRAME with the event "MudballFired" and
    turn it back; frame 1 at rest, pointing up."""
    n = 18
    labels, events = {"rest": 1}, []
    barrel = [{"frame": 1, "x": 0, "y": 10, "rotation": 0}]  # its pivot just above the disk
    puff = [{"frame": 1, "empty": True}]
    for i, (name, angle) in enumerate((("shoot_left", 28), ("shoot_center", 0), ("shoot_right", -28))):
        s = 2 + i * n
        labels[name], labels[name + "_end"] = s, s + n - 1
        events.append({"frame": s + FIRE_FRAME - 1, "name": "MudballFired"})
        barrel += [{"frame": s, "rotation": 0, "y": 10, "tween": True},
                   {"frame": s + FIRE_FRAME - 2, "rotation": angle, "y": 10, "tween": True},
                   {"frame": s + FIRE_FRAME, "rotation": angle, "y": -4, "tween": True},
                   {"frame": s + FIRE_FRAME + 3, "rotation": angle, "y": 10, "tween": True},
                   {"frame": s + n - 2, "rotation": 0, "y": 10}]
        import math
        a = math.radians(90 + angle)
        px, py = 110 * math.cos(a), 110 * math.sin(a) + 10
        puff += [{"frame": s + FIRE_FRAME - 1, "x": round(px, 1), "y": round(py, 1), "scaleX": 0.4, "scaleY": 0.4,
                  "alpha": 1, "tween": True},
                 {"frame": s + FIRE_FRAME + 6, "x": round(px * 1.3, 1), "y": round(py * 1.2, 1), "scaleX": 1.3,
                  "scaleY": 1.3, "alpha": 0},
                 {"frame": s + FIRE_FRAME + 7, "empty": True}]
    return {"about": "The machine's turning disk and barrel. Made by scripts/draw-dezuvur-azer.",
            "frameCount": 1 + 3 * n, "labels": labels, "events": events,
            "symbols": {"base": "art/DezuvurAzer/DiskBase", "barrel": "art/DezuvurAzer/Barrel",
                        "puff": "art/DezuvurAzer/Puff"},
            "layers": [{"symbol": "barrel", "keys": barrel}, {"symbol": "base", "keys": [{"frame": 1}]},
                       {"symbol": "puff", "keys": puff}]}


ARM_LANDS = 9  # the frame of "splat_arm_move" (from its label) when the press meets the ball


def arm_clip():
    """The arm (clip origin at its pivot): at rest it is swung up and aside; "splat_arm_move" brings it
    down onto the ball (event "SplatArmLanded"), holds it there a moment and swings it back."""
    n = 20
    s = 2
    rest = 58
    keys = [{"frame": 1, "x": 0, "y": 0, "rotation": rest},
            {"frame": s, "rotation": rest, "tween": True},
            {"frame": s + ARM_LANDS - 2, "rotation": 0, "scaleY": 1.0, "tween": True},
            {"frame": s + ARM_LANDS - 1, "rotation": 0, "scaleY": 0.94, "tween": True},
            {"frame": s + ARM_LANDS + 3, "rotation": 0, "scaleY": 1.0, "tween": True},
            {"frame": s + n - 2, "rotation": rest}]
    return {"about": "The arm that presses the shape into the ball. Made by scripts/draw-dezuvur-azer.",
            "frameCount": 1 + n, "labels": {"rest": 1, "splat_arm_move": s, "splat_arm_move_end": s + n - 1},
            "events": [{"frame": s + ARM_LANDS - 1, "name": "SplatArmLanded"}],
            "symbols": {"arm": "art/DezuvurAzer/Arm"},
            "layers": [{"symbol": "arm", "keys": keys}]}
