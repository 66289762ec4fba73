"""The lengths of the voices scripts/make-voices writes, which the draw scripts time spoken clips by. A line
has an English voice and a Spanish one beside it (in es/); a clip gives the line the longer of the two."""

import math


def ogg_seconds(path):
    """The length of an Ogg Vorbis file: its last page's sample position over its rate."""
    data = path.read_bytes()
    rate = int.from_bytes(data[data.index(b"\x01vorbis") + 12:][:4], "little")
    last = data.rindex(b"OggS")
    return int.from_bytes(data[last + 6:last + 14], "little", signed=True) / rate


def voice_lengths(folder, pattern="*.ogg"):
    """Seconds of each line in the folder, the longer of its two voices (a missing Spanish one counts 0)."""
    out = {}
    for path in sorted(folder.glob(pattern)):
        spanish = folder / "es" / path.name
        out[path.stem] = max(ogg_seconds(path), ogg_seconds(spanish) if spanish.exists() else 0)
    return out


def line_frames(folder, line, root, fps=30):
    """Frames the longer of a line's two voices takes; stops the script, naming them (under `root`), when
    either voice is missing."""
    voices = [folder / f"{line}.ogg", folder / "es" / f"{line}.ogg"]
    missing = [str(v.relative_to(root)) for v in voices if not v.exists()]
    if missing:
        raise SystemExit("missing voices (run scripts/make-voices first): " + ", ".join(missing))
    return math.ceil(max(ogg_seconds(v) for v in voices) * fps)
