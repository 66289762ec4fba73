"""Spoken lines: which caption rows are spoken where, by whom, and how a line becomes a voice file.

The caption table (assets/Main/CaptionStrings.json) holds every spoken line's English and Spanish text, keyed
by the sound's file name. LINES below says at which resource paths each line is spoken and by which speaker.
The English voice is Festival's cmu_us_slt_arctic_hts, the Spanish one espeak-ng's Spanish voice; a speaker
other than the narrator is the same voice shifted in pitch and pace (a deep troll, a quick squirrel).

The English voice of resource "dir/name" is the file "dir/name.ogg"; the Spanish voice is "dir/es/name.ogg",
which the game plays in its place when the player's language is Spanish.
"""
import json
import os

from . import core

# Festival's own reading of the made-up names drops or blurs syllables; these keep every name as it is
# spelled, the same in every line.
PRONUNCIATIONS = {
    "zodidivo": "(((z ow) 0) ((d iy) 1) ((d iy) 0) ((v ow) 0))",
    "zavidi": "(((z aa) 0) ((v iy) 1) ((d iy) 0))",
    "rizud": "(((r iy) 1) ((z uw d) 0))",
    "arira": "(((aa) 0) ((r iy) 1) ((r aa) 0))",
    "ozav": "(((ow) 1) ((z aa v) 0))",
    "zirovuz": "(((z iy) 0) ((r ow) 1) ((v uw z) 0))",
    "arad": "(((aa) 1) ((r aa d) 0))",
    "zizad": "(((z iy) 1) ((z aa d) 0))",
    "ruvaz": "(((r uw) 1) ((v aa z) 0))",
    "uzuz": "(((uw) 1) ((z uw z) 0))",
    "ravezu": "(((r aa) 0) ((v eh) 1) ((z uw) 0))",
    "vivur": "(((v iy) 1) ((v uh r) 0))",
    "izudivur": "(((iy) 0) ((z uw) 1) ((d iy) 0) ((v uh r) 0))",
    "dezuvur": "(((d eh) 0) ((z uw) 1) ((v uh r) 0))",
    "zerur": "(((z eh) 1) ((r uh r) 0))",
    "aved": "(((aa) 1) ((v eh d) 0))",
    "vivire": "(((v iy) 0) ((v iy) 1) ((r eh) 0))",
    "dirodiz": "(((d iy) 0) ((r ow) 1) ((d iy z) 0))",
    "zozuzidivure": "(((z ow) 0) ((z uw) 0) ((z iy) 0) ((d iy) 0) ((v uw) 1) ((r eh) 0))",
    "redid": "(((r eh) 1) ((d iy d) 0))",
}

# What the synthesisers are given in place of a caption's spelling (the caption keeps its own).
SPOKEN_SPELLING = {"Zeru'r": "Zerur"}

# Speakers: how the narrator's voice is changed for them (sox pitch in cents, tempo factor) and the
# espeak-ng pitch (0-99) and speed (words a minute) of their Spanish voice.
SPEAKERS = {
    "narrator": {"pitch": 0, "tempo": 1.0, "es_pitch": 55, "es_speed": 140},
    "troll": {"pitch": -450, "tempo": 0.92, "es_pitch": 25, "es_speed": 130},
    "squirrel": {"pitch": 350, "tempo": 1.06, "es_pitch": 80, "es_speed": 150},
    "captain": {"pitch": -300, "tempo": 0.95, "es_pitch": 35, "es_speed": 135},
}

# The Spanish voice: espeak-ng's Spanish with a female variant, as the English narrator is a woman.
ES_VOICE = "es+f3"


def _names(prefix, items):
    return [prefix + str(i) for i in items]


# The map transition pictures, by path id, name the folders of their narrations; each folder holds the
# lines that the transition can choose on that path (both spellings of the toads' line among them).
MAP_TRANSITION_SETS = {
    "Path0": ["MapTrans1a", "MapTrans1b", "MapTrans1c", "MapTrans2a", "MapTrans2b", "MapTrans2c"],
    "Path1": ["MapTrans3a", "MapTrans3b", "MapTrans3c", "MapTrans3d", "MapTrans4a", "MapTrans4b", "Maptrans4b",
              "MapTrans4c", "MapTrans4d", "MapTrans5a", "MapTrans5b", "MapTrans5d"],
    "Path2": ["MapTrans6a", "MapTrans6b", "MapTrans6c", "MapTrans6d", "MapTrans7a", "MapTrans7b", "MapTrans7c",
              "MapTrans8a", "MapTrans8b", "MapTrans8c"],
    "Path3": ["MapTrans9a", "MapTrans9b", "MapTrans9c", "MapTrans10a", "MapTrans10b", "MapTrans10c",
              "MapTrans10d", "MapTrans11a", "MapTrans11b", "MapTrans11c"],
}

# (resource folder, file names, speaker). A file name is looked up in the caption table without regard
# to letter case, as the game looks up its caption.
LINES = [
    ("audio/narrator", _names("NARsuccess", range(1, 10)) + _names("NARlost", range(1, 5)), "narrator"),
    ("audio/narrator", _names("Transition1", "ABCDEF") + _names("Transition2", "ABCD"), "narrator"),
    ("audio/narrator", ["NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b", "NARrockOP1L2",
                        "NARrockOP2L2", "NARtreeOP1L1", "NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L2"], "narrator"),
    ("audio/narrator", _names("NARtownParty", range(1, 5)) + ["NARtownComplete"]
     + _names("NARtownWait", range(1, 4)) + ["NARtownCompleteWait"], "narrator"),
] + [("audio/narrator/mapinterstitial/" + s, names, "narrator") for s, names in MAP_TRANSITION_SETS.items()] + [
    ("audio/DovavOzavOpen", _names("aropen", range(1, 8)), "troll"),
    ("swf/DovavOzav/audio", ["AR1BAD2", "AR1BAD3", "ARLIKES4", "ARLIKES5"], "troll"),
    # The Dovav Ozav trolls' greetings and their asks for more toppings (assets/clips/DovavOzav/*.json).
    ("swf/DovavOzav/audio", ["ARGRUNT1"] + _names("ARHELLO", range(1, 5)) + _names("ARMORE", range(1, 4)), "troll"),
    ("swf/RizudEzerArira/audio", _names("RZAhello", range(1, 6)) + _names("RZAyes", range(1, 7))
     + _names("RZAno", range(1, 9)) + _names("RZAbye", range(1, 8)), "troll"),
    ("audio/VivurIzudivur", _names("ULEND", range(3, 7)), "squirrel"),
    # The hotel squirrel's lines: her clips say them (assets/clips/VivurIzudivur/SquirrelIntro.json, SquirrelGame.json).
    ("audio/VivurIzudivur", [f"HOTopen{level}p{step}" for level in range(1, 5) for step in (1, 2)]
     + _names("HOTsuccess", range(1, 4)) + _names("HOTfailure", (1, 2, 4)), "squirrel"),
    # The ferry captain's lines: his clip plays them (assets/clips/Ferryboat/Captain.json).
    ("audio/Ferryboat", _names("FBintro", range(1, 5)) + ["FBaccept1", "FBaccept2", "FBcomplete1"]
     + _names("FBreject", range(1, 11)) + ["FBeject1", "FBeject2"] + _names("FBsplash", range(1, 6))
     + ["FBtwoInOne1", "FBtwoInOne2"] + _names("FBwaiting", range(1, 5)) + ["FBfishOut", "FBexit"], "captain"),
]

CAPTIONS = os.path.join(core.ASSETS, "Main", "CaptionStrings.json")


def load_captions():
    with open(CAPTIONS, encoding="utf-8") as f:
        rows = json.load(f)["captionStrings"]
    return {row["filename"].upper(): row for row in rows}


def plan():
    """Every spoken file as (resource path, caption row, speaker); fails on a line without a caption
    and on a caption that nothing speaks."""
    captions = load_captions()
    jobs, spoken, missing = [], set(), []
    for folder, names, speaker in LINES:
        for name in names:
            row = captions.get(name.upper())
            if row is None:
                missing.append(folder + "/" + name)
                continue
            spoken.add(name.upper())
            jobs.append((folder + "/" + name, row, speaker))
    unspoken = sorted(set(captions) - spoken)
    if missing or unspoken:
        raise SystemExit("caption table and spoken lines disagree:\n  no caption: " + ", ".join(missing)
                         + "\n  not spoken: " + ", ".join(unspoken))
    return jobs


def spoken_text(text):
    for written, said in SPOKEN_SPELLING.items():
        text = text.replace(written, said)
    return text


def _festival(text, wav, work):
    lexicon = "\n".join(f'(lex.add.entry \'("{w}" nil {p}))' for w, p in PRONUNCIATIONS.items())
    text_file = os.path.join(work, "line.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    script = os.path.join(work, "line.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("(voice_cmu_us_slt_arctic_hts)\n" + lexicon + "\n")
    core.run(["text2wave", "-eval", script, "-o", wav, text_file])


def _espeak(text, wav, speaker):
    s = SPEAKERS[speaker]
    core.run(["espeak-ng", "-v", ES_VOICE, "-p", str(s["es_pitch"]), "-s", str(s["es_speed"]), "-w", wav,
              text])


def speak(resource_path, row, speaker, language, out_root, work):
    """Writes one line's voice in one language; returns the file written."""
    raw = os.path.join(work, "raw.wav")
    text = spoken_text(row["en"] if language == "en" else row["es"])
    if language == "en":
        _festival(text, raw, work)
    else:
        _espeak(text, raw, speaker)
    shaped = raw
    s = SPEAKERS[speaker]
    if language == "en" and (s["pitch"] or s["tempo"] != 1.0):
        shaped = os.path.join(work, "shaped.wav")
        core.run(["sox", "-R", raw, shaped, "pitch", str(s["pitch"]), "tempo", "-s", str(s["tempo"])])
    target = resource_path if language == "en" else spanish_path(resource_path)
    # Speech at a low Vorbis quality: it stays clear and keeps the game small.
    return core.encode(shaped, out_root, target, peak_db=-1, quality=-1, work=work, trim=True)


def spanish_path(resource_path):
    folder, name = resource_path.rsplit("/", 1)
    return folder + "/es/" + name
