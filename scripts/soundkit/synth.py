"""Small building blocks of synthesised sounds: tones, noises, bells, plucks and envelopes.

Every source is made by sox's synthesiser (core.synth); the shaping that sox has no effect for (an
exponential decay, a mix of layers at given times) is done here on the samples.
"""
import math
import random

from . import core


class Kit:
    """The sources of one sound, made in its own working folder."""

    def __init__(self, work):
        self.work = work

    def tone(self, seconds, wave, freq, attack=0.005, release=None, *effects):
        """A tone (freq "440" or a sweep "300-600") with a soft start and end."""
        release = seconds * 0.6 if release is None else release
        return core.synth(self.work, seconds, wave, freq, "fade", "h", f"{attack:.4f}", f"{seconds:.4f}",
                          f"{release:.4f}", *effects)

    def noise(self, seconds, color, attack=0.01, release=None, *effects):
        """Filtered noise ("whitenoise", "pinknoise", "brownnoise") with a soft start and end; the effects
        (filters) come first, so that the fade shapes what is heard."""
        release = seconds * 0.6 if release is None else release
        return core.synth(self.work, seconds, color, *effects, "fade", "h", f"{attack:.4f}", f"{seconds:.4f}",
                          f"{release:.4f}")

    def raw(self, seconds, *waves_and_effects):
        return core.synth(self.work, seconds, *waves_and_effects)


def decay(samples, seconds):
    """An exponential fall to about -60 dB over `seconds`."""
    k = math.log(1000.0) / max(1e-3, seconds * core.RATE)
    return [s * math.exp(-k * i) for i, s in enumerate(samples)]


def attack(samples, seconds):
    n = max(1, int(seconds * core.RATE))
    return [s * (i / n if i < n else 1.0) for i, s in enumerate(samples)]


def gain(samples, g):
    return [s * g for s in samples]


def db(value):
    return 10 ** (value / 20.0)


def layers(*parts):
    """Mixes (start seconds, gain in dB, samples) parts into one sound."""
    out = []
    for at, g, samples in parts:
        core.mix_into(out, samples, at, db(g))
    return out


def sine_sum(kit, seconds, partials):
    """A sum of sines [(freq, level)], each its own decay: the body of a bell or a chime."""
    out = []
    for freq, level, fall in partials:
        core.mix_into(out, decay(kit.raw(seconds, "sine", f"{freq:.2f}"), fall), 0, level)
    return out


def bell(kit, freq, seconds=1.2, level=1.0):
    """A small bell: a struck tone with its inharmonic overtones dying first."""
    return attack(sine_sum(kit, seconds, [(freq, level, seconds), (freq * 2.0, level * 0.35, seconds * 0.6),
                                           (freq * 2.76, level * 0.2, seconds * 0.35),
                                           (freq * 5.4, level * 0.08, seconds * 0.2)]), 0.002)


def pluck(kit, freq, seconds=0.8, level=1.0):
    """A plucked string (sox's pluck), its bright noisy onset rounded off: a soft marimba-like note."""
    return attack(gain(decay(kit.raw(seconds, "pluck", f"{freq:.2f}", "lowpass", "1800", "lowpass", "2400"),
                             seconds), level), 0.012)


def note_freq(name):
    """Hz of a note name ("C4", "F#3", "Bb5")."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semitone = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def scatter(seed, count, start, end, min_gap=0.0):
    """`count` times between start and end from a fixed seed, at least min_gap apart where it can."""
    rng = random.Random(seed)
    times = []
    tries = 0
    while len(times) < count and tries < 1000:
        t = rng.uniform(start, end)
        tries += 1
        if all(abs(t - u) >= min_gap for u in times):
            times.append(t)
    return sorted(times)
