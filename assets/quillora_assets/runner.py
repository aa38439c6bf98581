"""Builds the catalogue into the assets root: in parallel, and without touching files whose
bytes are already right, so the build's own timestamps only move when content changes."""

import importlib
import io
import json
import multiprocessing
import os
import shutil
import subprocess
import tempfile
import wave
from array import array

import cairo

from . import text

MANIFEST = "manifest.json"


def _maker(ref):
    module, name = ref
    obj = importlib.import_module(module)
    for part in name.split("."):
        obj = getattr(obj, part)
    return obj


def _render_png(job):
    """The PNG's bytes and the words drawn on it (text.recorded)."""
    w, h = job.size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    text.start_recording()
    _maker(job.maker)(ctx, w, h, *job.args)
    surface.flush()
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue(), text.recorded()


def _encode_mp3(job, lame):
    samples, rate, bitrate = _maker(job.maker)(*job.args)
    pcm = array("h", (int(max(-1.0, min(1.0, s)) * 32000) for s in samples))
    with tempfile.TemporaryDirectory(prefix="quillora-sound-") as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        mp3_path = os.path.join(tmp, "out.mp3")
        with wave.open(wav_path, "wb") as wav:
            wav.setnchannels(1)
            wav.setsampwidth(2)
            wav.setframerate(rate)
            wav.writeframes(pcm.tobytes())
        # No ReplayGain scan and no ID3 tags: the encoder then writes nothing that varies.
        subprocess.run([lame, "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b",
                        str(bitrate), wav_path, mp3_path], check=True)
        with open(mp3_path, "rb") as f:
            return f.read()


def _content(job, lame):
    """The file's bytes, and the words drawn on it (pictures only)."""
    if job.kind == "png":
        return _render_png(job)
    if job.kind == "mp3":
        return _encode_mp3(job, lame), []
    if job.kind == "ttf":
        with open(job.args[0], "rb") as f:
            return f.read(), []
    return job.data, []


def write_if_changed(path, data):
    """True when the file was (re)written."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def _build_one(args):
    job, root, lame = args
    try:
        data, writing = _content(job, lame)
    except Exception as e:
        # Name the file: a worker's traceback alone does not say which picture broke.
        raise RuntimeError(f"{job.path}: {type(e).__name__}: {e}") from e
    return job.path, write_if_changed(os.path.join(root, job.path), data), writing


def _cost(job):
    # Long jobs first, so the pool does not end with one big picture on one core.
    if job.kind == "mp3":
        return 3_000_000
    if job.kind == "png":
        return job.size[0] * job.size[1]
    return 0


def manifest_bytes(jobs, writing=None):
    """The manifest; a picture with words on it also lists them, each with its language and
    the font that drew it ("writing")."""
    writing = writing or {}
    files = []
    for j in sorted(jobs, key=lambda j: j.path):
        entry = {"path": j.path, "name": j.name, "kind": j.kind}
        if writing.get(j.path):
            entry["writing"] = writing[j.path]
        files.append(entry)
    lines = ",\n".join("  " + json.dumps(f, separators=(",", ":"), ensure_ascii=False) for f in files)
    return ('{"version":1,"searchFolders":["common","sound","particle"],"files":[\n'
            + lines + "\n]}\n").encode("utf-8")


def _previous_paths(root):
    try:
        with open(os.path.join(root, MANIFEST), "rb") as f:
            return {e["path"] for e in json.load(f)["files"]}
    except (OSError, ValueError, KeyError, TypeError):
        return set()


def build(catalog, root, lame, jobs=None):
    """Write every file of the catalogue under root; returns (written, unchanged, removed)."""
    if shutil.which(lame) is None and not os.path.exists(lame):
        raise FileNotFoundError(f"MP3 encoder {lame} not found")
    all_jobs = sorted(catalog.jobs.values(), key=_cost, reverse=True)
    work = [(job, root, lame) for job in all_jobs]
    # The cores this process may use (a CI runner often gets fewer than the machine has).
    workers = jobs or len(os.sched_getaffinity(0)) or 2
    written = 0
    writing = {}
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        for path, changed, words in pool.imap_unordered(_build_one, work, chunksize=4):
            written += changed
            writing[path] = words
    # Files that an earlier run made and this catalogue no longer lists would otherwise
    # linger and hide a missing name from the checker.
    current = {job.path for job in all_jobs}
    removed = 0
    for stale in sorted(_previous_paths(root) - current):
        try:
            os.remove(os.path.join(root, stale))
            removed += 1
        except OSError:
            pass
    write_if_changed(os.path.join(root, MANIFEST), manifest_bytes(all_jobs, writing))
    return written, len(all_jobs) - written, removed
