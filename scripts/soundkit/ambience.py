"""The ambient sounds of the camps, the pond and the town ("audio/ambient/" + name).

The game plays one of a module's ambient sounds every 3 to 4 seconds, so each is a few seconds long and
starts and ends quietly. Each is also a seamless loop: its bed of noise runs on from its end into its start
and breathes from a low level at both ends to full in the middle, and whatever rings on past its end is
folded back onto its start.
Quiet: peaks at -15 dBFS or lower, under the narration and the music.
"""
from . import core
from . import synth as s
from .synth import layers


def bed(k, seconds, color, floor, *filters):
    """A noise bed that breathes: `floor` at both ends, full in the middle, and runs on from its end
    into its start."""
    noise = core.crossfade_loop(k.raw(seconds + 0.5, color, *filters), seconds, 0.5)
    return core.envelope(noise, core.swell(floor))


def waves(k):
    # one wave washing in and drawing back, over the murmur of the sea
    return layers((0, 0, bed(k, 4.0, "brownnoise", 0.3, "lowpass", "700")),
                  (0, -4, bed(k, 4.0, "pinknoise", 0.05, "bandpass", "1200", "0.7q")))


def gull_call(k, high):
    return k.raw(0.35, "triangle", f"{high}-{high * 0.7:.0f}", "synth", "0.35", "sine", "fmod", "9", "lowpass",
                 "3000", "fade", "q", "0.03", "0.35", "0.2")


def gulls(k):
    return layers((0, -10, bed(k, 3.0, "brownnoise", 0.4, "lowpass", "500")),
                  (0.5, 0, gull_call(k, 1500)), (0.95, -2, gull_call(k, 1700)), (1.9, -6, gull_call(k, 1400)))


def chirp(k, freq):
    return k.raw(0.08, "sine", f"{freq}-{freq * 1.35:.0f}", "fade", "q", "0.01", "0.08", "0.05")


def birds(k):
    times = s.scatter(21, 7, 0.2, 2.4, 0.12)
    tweets = [(t, -2 * (i % 3), chirp(k, 2600 + 300 * ((i * 3) % 5))) for i, t in enumerate(times)]
    return layers((0, -18, bed(k, 3.0, "pinknoise", 0.5, "highpass", "1500", "lowpass", "5000")), *tweets)


def breeze(k):
    return layers((0, 0, bed(k, 4.0, "pinknoise", 0.25, "bandpass", "500", "0.8q")),
                  (0, -6, bed(k, 4.0, "pinknoise", 0.2, "bandpass", "1100", "1.5q")))


def croak(k, freq):
    # "rib-bit": two short rasps
    one = k.raw(0.09, "square", f"{freq}", "synth", "0.09", "sine", "amod", "35", "lowpass", "800", "fade", "q",
                "0.01", "0.09", "0.04")
    return layers((0, 0, one), (0.14, -1, one))


def frogs(k):
    return layers((0, -16, bed(k, 3.0, "brownnoise", 0.5, "lowpass", "400")),
                  (0.3, 0, croak(k, 170)), (1.2, -3, croak(k, 210)), (2.1, -1, croak(k, 150)))


def drip(k, freq):
    return s.decay(k.raw(0.12, "sine", f"{freq}-{freq * 2.2:.0f}", "fade", "q", "0.003", "0.12", "0.02"), 0.12)


def pond(k):
    times = s.scatter(5, 5, 0.2, 2.6, 0.3)
    drops = [(t, -3 * (i % 2), drip(k, 420 + 90 * ((i * 2) % 5))) for i, t in enumerate(times)]
    return layers((0, -12, bed(k, 3.0, "brownnoise", 0.4, "lowpass", "600")), *drops)


def cricket(k, freq):
    # three quick pulses of a high, thin tone
    return k.raw(0.12, "sine", f"{freq}", "synth", "0.12", "sine", "amod", "28", "lowpass", "6000", "fade", "q",
                 "0.005", "0.12", "0.03")


def crickets(k):
    parts = [(0, -18, bed(k, 3.0, "pinknoise", 0.5, "lowpass", "2000"))]
    for i in range(9):
        parts.append((0.1 + i * 0.32, -2 * (i % 2), cricket(k, 4200 if i % 2 else 4500)))
    return layers(*parts)


def town(k):
    murmur = bed(k, 4.0, "brownnoise", 0.35, "bandpass", "600", "1q", "tremolo", "3", "30")
    return layers((0, 0, murmur), (1.2, -8, s.bell(k, s.note_freq("E5"), 1.6)),
                  (1.8, -10, s.bell(k, s.note_freq("C5"), 1.6)))


# name -> (recipe, loop length in seconds, peak dBFS)
AMBIENT = {
    "Waves": (waves, 4.0, -16),
    "Gulls": (gulls, 3.0, -18),
    "Birds": (birds, 3.0, -18),
    "Breeze": (breeze, 4.0, -18),
    "Frogs": (frogs, 3.0, -17),
    "Pond": (pond, 3.0, -18),
    "Crickets": (crickets, 3.0, -20),
    "Town": (town, 4.0, -18),
}


def make(name, out_root, work):
    recipe, seconds, peak = AMBIENT[name]
    samples = core.wrap_loop(recipe(s.Kit(work)), seconds)
    return core.encode_samples(samples, out_root, "audio/ambient/" + name, peak, 0, work, edges=False)
