"""The Wumbelins' voices: short babble in thirteen moods, 25 voices (hair letter x nose digit).

A voice is espeak-ng speaking made-up syllables from its phoneme input. The hair gives the voice its timbre
(an espeak-ng voice variant) and its consonants, the nose its pitch; every Wumbelin is small, so every voice
is raised a little. A mood gives the syllables' vowels, their pace and loudness, and a pitch contour drawn
over the whole sound with sox's bend: a cheer rises, a worry wobbles, an ouch is short and falls.

Files: "audio/wbn/" + mood + hair letter + "-Utter" + nose digit + "-", as the game asks for them
("audio/wbn/OuchN-Utter5-.ogg").
"""
import os

from . import core

HAIR_LETTERS = ["H", "J", "N", "T", "M"]  # hair traits 0 to 4
NOSE_DIGITS = ["2", "4", "3", "1", "5"]  # nose traits 0 to 4

# By hair letter: the espeak-ng variant (timbre) and the two consonants its babble is made of.
HAIR_VOICES = {
    "H": {"variant": "m3", "c": ("b", "m")},
    "J": {"variant": "f2", "c": ("l", "n")},
    "N": {"variant": "klatt2", "c": ("d", "n")},
    "T": {"variant": "m1", "c": ("g", "b")},
    "M": {"variant": "f4", "c": ("w", "m")},
}

# By nose digit: espeak-ng's pitch (0-99).
NOSE_PITCH = {"1": 30, "2": 42, "3": 54, "4": 66, "5": 78}

# Raised for every voice (cents): small creatures.
SMALL = 300


def wobble(depth, cycles, start=0.0, end=1.0, base=0):
    points = [(start, base)]
    steps = cycles * 2
    for i in range(1, steps + 1):
        t = start + (end - start) * i / steps
        points.append((t, base + (depth if i % 2 else -depth) * (1 if i < steps else 0)))
    return points


# A creature's voice peaks here (dBFS) before its mood's gain: under the narrator's, with headroom so
# that no decoded sample reaches full scale.
VOICE_PEAK_DB = -4

# By mood: the syllables (espeak-ng phonemes, with C and K for the voice's two consonants), the speed in
# words a minute, the gain in dB and the pitch contour as (fraction of the sound, cents) points.
MOODS = {
    "Brave": {"say": "C'a: K'u:m", "speed": 150, "gain": 0,
              "contour": [(0, 0), (0.4, 150), (0.8, 100), (1, -250)]},
    "Excited": {"say": "w'i: C'i K'i:", "speed": 200, "gain": 0,
                "contour": [(0, 0), (0.3, 250), (0.6, 300), (1, 700)]},
    "Happy": {"say": "C'a K'i C'u:", "speed": 170, "gain": -1,
              "contour": [(0, 0), (0.3, 300), (0.55, 50), (0.8, 350), (1, 250)]},
    "Hurray": {"say": "h'u: r'eI", "speed": 120, "gain": 0,
               "contour": [(0, -100), (0.45, 0), (0.7, 700), (1, 900)]},
    "Mutter1": {"say": "m@m C@ K@m", "speed": 150, "gain": -9,
                "contour": [(0, 0), (0.5, -150), (1, -250)]},
    "Mutter2": {"say": "h@m K@ C@ m@", "speed": 160, "gain": -9,
                "contour": [(0, -100), (0.6, -200), (1, 150)]},
    "Nervous": {"say": "@ @ C'e K'e", "speed": 180, "gain": -3,
                "contour": wobble(90, 6, base=100)},
    "Ouch": {"say": "'aU", "speed": 150, "gain": 0,
             "contour": [(0, 300), (0.25, 400), (1, -600)]},
    "Relief": {"say": "f'ju:", "speed": 110, "gain": -3,
               "contour": [(0, 200), (0.3, 250), (1, -500)]},
    "Sad": {"say": "'oU K'u:", "speed": 110, "gain": -3,
            "contour": [(0, 0), (0.4, -100), (1, -600)]},
    "Scared": {"say": "'i:k C'i:k", "speed": 210, "gain": -1,
               "contour": [(0, 400)] + wobble(120, 4, 0.1, 1.0, 500)[1:]},
    "Warning": {"say": "'V? 'oU", "speed": 140, "gain": 0,
                "contour": [(0, 300), (0.4, 350), (0.55, -300), (1, -450)]},
    "Worried": {"say": "'oU C'oU K'oU", "speed": 130, "gain": -2,
                "contour": wobble(150, 3, base=0)},
}


def resource_path(mood, hair_letter, nose_digit):
    return f"audio/wbn/{mood}{hair_letter}-Utter{nose_digit}-"


def jobs():
    return [(mood, h, n) for mood in MOODS for h in HAIR_LETTERS for n in NOSE_DIGITS]


def _bend(contour, seconds):
    """sox bend triples (delay after the previous bend, cents, duration) that draw the contour."""
    triples, end = [], 0.0
    for (t0, c0), (t1, c1) in zip(contour, contour[1:]):
        start, length = t0 * seconds, (t1 - t0) * seconds
        if length <= 0.001 or c0 == c1:
            continue
        triples.append(f"{max(0.0, start - end):.4f},{c1 - c0:.0f},{length:.4f}")
        end = start + length
    return triples


def speak(mood, hair_letter, nose_digit, out_root, work):
    m, voice = MOODS[mood], HAIR_VOICES[hair_letter]
    c, k = voice["c"]
    phonemes = m["say"].replace("C", c).replace("K", k)
    raw = os.path.join(work, "raw.wav")
    core.run(["espeak-ng", "-v", "en+" + voice["variant"], "-p", str(NOSE_PITCH[nose_digit]), "-s",
              str(m["speed"]), "-w", raw, "[[" + phonemes + "]]"])
    trimmed = os.path.join(work, "trimmed.wav")
    core.run(["sox", "-R", raw, "-r", str(core.RATE), trimmed, "silence", "1", "0.005", "0.5%", "reverse", "silence",
              "1", "0.005", "0.5%", "reverse"])
    seconds = len(core.read_wav(trimmed)) / core.RATE
    start_cents = m["contour"][0][1]
    shaped = os.path.join(work, "shaped.wav")
    effects = ["vol", "0.5", "pitch", str(SMALL + start_cents)]
    bends = _bend(m["contour"], seconds)
    if bends:
        effects += ["bend"] + bends
    core.run(["sox", "-R", trimmed, shaped] + effects)
    return core.encode(shaped, out_root, resource_path(mood, hair_letter, nose_digit),
                       peak_db=VOICE_PEAK_DB + m["gain"], quality=-1, work=work, trim=True)
