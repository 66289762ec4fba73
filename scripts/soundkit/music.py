"""The game's music cues ("audio/music/" + name): gentle loops of a melody over chords.

Every cue is eight bars of 4/4: a soft pad holds each bar's chord, a bass plays its root on beats 1 and 3,
an accompaniment plucks or rings the chord's notes in eighths (from a cue's higher levels on), and a lead
plays a melody that walks the scale, lands on the chord's notes on strong beats, repeats its first rhythm
in its second half and comes home to the key's first note in the last bar. The melody comes from a fixed
seed per cue, so a cue is always the same. The tails of the last notes are folded onto the start, so the
loop has no seam. Music plays under the narration: peaks at -9 dBFS.
"""
import random

from . import core
from . import synth as s

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10]}
NAMES = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]

# name -> key, mode, beats a minute, chords (root note, "maj"/"min") per bar, lead instrument,
# accompaniment instrument (or None), seed
CUES = {
    "WumbelinIsle": ("C", "major", 100, ["C maj", "G maj", "A min", "F maj", "C maj", "G maj", "F maj", "C maj"],
                     "pluck", "bell", 11),
    "Credits": ("F", "major", 84, ["F maj", "C maj", "D min", "Bb maj", "F maj", "Bb maj", "C maj", "F maj"],
                "flute", "pluck", 23),
    "HotelDL4": ("G", "major", 112, ["G maj", "E min", "C maj", "D maj", "G maj", "E min", "A min", "D maj"],
                 "pluck", None, 37),
}
for level in range(1, 5):
    CUES[f"ZerurAvedL{level}"] = ("D", "dorian", 84 + 6 * level,
                                  ["D min", "C maj", "D min", "C maj", "D min", "A min", "Bb maj", "C maj"],
                                  "flute", "pluck" if level >= 3 else None, 40 + level)
    CUES[f"VivireDirodizL{level}a"] = ("A", "minor", 88 + 6 * level,
                                       ["A min", "F maj", "C maj", "G maj", "A min", "F maj", "G maj", "A min"],
                                       "bell", "pluck" if level >= 2 else None, 50 + level)
    CUES[f"VariziZuveroL{level}a"] = ("Eb", "major", 92 + 6 * level,
                                      ["Eb maj", "C min", "Ab maj", "Bb maj", "Eb maj", "C min", "Bb maj", "Eb maj"],
                                      "pluck", "bell" if level >= 2 else None, 60 + level)

RHYTHMS = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 1, 2], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2]]


def midi(name, octave):
    return 12 * (octave + 1) + NAMES.index(name)


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def chord_notes(chord, octave):
    root, kind = chord.split()
    r = midi(root, octave)
    return [r, r + (4 if kind == "maj" else 3), r + 7]


# Where the melody heads in each bar, in steps of the scale above the key's note: rising arches that come
# home at the end.
SHAPES = [[0, 2, 4, 2, 4, 5, 3, 0], [2, 4, 5, 4, 2, 3, 1, 0], [4, 2, 3, 5, 4, 2, 1, 0], [0, 4, 5, 2, 4, 6, 3, 0]]


def melody(cue):
    """(start beat, beats, midi note) of the lead, from the cue's seed."""
    key, mode, _, chords, _, _, seed = CUES[cue]
    rng = random.Random(seed)
    tonic = midi(key, 5)
    scale = [tonic + o * 12 + d for o in (-1, 0, 1) for d in SCALES[mode]]
    scale = [n for n in scale if tonic - 5 <= n <= tonic + 14]
    home = scale.index(tonic)
    shape = rng.choice(SHAPES)
    rhythms = [rng.choice(RHYTHMS) for _ in range(4)]
    rhythms = rhythms + rhythms[:3] + [[2, 2]]
    notes, current = [], tonic
    for bar, (chord, rhythm) in enumerate(zip(chords, rhythms)):
        tones = {n % 12 for n in chord_notes(chord, 4)}
        target = scale[min(len(scale) - 1, home + shape[bar])]
        beat = 0.0
        for i, length in enumerate(rhythm):
            if bar == len(chords) - 1 and i == len(rhythm) - 1:
                current = tonic
            elif beat in (0.0, 2.0):
                # strong beats sit on the chord, near where the bar is heading
                current = min((n for n in scale if n % 12 in tones), key=lambda n: (abs(n - target), -n))
            else:
                # between them the tune steps towards its goal, or turns about a neighbour
                idx = scale.index(current)
                goal = scale.index(target)
                step = (1 if goal > idx else -1) if goal != idx else rng.choice([-1, 1])
                current = scale[max(0, min(len(scale) - 1, idx + step))]
            notes.append((bar * 4 + beat, length, current))
            beat += length
    return notes


def flute(k, freq, seconds):
    body = k.raw(seconds, "triangle", f"{freq:.2f}", "lowpass", "2400", "tremolo", "5", "15", "fade", "h",
                 f"{min(0.08, seconds / 3):.3f}", f"{seconds:.3f}", f"{min(0.25, seconds / 2):.3f}")
    return body


def pad(k, freqs, seconds):
    """The chord held softly: each note a sine with a quieter triangle an octave up, slow to swell."""
    fade = ["fade", "h", f"{seconds * 0.3:.3f}", f"{seconds:.3f}", f"{seconds * 0.4:.3f}"]
    out = []
    for f in freqs:
        core.mix_into(out, k.raw(seconds, "sine", f"{f:.2f}", *fade), 0, 0.3)
        core.mix_into(out, k.raw(seconds, "triangle", f"{f * 2:.2f}", "lowpass", "1500", *fade), 0, 0.1)
    return out


def lead_note(k, instrument, freq, seconds):
    if instrument == "flute":
        return flute(k, freq, seconds)
    if instrument == "bell":
        return s.bell(k, freq, max(0.6, seconds * 1.5))
    return s.pluck(k, freq, max(0.5, seconds * 1.4))


def render(cue, k):
    key, mode, bpm, chords, lead, accompaniment, _ = CUES[cue]
    beat = 60.0 / bpm
    out = []
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        mids = chord_notes(chord, 4)
        core.mix_into(out, pad(k, [hz(m) for m in mids], 4 * beat * 1.05), start, s.db(-14))
        root = hz(chord_notes(chord, 2)[0])
        for b in (0, 2):
            core.mix_into(out, s.pluck(k, root, 1.2 * beat * 2), start + b * beat, s.db(-6))
        if accompaniment:
            pattern = [mids[0], mids[1], mids[2], mids[1] + 0, mids[0] + 12, mids[2], mids[1], mids[2]]
            for i, m in enumerate(pattern):
                note = s.bell(k, hz(m + 12), 0.7, 1.0) if accompaniment == "bell" else s.pluck(k, hz(m), 0.6)
                core.mix_into(out, note, start + i * beat / 2, s.db(-15 if i % 2 else -13))
    for at, length, m in melody(cue):
        core.mix_into(out, lead_note(k, lead, hz(m), length * beat), at * beat, s.db(-4))
    return core.wrap_loop(out, len(chords) * 4 * beat)


def make(cue, out_root, work):
    samples = render(cue, s.Kit(work))
    # Music at a slightly better quality than speech: its notes ring and sustain.
    return core.encode_samples(samples, out_root, "audio/music/" + cue, -9, 1, work, edges=False)
