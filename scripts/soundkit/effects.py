"""The game's sound effects, by resource path: each one a recipe of synthesised layers.

Soft by design: rounded starts (no sound begins at full level in less than a few milliseconds), little
energy above 5 kHz, and peaks well under the narrator's (-3 dBFS): interface sounds at -12 dBFS, other
effects at -6 to -9 dBFS.
"""
from . import synth as s
from .synth import bell, layers, pluck, note_freq as nf


def ui_click(k):
    # a soft wooden tock
    return layers((0, 0, k.tone(0.05, "sine", "900-600", 0.002, 0.04)),
                  (0, -14, k.noise(0.02, "pinknoise", 0.001, 0.015, "bandpass", "2000", "1q")))


def map_place(k):
    # a place picked on the map: two bell notes going up
    return layers((0, 0, bell(k, nf("G5"), 0.6)), (0.12, 0, bell(k, nf("C6"), 0.9)))


def button_boop(k):
    return layers((0, 0, k.tone(0.12, "sine", "500-760", 0.004, 0.09)),
                  (0, -12, k.tone(0.12, "triangle", "1000-1520", 0.004, 0.09)))


def undo_whoop(k):
    return layers((0, 0, k.tone(0.25, "sine", "700-300", 0.005, 0.18)))


def echo_pop(k, sweep):
    # a pop inside a cave: a round blip with a hollow echo
    return k.raw(0.12, "sine", sweep, "fade", "q", "0.003", "0.12", "0.09", "pad", "0", "0.78", "echo", "0.8",
                 "0.7", "90", "0.45", "180", "0.25")


def dice(k):
    # a wooden die rolled on a table: a short run of knocks, slowing down
    times = [0, 0.07, 0.15, 0.21, 0.3, 0.37, 0.48]
    parts = []
    for i, t in enumerate(times):
        freq = 1100 + 140 * ((i * 5) % 4)
        parts.append((t, -i * 1.2, k.tone(0.035, "sine", f"{freq}-{freq - 300}", 0.001, 0.03)))
        parts.append((t, -16 - i, k.noise(0.02, "whitenoise", 0.001, 0.015, "bandpass", "3000", "2q")))
    return layers(*parts)


def ratchet(k):
    # gears turning: evenly spaced soft clicks
    return layers(*[(i * 0.06, -2 * (i % 2), k.tone(0.025, "square", "1400-900", 0.001, 0.02, "lowpass", "2500"))
                    for i in range(8)])


def jingle(k, notes, step, last=1.2):
    """A little tune of plucks and bells: notes as names, one every `step` seconds."""
    parts = []
    for i, name in enumerate(notes):
        hold = last if i == len(notes) - 1 else step * 2.5
        parts.append((i * step, 0, pluck(k, nf(name), hold)))
        parts.append((i * step, -9, bell(k, nf(name) * 2, hold)))
    return layers(*parts)


def chime(k, name):
    return layers((0, 0, bell(k, nf(name), 1.4)), (0, -10, bell(k, nf(name) * 1.5, 0.8)))


def splash(k, size):
    body = k.noise(0.25 + 0.25 * size, "whitenoise", 0.004, 0.2 + 0.25 * size, "lowpass", str(2500 - 500 * size),
                   "highpass", "250")
    plop = k.tone(0.12, "sine", f"{500 - 120 * size}-{200 - 40 * size}", 0.002, 0.1)
    return layers((0, 0, plop), (0.01, -4, body))


def plop(k, high):
    return layers((0, 0, k.tone(0.14, "sine", f"{220 + high}-{120 + high // 2}", 0.002, 0.12)),
                  (0, -14, k.noise(0.06, "brownnoise", 0.002, 0.05, "lowpass", "900")))


def boing(k, low, high, seconds=0.4):
    return k.raw(seconds, "sine", f"{low}-{high}", "synth", f"{seconds}", "sine", "fmod", "12", "fade", "q", "0.005",
                 f"{seconds}", f"{seconds * 0.7:.3f}")


def scuttle(k):
    return layers(*[(i * 0.045, -3 * (i % 3), k.tone(0.02, "triangle", "2400-1800", 0.001, 0.015))
                    for i in range(9)])


def sparkle(k, seed, seconds=1.2, count=9, low="C6"):
    """Glittering little bells rising in pitch."""
    base = nf(low)
    times = s.scatter(seed, count, 0, seconds * 0.7, 0.04)
    return layers(*[(t, -2 - i * 0.4, bell(k, base * (1 + 0.12 * i), 0.5, 0.6)) for i, t in enumerate(times)])


def whoosh(k, seconds=0.5, centre=900):
    return k.noise(seconds, "pinknoise", seconds * 0.4, seconds * 0.55, "bandpass", str(centre), "1.2q")


def buzz(k, seconds, freq=180):
    # bees: a soft buzzing hum that wavers
    return layers((0, 0, k.raw(seconds, "sawtooth", str(freq), "synth", str(seconds), "sine", "fmod", "7",
                              "lowpass", "900", "fade", "h", "0.2", str(seconds), str(seconds * 0.4))),
                  (0.05, -5, k.raw(seconds, "sawtooth", str(freq * 1.26), "synth", str(seconds), "sine", "fmod",
                                   "5", "lowpass", "900", "fade", "h", "0.3", str(seconds), str(seconds * 0.5))))


def thump(k, low=110):
    return layers((0, 0, k.tone(0.2, "sine", f"{low}-{low // 2}", 0.002, 0.17)),
                  (0, -10, k.noise(0.07, "brownnoise", 0.001, 0.06, "lowpass", "500")))


def steps(k, kind):
    """Two steps of a durur's feet."""
    if kind == "boots":
        one = lambda: thump(k, 140)  # noqa: E731
    elif kind == "heels":
        one = lambda: layers((0, 0, k.tone(0.04, "sine", "1800-1300", 0.001, 0.035)))  # noqa: E731
    elif kind == "rocket":
        return layers((0, 0, whoosh(k, 0.45, 1400)), (0, -8, k.tone(0.45, "sine", "300-700", 0.05, 0.3)))
    elif kind == "tank":
        return layers((0, 0, k.raw(0.5, "square", "60", "lowpass", "400", "synth", "0.5", "sine", "amod", "14",
                                   "fade", "h", "0.05", "0.5", "0.2")),
                      (0.05, -8, ratchet(k)))
    else:  # motorcycle: a small putt-putt engine
        return k.raw(0.55, "sawtooth", "90", "lowpass", "700", "synth", "0.55", "sine", "amod", "22", "fade", "h",
                     "0.05", "0.55", "0.2")
    return layers((0, 0, one()), (0.22, -2, one()))


def notice(k, n):
    """A durur spots its Wumbelin: a quick rising "hm?" and a little "hup!", a different pair for each n."""
    base = 260 + 22 * ((n * 7) % 25)
    parts = [(0, 0, k.tone(0.13, "sine", f"{base}-{base * 1.6:.0f}", 0.006, 0.1)),
             (0.17, -2, k.tone(0.09, "triangle", f"{base * 1.9:.0f}-{base * 2.2:.0f}", 0.005, 0.07, "lowpass", "3000"))]
    if n % 2:
        parts.append((0.28, -5, k.tone(0.06, "sine", f"{base * 2.3:.0f}-{base * 2.0:.0f}", 0.004, 0.05)))
    if n % 5 == 0:
        parts.insert(0, (0, -8, k.tone(0.12, "sine", f"{base * 0.6:.0f}-{base * 0.7:.0f}", 0.01, 0.1)))
    return layers(*parts)


def head_hit(k, n):
    """A Wumbelin lands on its durur: a soft knock (n 1 and 2) or a thump of its own pitch (n 3 on)."""
    if n <= 2:
        return layers((0, 0, k.tone(0.12, "sine", f"{620 - 90 * n}-{300 - 40 * n}", 0.002, 0.1)),
                      (0, -12, k.noise(0.04, "pinknoise", 0.001, 0.03, "bandpass", "1800", "2q")))
    low = 80 + 9 * n
    return layers((0, 0, thump(k, low)), (0.01, -10, k.noise(0.05, "brownnoise", 0.002, 0.04, "lowpass", "900")))


def creak(k, low, high, seconds=0.7):
    return k.raw(seconds, "sawtooth", f"{low}-{high}", "synth", str(seconds), "sine", "amod", "23", "lowpass", "1200",
                 "highpass", "120", "fade", "h", "0.12", str(seconds), str(seconds * 0.35))


def clock_tick(k):
    return layers((0, 0, k.tone(0.04, "sine", "2200-1800", 0.001, 0.035)), (0.35, -3, k.tone(0.04, "sine",
                                                                                                "1700-1400", 0.001,
                                                                                                0.035)))


def clock_chime(k):
    return layers((0, 0, bell(k, nf("G4"), 1.6)), (0.6, -2, bell(k, nf("C4"), 2.0)))


def hum(k, seconds, sweep, wave="sine"):
    return k.raw(seconds, wave, sweep, "lowpass", "1500", "fade", "h", str(seconds * 0.3), str(seconds),
                 str(seconds * 0.4))


def clunk(k, low):
    return layers((0, 0, k.tone(0.12, "square", f"{low}-{low * 0.7:.0f}", 0.002, 0.1, "lowpass", "1200")),
                  (0, -6, thump(k, low // 2)))


def two_notes(k, first, second, step=0.22, wave="triangle"):
    def note(name, seconds):
        return k.tone(seconds, wave, f"{nf(name):.1f}", 0.01, seconds * 0.7, "lowpass", "2500")
    return layers((0, 0, note(first, step * 1.5)), (step, -1, note(second, step * 2.5)))


def gurgle(k, seed):
    times = s.scatter(seed, 4, 0, 0.35, 0.07)
    parts = [(0, -6, k.noise(0.5, "brownnoise", 0.05, 0.3, "lowpass", "500"))]
    for i, t in enumerate(times):
        lo = 150 + 40 * ((seed + i) % 4)
        parts.append((t, 0, k.tone(0.09, "sine", f"{lo}-{lo * 2}", 0.004, 0.07)))
    return layers(*parts)


def splat(k):
    return layers((0, 0, k.noise(0.22, "whitenoise", 0.002, 0.2, "lowpass", "1800")),
                  (0, -4, k.tone(0.1, "sine", "260-90", 0.002, 0.09)))


def roar(k):
    # a friendly lion clearing his throat: a low rolling growl that swells and fades, never loud
    return layers((0, 0, k.raw(1.6, "sawtooth", "85-70", "synth", "1.6", "sine", "amod", "28", "lowpass", "700",
                              "fade", "h", "0.4", "1.6", "0.8")),
                  (0.1, -6, k.noise(1.4, "brownnoise", 0.4, 0.8, "lowpass", "900")))


def sizzle(k):
    return k.noise(0.5, "whitenoise", 0.02, 0.35, "bandpass", "3500", "1.5q", "tremolo", "40", "60")


def cannon(k):
    # a soft "foomp": air pushed out of a tube, and the ball leaving it
    return layers((0, 0, thump(k, 90)), (0.02, -4, whoosh(k, 0.35, 600)))


def elevator(k):
    return layers((0, 0, hum(k, 2.0, "70-140", "sawtooth")), (0, -6, k.noise(2.0, "brownnoise", 0.5, 0.8,
                                                                              "lowpass", "300")))


def radiation(k):
    return k.raw(1.2, "sine", "330", "synth", "1.2", "sine", "amod", "6", "fade", "h", "0.25", "1.2", "0.5")


EFFECTS = {
    # shell, map, creator and cubby wall (played through the interface sound player)
    "audio/sfx/Map": (ui_click, -12),
    "audio/sfx/MapPlace": (map_place, -9),
    "audio/sfx/ROCbutton1": (button_boop, -12),
    "audio/sfx/SNRUNS": (undo_whoop, -12),
    "audio/sfx/ROCoutEcho": (lambda k: echo_pop(k, "300-700"), -9),
    "audio/sfx/ROCinEcho": (lambda k: echo_pop(k, "700-280"), -9),
    "audio/sfx/SNRDICE": (dice, -9),
    "audio/sfx/BC1PICKS": (ratchet, -12),
    # the rest stops' easter eggs: a lizard's chirp, a pop of blossom or mushrooms, an owl's hoot
    "audio/sfx/EggChirp": (lambda k: layers((0, 0, k.tone(0.07, "sine", "2600-3400", 0.003, 0.05)),
                                            (0.11, -2, k.tone(0.09, "sine", "2800-3800", 0.003, 0.06))), -12),
    "audio/sfx/EggPop": (lambda k: layers((0, 0, plop(k, 80)), (0.05, -6, sparkle(k, 13, 0.5, 4, "E6"))), -10),
    "audio/sfx/EggHoot": (lambda k: layers((0, 0, k.tone(0.3, "sine", "440-400", 0.04, 0.18)),
                                           (0.42, 0, k.tone(0.45, "sine", "450-370", 0.04, 0.3))), -10),
    # a puzzle's start and end: short tunes
    "audio/sfx/EnterEQ": (lambda k: jingle(k, ["C5", "E5", "G5", "C6"], 0.14), -6),
    "audio/sfx/ExitEQ": (lambda k: jingle(k, ["G4", "C5", "E5", "G5", "E5", "C6"], 0.16, 1.0), -6),
    # Ruvaz Uzuz
    "audio/RuvazUzuz/RuvazUzuzElevatorSound": (elevator, -8),
    "audio/RuvazUzuz/RuvazUzuzTilePoweredOnSound": (lambda k: hum(k, 0.45, "220-520"), -9),
    "audio/RuvazUzuz/RuvazUzuzTilePoweredDownSound": (lambda k: hum(k, 0.45, "520-200"), -9),
    "audio/RuvazUzuz/RuvazUzuzTileRejectSound": (lambda k: two_notes(k, "E4", "C4", 0.15), -9),
    # Toads
    "audio/Toads/LPADchime1": (lambda k: chime(k, "C5"), -9),
    "audio/Toads/LPADchime2": (lambda k: chime(k, "E5"), -9),
    "audio/Toads/LPADchime3": (lambda k: chime(k, "G5"), -9),
    "audio/Toads/LPADchime4": (lambda k: chime(k, "C6"), -9),
    "audio/Toads/LPADcrab1": (lambda k: splash(k, 0), -9),
    "audio/Toads/LPADcrab2": (scuttle, -12),
    "audio/Toads/LPADfrog2": (lambda k: boing(k, 200, 480, 0.3), -9),
    "audio/Toads/LPADfrog3": (lambda k: boing(k, 160, 560, 0.45), -9),
    "audio/Toads/LPADland1": (lambda k: plop(k, 0), -9),
    "audio/Toads/LPADland2": (lambda k: plop(k, 60), -9),
    "audio/Toads/LPADsplash1": (lambda k: splash(k, 0), -8),
    "audio/Toads/LPADsplash2": (lambda k: splash(k, 1), -8),
    "audio/Toads/LPADsplash3": (lambda k: splash(k, 2), -8),
    "audio/Toads/LPADwand": (lambda k: layers((0, 0, bell(k, nf("E6"), 0.9)), (0.06, -4, bell(k, nf("B6"), 0.7))),
                             -9),
    "audio/Toads/LPADfairy": (lambda k: sparkle(k, 7, 1.6, 12, "G5"), -9),
    # Ferryboat: a seat's spring, the captain's lever, the fling off his line, his horn, the splash
    "audio/Ferryboat/FBseatPop": (lambda k: boing(k, 180, 620, 0.35), -9),
    "audio/Ferryboat/FBlever": (lambda k: clunk(k, 260), -9),
    "audio/Ferryboat/FBwhoosh": (lambda k: whoosh(k, 0.45, 1000), -9),
    "audio/Ferryboat/FBhorn": (lambda k: layers((0, 0, hum(k, 1.1, "147-147", "triangle")),
                                                (0, -3, hum(k, 1.1, "185-185", "triangle"))), -8),
    "audio/Ferryboat/FBsplash": (lambda k: splash(k, 2), -8),
    # Ravezu
    "audio/Ravezu/FLETreespin": (lambda k: whoosh(k, 0.7, 700), -9),
    "audio/Ravezu/FLElastChase": (lambda k: buzz(k, 2.0), -9),
    "audio/Ravezu/FLEbranchjump": (lambda k: boing(k, 240, 520, 0.35), -9),
    "audio/Ravezu/FLEledgeJump": (lambda k: layers((0, 0, whoosh(k, 0.4, 1100)), (0, -6, boing(k, 200, 420, 0.3))),
                                  -9),
    "audio/Ravezu/FLEland_hive1": (lambda k: layers((0, 0, thump(k)), (0.05, -6, buzz(k, 0.8, 200))), -9),
    "audio/Ravezu/FLEswarm_explosion": (lambda k: layers((0, 0, buzz(k, 1.2, 220)), (0, -6, whoosh(k, 0.6, 1200))),
                                        -9),
    "audio/Ravezu/FLEboots1": (lambda k: steps(k, "boots"), -9),
    "audio/Ravezu/FLEboots2": (lambda k: steps(k, "boots"), -10),
    "audio/Ravezu/FLEheels1": (lambda k: steps(k, "heels"), -12),
    "audio/Ravezu/FLEheels2": (lambda k: steps(k, "heels"), -13),
    "audio/Ravezu/FLErocket1": (lambda k: steps(k, "rocket"), -10),
    "audio/Ravezu/FLErocket2": (lambda k: steps(k, "rocket"), -11),
    "audio/Ravezu/FLEtank1": (lambda k: steps(k, "tank"), -10),
    "audio/Ravezu/FLEtank2": (lambda k: steps(k, "tank"), -11),
    "audio/Ravezu/FLEmotorcycle1": (lambda k: steps(k, "motorcycle"), -10),
    "audio/Ravezu/FLEmotorcycle2": (lambda k: steps(k, "motorcycle"), -11),
    # a durur notices its Wumbelin (25 of them, chosen at random), and a Wumbelin falling on its durur
    **{f"audio/Ravezu/FLEnotice{n:02d}": ((lambda n: lambda k: notice(k, n))(n), -10) for n in range(1, 26)},
    **{f"audio/Ravezu/FLEheadhit{n:02d}": ((lambda n: lambda k: head_hit(k, n))(n), -10) for n in (1, 2)},
    **{f"audio/Ravezu/FLEhit{n:02d}": ((lambda n: lambda k: head_hit(k, n + 2))(n), -10) for n in range(1, 16)},
    # Vivur Izudivur
    "audio/VivurIzudivur/HOTDoor1": (lambda k: creak(k, 110, 150), -9),
    "audio/VivurIzudivur/HOTDoor2": (lambda k: creak(k, 130, 95, 0.6), -9),
    "audio/VivurIzudivur/HOT-Clock2": (clock_tick, -9),
    "audio/VivurIzudivur/HOT-Clock3": (clock_chime, -8),
    # Vivire Dirodiz
    "audio/VivireDirodiz/SMOmainJewel": (lambda k: layers((0, 0, sparkle(k, 3, 2.2, 14, "C5")),
                                                          (0, -8, hum(k, 2.4, "180-360"))), -8),
    "audio/VivireDirodiz/SMOboardGlow": (lambda k: sparkle(k, 5, 0.6, 4, "E6"), -12),
    "audio/VivireDirodiz/SMOlever1": (lambda k: clunk(k, 300), -9),
    "audio/VivireDirodiz/SMOlever2": (lambda k: clunk(k, 380), -9),
    "audio/VivireDirodiz/SMOleverGlow": (lambda k: bell(k, nf("A6"), 0.6), -14),
    "audio/VivireDirodiz/SMOPull1": (lambda k: hum(k, 0.6, "200-400", "triangle"), -10),
    "audio/VivireDirodiz/SMOPull2": (lambda k: layers((0, 0, hum(k, 0.35, "260-300", "triangle")),
                                                      (0.3, -4, k.tone(0.03, "sine", "1500-1100", 0.001, 0.025))), -10),
    "audio/VivireDirodiz/SMOsuccess1a": (lambda k: jingle(k, ["C5", "E5", "G5"], 0.1, 0.8), -8),
    "audio/VivireDirodiz/SMOunsuccess1a": (lambda k: two_notes(k, "G4", "D4", 0.25), -9),
    "audio/VivireDirodiz/SMOcartLeave": (lambda k: layers((0, 0, ratchet(k)), (0, -4, whoosh(k, 0.6, 500))), -10),
    "audio/VivireDirodiz/SMOradiation": (radiation, -12),
    # Dezuvur Azer
    "swf/DezuvurAzer/audio/NEThit_roll_ascend": (lambda k: layers((0, 0, thump(k, 120)), (0.1, -4, k.noise(
        0.5, "brownnoise", 0.1, 0.3, "lowpass", "600")), (0.45, -4, k.tone(0.5, "sine", "300-900", 0.05, 0.35))), -8),
    **{f"swf/DezuvurAzer/audio/NETmudpump1{c}": ((lambda i: lambda k: gurgle(k, i))(i), -10)
       for i, c in enumerate("abcdef")},
    "swf/DezuvurAzer/audio/NETpaintglop2": (lambda k: plop(k, 30), -9),
    "swf/DezuvurAzer/audio/NETplateaucannon": (cannon, -8),
    "swf/DezuvurAzer/audio/NETspit2": (lambda k: k.noise(0.15, "pinknoise", 0.003, 0.12, "bandpass", "1800", "1q"),
                                       -10),
    "swf/DezuvurAzer/audio/NETsplat": (splat, -9),
    # Dovav Ozav
    "swf/DovavOzav/audio/PIZpanPit": (lambda k: layers((0, 0, bell(k, 520, 0.6, 0.7)), (0, -3, bell(k, 745, 0.5, 0.6)),
                                                       (0.15, -3, thump(k, 100))), -9),
    # The entree machine's topping toggles: three soft plops of a topping landing on the pizza.
    **{f"audio/DovavOzav/PIZtopping{i + 1}": ((lambda h: lambda k: plop(k, h))(h), -12)
       for i, h in enumerate((140, 220, 300))},
    # Zeru'r Aved
    "swf/ZerurAved/audio/SORroar": (roar, -8),
    # the floor's tiles swinging open and shut, a peg popping out of the gate's beam, the chain snapping
    # and the portcullis crashing down, the lion's stone paw lifting
    "swf/ZerurAved/audio/SORtrapdoor": (lambda k: creak(k, 210, 130, 0.35), -10),
    "swf/ZerurAved/audio/SORtileShut": (lambda k: clunk(k, 220), -11),
    "swf/ZerurAved/audio/SORpeg": (lambda k: layers((0, 0, k.tone(0.06, "sine", "900-1500", 0.002, 0.05)),
                                                    (0.03, -6, thump(k, 180))), -10),
    "swf/ZerurAved/audio/SORgateCrash": (lambda k: layers((0, 0, ratchet(k)), (0.3, 0, thump(k, 70)),
                                                          (0.32, -4, k.noise(0.5, "brownnoise", 0.01, 0.45,
                                                                             "lowpass", "700"))), -8),
    "swf/ZerurAved/audio/SORpawLift": (lambda k: layers((0, 0, creak(k, 90, 130, 0.8)), (0.2, -6, whoosh(k, 0.5, 600))),
                                       -10),
    # Zozuzidivure Redid
    "swf/ZozuzidivureRedid/audio/MAZdiverter1": (lambda k: layers((0, 0, k.tone(0.03, "sine", "1400-1000", 0.001,
                                                                                0.025)),
                                                                  (0, -4, whoosh(k, 0.25, 1000))), -10),
    "swf/ZozuzidivureRedid/audio/MAZdiverter2": (lambda k: layers((0, 0, k.tone(0.03, "sine", "1600-1150", 0.001,
                                                                                0.025)),
                                                                  (0, -4, whoosh(k, 0.25, 1200))), -10),
    "swf/ZozuzidivureRedid/audio/MAZdiverter3": (lambda k: layers((0, 0, k.tone(0.03, "sine", "1800-1300", 0.001,
                                                                                0.025)),
                                                                  (0, -4, whoosh(k, 0.25, 1400))), -10),
    "swf/ZozuzidivureRedid/audio/MAZglitter": (lambda k: sparkle(k, 11, 0.8, 6, "A5"), -12),
    "swf/ZozuzidivureRedid/audio/MAZsizzleDiverter": (sizzle, -12),
}
