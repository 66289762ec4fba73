"""What every sound script shares: the tools, the sample format, mixing, the final encoding, and the
scripts' options.

Every sound the game plays is mono Ogg Vorbis at 22,050 Hz. The scripts build each sound as 16-bit WAV
files with sox (and the speech synthesisers), mix and shape them here in plain Python, and encode the result
with oggenc. Everything is deterministic: sox runs with a fixed random seed (-R), the mixing has no
randomness of its own beyond seeded generators, and every Ogg stream gets a serial number made from its
resource path, so the same recipes give the same bytes.

Levels are peaks in dBFS. Vorbis overshoots a peak a little when it is decoded (more at low quality), so
every encoded file is decoded again: where it peaks more than HEADROOM_DB over its target, or nearer full
scale than CEILING_DB, it is levelled that much lower and encoded again. No decoded sample reaches full
scale.

Every script takes one option (main): --out DIR writes under DIR in place of assets/ (to compare two
runs), and --check makes everything in a temporary folder and says whether the committed files are the
same bytes (exit 1 when any is not).
"""
import array
import concurrent.futures
import filecmp
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RATE = 22050


def ensure_packages(packages):
    """Installs the Debian packages a script needs (only the script needs them, never the game)."""
    missing = []
    for p in packages:
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True, text=True)
        if "install ok installed" not in status.stdout:
            missing.append(p)
    if not missing:
        return
    print("installing " + " ".join(missing), file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-q"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "--no-install-recommends"] + missing, check=True,
                   env=env)


def run(args, stdin=None):
    result = subprocess.run(args, input=stdin, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(" ".join(args) + " failed: " + result.stderr.decode(errors="replace"))
    return result.stdout


def sox_synth(path, seconds, *effects):
    """A mono 16-bit WAV of `seconds` from sox's synthesiser: `effects` are the synth's waves (and
    after them any further sox effects), as in `sox -n out.wav synth SECONDS EFFECTS...`."""
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", f"{seconds:.4f}"]
        + [str(e) for e in effects])


def synth(work, seconds, *effects):
    """As sox_synth, read back as samples."""
    path = os.path.join(work, "synth_" + hashlib.sha1(repr((seconds, effects)).encode()).hexdigest() + ".wav")
    if not os.path.exists(path):  # the same arguments make the same sound: made once per folder
        sox_synth(path, seconds, *effects)
    return read_wav(path)


def read_wav(path):
    """The samples of a 16-bit WAV (mono, or the first channel) as floats in -1..1."""
    with wave.open(path, "rb") as w:
        channels, width = w.getnchannels(), w.getsampwidth()
        if width != 2:
            raise ValueError(path + " is not 16-bit")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [data[i] / 32768.0 for i in range(0, len(data), channels)]


def write_wav(path, samples, rate=RATE):
    peak = max((abs(s) for s in samples), default=0.0)
    scale = 32767.0 / peak if peak > 1.0 else 32767.0  # never clip: a hot mix is scaled down whole
    data = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def mix_into(buffer, samples, at_seconds, gain=1.0):
    """Adds samples into buffer from a time on, growing the buffer when they run past its end."""
    start = int(round(at_seconds * RATE))
    end = start + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, s in enumerate(samples):
        buffer[start + i] += s * gain
    return buffer


def wrap_loop(samples, seconds):
    """Folds whatever sounds past `seconds` back onto the start, so the sound loops without a seam."""
    n = int(round(seconds * RATE))
    body = samples[:n] + [0.0] * max(0, n - len(samples))
    tail = samples[n:]
    for i, s in enumerate(tail):
        body[i % n] += s
    return body


def crossfade_loop(samples, seconds, overlap):
    """A loop of `seconds` cut from a longer sound: its first `overlap` seconds fade in while what
    followed the cut fades out over them, so the end runs on into the start (for beds of noise)."""
    n, m = int(round(seconds * RATE)), int(round(overlap * RATE))
    if len(samples) < n + m:
        raise ValueError("a crossfaded loop needs the overlap after its end")
    out = samples[:n]
    for i in range(m):
        g = math.sin(0.5 * math.pi * i / m) ** 2
        out[i] = samples[i] * g + samples[n + i] * (1.0 - g)
    return out


def envelope(samples, shape):
    """Multiplies samples by shape(t) with t the fraction 0..1 of the sound."""
    n = max(1, len(samples) - 1)
    return [s * shape(i / n) for i, s in enumerate(samples)]


def swell(floor):
    """A breath: `floor` at both ends (so a loop meets itself), full in the middle."""
    return lambda t: floor + (1.0 - floor) * math.sin(math.pi * t) ** 2


def fade_edges(samples, seconds=0.005):
    """A few milliseconds of fade at both ends, so that a cut never clicks."""
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def serial_for(resource_path):
    return zlib.crc32(resource_path.encode("utf-8")) & 0x7FFFFFFF


def output_file(out_root, resource_path):
    path = os.path.join(out_root, resource_path + ".ogg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


HEADROOM_DB = 1.5   # how far a decoded file may peak over its target
CEILING_DB = -1.0   # and never nearer full scale than this


def decoded_peak_db(path):
    """The peak of an Ogg file as a player decodes it, in dBFS."""
    raw = run(["oggdec", "-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", "-", path])
    data = array.array("h")
    data.frombytes(raw[:len(raw) // 2 * 2])
    if sys.byteorder == "big":
        data.byteswap()
    peak = max((abs(v) for v in data), default=0)
    return 20 * math.log10(peak / 32768.0) if peak else -200.0


def encode(wav_path, out_root, resource_path, peak_db, quality, work, trim=False):
    """Levels a WAV to its peak (dBFS), optionally trims its silent ends, and writes the sound's Ogg file,
    lower again until its decoded peak keeps its headroom."""
    tag = str(serial_for(resource_path))
    source = wav_path
    if trim:
        # Leading and trailing silence goes, so that a caption lasts exactly as long as the words;
        # a few milliseconds of fade keep the cut ends from clicking.
        cut = os.path.join(work, "cut_" + tag + ".wav")
        run(["sox", "-R", wav_path, "-r", str(RATE), "-c", "1", "-b", "16", cut, "rate", "-v", str(RATE),
             "silence", "1", "0.005", "0.3%", "reverse", "silence", "1", "0.005", "0.3%", "reverse"])
        source = os.path.join(work, "trimmed_" + tag + ".wav")
        write_wav(source, fade_edges(read_wav(cut), 0.006))
    leveled = os.path.join(work, "leveled_" + tag + ".wav")
    out = output_file(out_root, resource_path)
    limit = min(CEILING_DB, peak_db + HEADROOM_DB)
    target = peak_db
    for _ in range(8):
        run(["sox", "-R", source, "-r", str(RATE), "-c", "1", "-b", "16", leveled, "rate", "-v", str(RATE),
             "gain", "-n", f"{target:g}"])
        _avoid_whole_blocks(leveled)
        run(["oggenc", "-Q", "-q", f"{quality:g}", "--serial", tag, "-o", out, leveled])
        over = decoded_peak_db(out) - limit
        if over <= 0:
            return out
        target = round(target - over - 0.25, 2)
    raise RuntimeError(f"{resource_path} still peaks over {limit:g} dBFS when decoded")


def _avoid_whole_blocks(path):
    """SDL2_mixer (2.6) decodes a Vorbis stream whose length is a whole number of 512-sample blocks 512
    samples short, so the window build would stop such a sound before the game's timing does: one more
    sample of silence keeps every sound's decoded length equal to its stated one."""
    with wave.open(path, "rb") as w:
        params, data = w.getparams(), w.readframes(w.getnframes())
    if params.nframes % 512 == 0:
        with wave.open(path, "wb") as w:
            w.setparams(params)
            w.writeframes(data + b"\0" * params.sampwidth * params.nchannels)


def encode_samples(samples, out_root, resource_path, peak_db, quality, work, edges=True):
    """Writes samples as a sound file; `edges` fades its ends (a loop keeps them as they are)."""
    raw = os.path.join(work, "raw_" + str(serial_for(resource_path)) + ".wav")
    write_wav(raw, fade_edges(samples, 0.002) if edges else samples)
    return encode(raw, out_root, resource_path, peak_db, quality, work)


def parse_args(argv, usage):
    """The scripts' options: --out DIR writes under DIR in place of assets/; --check makes everything in a
    temporary folder to compare with what is committed. Returns (out folder, check)."""
    out, check = ASSETS, False
    args = list(argv)
    if args[:1] in (["-h"], ["--help"]):
        print(usage)
        sys.exit(0)
    if args[:1] == ["--out"] and len(args) >= 2:
        out = os.path.abspath(args[1])
        args = args[2:]
    elif args[:1] == ["--check"]:
        check = True
        args = args[1:]
    if args:
        sys.exit(usage)
    return out, check


def main(argv, usage, packages, tools, body):
    """A sound script: its options, its tools, then body(out folder), which makes its sounds with
    run_jobs. With --check it tells which committed files differ from what it makes, and exits 1 then."""
    out, check = parse_args(argv, usage)
    ensure_packages(packages)
    require_tools(tools)
    if not check:
        body(out)
        return 0
    _quiet[0] = True
    with tempfile.TemporaryDirectory() as fresh:
        body(fresh)
        stale = []
        for path in _written:
            rel = os.path.relpath(path, fresh)
            committed = os.path.join(ASSETS, rel)
            if not os.path.exists(committed) or not filecmp.cmp(path, committed, shallow=False):
                stale.append(rel)
    for rel in stale:
        print("not current: assets/" + rel)
    print("%d of %d files current" % (len(_written) - len(stale), len(_written)))
    return 1 if stale else 0


def require_tools(tools):
    for tool in tools:
        if not shutil.which(tool):
            sys.exit(tool + " is missing after installing its package")


_written = []      # every file this run wrote, for the check
_quiet = [False]   # the check prints only what differs


def run_jobs(jobs, make, workers=6):
    """Runs make(job, work_folder) for every job, a few at a time, each in a folder of its own; prints
    and returns the files written, in job order."""
    def one(job):
        with tempfile.TemporaryDirectory() as work:
            return make(job, work)

    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        written = list(pool.map(one, jobs))
    _written.extend(written)
    if not _quiet[0]:
        for path in written:
            print(os.path.relpath(path, ROOT))
    return written
