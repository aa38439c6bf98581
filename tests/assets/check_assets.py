#!/usr/bin/python3
"""Checks a generated assets root: every file of its manifest exists and decodes, every name
a scene or particle file uses is in the manifest, and every scene file holds what the game
looks up in it (tests/assets/scenes.json), every file the game builds a name for exists
(tests/assets/files.json), and every picture with writing shows words, not codes, in the
script of its language and drawn by a font made for that script (tests/assets/writing.json).
Placed on the window as the game places it, on four window shapes, every tap target and piece
of information stays inside the window and clear of the banner strip and the global buttons,
and every tap target is a fingertip's size.

Usage: check_assets.py --assets DIR
Exit status 0 when everything holds; otherwise each problem is printed on its own line.
"""

import argparse
import itertools
import json
import math
import os
import plistlib
import re
import struct
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
SEARCH_FOLDERS = ("common", "sound", "particle")
KINDS = ("png", "mp3", "plist", "csb", "ttf")

NODE_TYPES = ("node", "sprite", "text", "particle", "progress", "scene")
COMMON_FIELDS = {"type", "name", "tag", "position", "anchor", "scale", "rotation", "opacity",
                 "color", "visible", "z", "id", "size", "children"}
TYPE_FIELDS = {"node": set(), "sprite": {"texture"}, "text": {"text", "fontSize"},
               "particle": {"file"}, "progress": {"texture", "percent"}, "scene": {"file"}}
TRACK_PROPERTIES = ("position", "scale", "rotation", "opacity", "visible", "texture", "color")
EASES = ("backOut", "backIn", "sineInOut", "sineOut", "sineIn")

PARTICLE_NUMBERS = ("maxParticles", "duration", "emissionRate", "lifespan", "lifespanVariance",
                    "angle", "angleVariance", "speed", "speedVariance", "gravityX", "gravityY",
                    "radialAccel", "tangentialAccel", "positionVarianceX", "positionVarianceY",
                    "startSize", "startSizeVariance", "endSize", "startSpin", "endSpin") + tuple(
    p + c for p in ("startColor", "endColor") for c in ("Red", "Green", "Blue", "Alpha"))
PARTICLE_KEYS = set(PARTICLE_NUMBERS) | {"texture", "additive"}

# A small child's fingertip: the smallest box a tap target may have, in design units.
MIN_TARGET = 64

# Scripts the game's own fallback font cannot shape: their letters, and the family of fonts
# that must draw them.
SCRIPTS = {
    "ar": ((0x0600, 0x06FF), (0x0750, 0x077F), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)),
    "th": ((0x0E00, 0x0E7F),),
    "zh": ((0x3400, 0x4DBF), (0x4E00, 0x9FFF)),
    "ja": ((0x3040, 0x30FF), (0x3400, 0x4DBF), (0x4E00, 0x9FFF)),
    "ko": ((0x1100, 0x11FF), (0x3130, 0x318F), (0xAC00, 0xD7AF)),
}
SCRIPT_FONT = "Noto"
CODE = re.compile(r"[A-Za-z]{2,3}(?:[-_][A-Za-z0-9]{2,4})?")


class Report:
    def __init__(self):
        self.problems = []

    def add(self, where, what):
        self.problems.append(f"{where}: {what}")


# ---------------------------------------------------------------- lookups

def resolve(name, paths):
    """The path the game finds `name` at: the root first, then each search folder."""
    for prefix in ("",) + tuple(f + "/" for f in SEARCH_FOLDERS):
        if prefix + name in paths:
            return prefix + name
    return None


def load_manifest(root, report, writing=None):
    """{path: kind} of the manifest; problems with the manifest itself go to report. A dict
    given as writing receives {path: the words the generator drew on that picture}."""
    try:
        with open(os.path.join(root, "manifest.json"), encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        report.add("manifest.json", f"unreadable: {e}")
        return {}
    entries = {}
    for i, entry in enumerate(doc.get("files", []) if isinstance(doc, dict) else []):
        if not isinstance(entry, dict) or not all(k in entry for k in ("path", "name", "kind")):
            report.add("manifest.json", f"entry {i} lacks path, name or kind")
            continue
        path, kind = entry["path"], entry["kind"]
        if kind not in KINDS:
            report.add(path, f"unknown kind {kind!r}")
        if path in entries:
            report.add(path, "listed twice")
        entries[path] = kind
        if writing is not None and "writing" in entry:
            writing[path] = entry["writing"]
    # Every name must lead the engine's search to its own file, not to another one.
    for entry in doc.get("files", []) if isinstance(doc, dict) else []:
        if isinstance(entry, dict) and "path" in entry and "name" in entry:
            found = resolve(entry["name"], entries)
            if found != entry["path"]:
                report.add(entry["path"], f"the game's name {entry['name']!r} finds {found!r}")
    if not entries:
        report.add("manifest.json", "lists no files")
    return entries


# ---------------------------------------------------------------- decoders

def check_png(path, report, where):
    try:
        surface = cairo.ImageSurface.create_from_png(path)
    except (cairo.Error, OSError, MemoryError) as e:
        report.add(where, f"does not decode as PNG: {e}")
        return None
    if surface.get_width() < 1 or surface.get_height() < 1:
        report.add(where, "PNG has no pixels")
        return None
    return surface.get_width(), surface.get_height()


BITRATES = {  # (MPEG-1, MPEG-2/2.5) layer III, kbit/s by index
    1: (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320),
    2: (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160),
}
RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def mp3_frames(data):
    """Number of MPEG layer III frames that chain from the start to the end of data, or an
    error string. An ID3v2 tag at the start and an ID3v1 tag at the end are allowed."""
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = data[6] << 21 | data[7] << 14 | data[8] << 7 | data[9]
        pos = 10 + size
    end = len(data) - 128 if data[-128:-125] == b"TAG" else len(data)
    frames = 0
    while pos + 4 <= end:
        (h,) = struct.unpack(">I", data[pos:pos + 4])
        if h >> 21 != 0x7FF:
            return f"no frame sync at byte {pos}"
        version = (h >> 19) & 3
        layer = (h >> 17) & 3
        bitrate_index = (h >> 12) & 15
        rate_index = (h >> 10) & 3
        padding = (h >> 9) & 1
        if version == 1 or layer != 1 or bitrate_index in (0, 15) or rate_index == 3:
            return f"bad frame header at byte {pos}"
        bitrate = BITRATES[1 if version == 3 else 2][bitrate_index] * 1000
        rate = RATES[version][rate_index]
        length = (144 if version == 3 else 72) * bitrate // rate + padding
        pos += length
        frames += 1
    if pos > end:
        return "last frame is cut short"
    return frames


def check_mp3(path, report, where):
    with open(path, "rb") as f:
        data = f.read()
    result = mp3_frames(data) if data else "empty file"
    if isinstance(result, str):
        report.add(where, f"not a valid MP3 stream: {result}")
    elif result < 2:
        report.add(where, "MP3 has no audio frames")


def check_plist(path, paths, report, where):
    try:
        with open(path, "rb") as f:
            doc = plistlib.load(f)
    except (plistlib.InvalidFileException, ValueError, OSError) as e:
        report.add(where, f"not a property list: {e}")
        return
    if not isinstance(doc, dict):
        report.add(where, "property list is not a dictionary")
        return
    for key in sorted(set(doc) - PARTICLE_KEYS):
        report.add(where, f"unknown particle key {key!r}")
    for key in sorted(PARTICLE_KEYS - set(doc)):
        report.add(where, f"missing particle key {key!r}")
    for key in PARTICLE_NUMBERS:
        if key in doc and (isinstance(doc[key], bool) or not isinstance(doc[key], (int, float))):
            report.add(where, f"{key} is not a number")
    if "additive" in doc and not isinstance(doc["additive"], bool):
        report.add(where, "additive is not a boolean")
    texture = doc.get("texture")
    if isinstance(texture, str):
        found = resolve(texture, paths)
        if found is None or paths[found] != "png":
            report.add(where, f"texture {texture!r} is not in the manifest")
    elif "texture" in doc:
        report.add(where, "texture is not a file name")


def check_ttf(path, report, where):
    with open(path, "rb") as f:
        magic = f.read(4)
    if magic not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
        report.add(where, "not a TrueType font")


# ---------------------------------------------------------------- scene files

def is_pair(v):
    return isinstance(v, list) and len(v) == 2 and all(
        isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)


def check_node(node, where, report, ids, refs):
    if not isinstance(node, dict):
        report.add(where, "element is not an object")
        return
    kind = node.get("type")
    if kind not in NODE_TYPES:
        report.add(where, f"unknown type {kind!r}")
        return
    here = f"{where}/{node.get('name', '?')}"
    for key in sorted(set(node) - COMMON_FIELDS - TYPE_FIELDS[kind]):
        report.add(here, f"field {key!r} is not in the format")
    for key in ("position", "anchor", "scale", "size"):
        if key in node and not is_pair(node[key]):
            report.add(here, f"{key} is not a pair of numbers")
    for key in ("tag", "z", "id", "opacity"):
        if key in node and (not isinstance(node[key], int) or isinstance(node[key], bool)):
            report.add(here, f"{key} is not an integer")
    if "opacity" in node and isinstance(node["opacity"], int) and not 0 <= node["opacity"] <= 255:
        report.add(here, "opacity outside 0..255")
    if "visible" in node and not isinstance(node["visible"], bool):
        report.add(here, "visible is not a boolean")
    if "color" in node and not (isinstance(node["color"], list) and len(node["color"]) == 3):
        report.add(here, "color is not three numbers")
    if "id" in node:
        if node["id"] in ids:
            report.add(here, f"id {node['id']} is used twice")
        ids.add(node["id"])
    if kind in ("sprite", "progress"):
        if not isinstance(node.get("texture"), str):
            report.add(here, "has no texture")
        else:
            refs.append((here, node["texture"], "png"))
    if kind in ("particle", "scene"):
        if not isinstance(node.get("file"), str):
            report.add(here, "has no file")
        else:
            refs.append((here, node["file"], "plist" if kind == "particle" else "csb"))
    if kind == "text" and not isinstance(node.get("text"), str):
        report.add(here, "has no text")
    if kind == "progress" and not isinstance(node.get("percent", 0), (int, float)):
        report.add(here, "percent is not a number")
    children = node.get("children", [])
    if not isinstance(children, list):
        report.add(here, "children is not a list")
        return
    for child in children:
        check_node(child, here, report, ids, refs)


def check_timeline(timeline, ids, where, report, refs):
    if not isinstance(timeline, dict):
        report.add(where, "timeline is not an object")
        return
    duration = timeline.get("duration")
    if not isinstance(timeline.get("fps"), int) or not isinstance(duration, int) or duration < 1:
        report.add(where, "timeline needs whole fps and duration")
        return
    for i, track in enumerate(timeline.get("tracks", [])):
        at = f"{where} track {i}"
        if track.get("id") not in ids:
            report.add(at, f"id {track.get('id')!r} names no node")
        prop = track.get("property")
        if prop not in TRACK_PROPERTIES:
            report.add(at, f"unknown property {prop!r}")
        keys = track.get("keys", [])
        if not keys:
            report.add(at, "has no keys")
        frames = [k.get("frame") for k in keys]
        if frames != sorted(frames) or any(
                not isinstance(f, int) or not 0 <= f <= duration for f in frames):
            report.add(at, "key frames must be whole, in order and inside the timeline")
        for k in keys:
            v = k.get("value")
            if "ease" in k and k["ease"] not in EASES:
                report.add(at, f"unknown ease {k['ease']!r}")
            if prop in ("position", "scale") and not is_pair(v):
                report.add(at, f"{prop} value {v!r} is not a pair")
            elif prop in ("rotation", "opacity") and not isinstance(v, (int, float)):
                report.add(at, f"{prop} value {v!r} is not a number")
            elif prop == "visible" and not isinstance(v, bool):
                report.add(at, f"visible value {v!r} is not a boolean")
            elif prop == "texture":
                refs.append((at, v, "png"))


def check_scene(path, paths, report, where):
    """The parsed document, or None when it is not a scene file in our format."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        report.add(where, f"not JSON: {e}")
        return None
    if not isinstance(doc, dict) or doc.get("version") != 1:
        report.add(where, "not a version 1 scene file")
        return None
    size = doc.get("size")
    if not is_pair(size) or min(size) <= 0:
        report.add(where, "size is not a positive pair")
    root = doc.get("root")
    if not isinstance(root, dict) or root.get("type") != "node":
        report.add(where, "root is not a node")
        return None
    ids, refs = set(), []
    check_node(root, where, report, ids, refs)
    if "timeline" in doc:
        check_timeline(doc["timeline"], ids, where, report, refs)
    for at, name, kind in refs:
        found = resolve(name, paths) if isinstance(name, str) else None
        if found is None or paths[found] != kind:
            report.add(at, f"{kind} {name!r} is not in the manifest")
    return doc


# ---------------------------------------------------------------- writing on pictures

def in_script(text, lang):
    ranges = SCRIPTS.get(lang, ())
    return any(lo <= ord(ch) <= hi for ch in text for lo, hi in ranges)


def is_code(text, lang):
    """A language or country code ("AR", "zh", "pt-BR") where words should be."""
    t = text.strip()
    if not CODE.fullmatch(t):
        return False
    primary = t.replace("_", "-").split("-")[0].casefold()
    return t.isupper() or primary == lang.split("-")[0].casefold()


def check_words(path, words, report):
    """Each piece of writing the generator drew on a picture."""
    if not isinstance(words, list):
        report.add(path, "writing is not a list")
        return
    for w in words:
        if not isinstance(w, dict) or not all(isinstance(w.get(k), str)
                                              for k in ("text", "lang", "font", "file")):
            report.add(path, f"writing {w!r} lacks text, lang, font or file")
            continue
        text, lang = w["text"], w["lang"]
        if is_code(text, lang):
            report.add(path, f"writes the code {text!r} instead of words")
        scripts = [s for s in SCRIPTS if in_script(text, s)]
        if scripts and not (w["font"].startswith(SCRIPT_FONT) and w["file"].startswith(SCRIPT_FONT)):
            report.add(path, f"{text!r} is not drawn with a {SCRIPT_FONT} font ({w['font']}, {w['file']})")


def check_writing(writing, paths, rules, report):
    for path, words in sorted(writing.items()):
        check_words(path, words, report)
    wanted = {}
    for pattern in rules.get("perLanguage", []):
        for tag, lang in rules.get("languages", {}).items():
            wanted[pattern.format(tag=tag)] = lang
    wanted.update(rules.get("fixed", {}))
    for name, lang in sorted(wanted.items()):
        path = resolve(name, paths)
        if path is None:
            report.add(name, "a picture with writing the game shows, the manifest lacks it")
            continue
        words = [w for w in writing.get(path, []) if isinstance(w, dict) and w.get("lang") == lang]
        if not words:
            report.add(path, f"has no writing in {lang}")
        elif lang in SCRIPTS and not any(in_script(w.get("text", ""), lang) for w in words):
            report.add(path, f"has no {lang} writing in its own script")


# ---------------------------------------------------------------- what the game looks up

SEGMENT = re.compile(r"^(?P<name>[^#]+)(?:#(?P<tag>-?\d+))?$")


def matches(node, segment):
    m = SEGMENT.match(segment)
    if not m:
        return False
    name_ok = m["name"] == "*" or node.get("name") == m["name"]
    return name_ok and (m["tag"] is None or node.get("tag") == int(m["tag"]))


def depth_first(node):
    for child in node.get("children", []):
        yield child
        yield from depth_first(child)


def find_all(root, path):
    """Nodes at `path`: names separated by "/", the first searched at any depth (depth
    first, children in order) unless the path starts with "/" (a child of the root);
    "name#tag" picks by tag and "*" matches any name. Every later segment is looked up
    among the previous node's children. "" is the root itself."""
    if path == "":
        return [root]
    anchored = path.startswith("/")
    segments = path.strip("/").split("/")
    if anchored:
        current = [c for c in root.get("children", []) if matches(c, segments[0])]
    else:
        first = next((n for n in depth_first(root) if matches(n, segments[0])), None)
        current = [first] if first else []
    for segment in segments[1:]:
        current = [c for n in current for c in n.get("children", []) if matches(c, segment)]
    return current


def content_size(node, sizes):
    """A node's content size: its own, else its picture's for a sprite; (0, 0) when neither."""
    size = node.get("size")
    if size is None and node.get("type") in ("sprite", "progress"):
        size = sizes.get(node.get("texture"))
    return size or (0, 0)


def node_box(doc, chain, sizes):
    """The design-space size of the last node of chain (root first), from its size or its
    texture and every scale on the way."""
    size = content_size(chain[-1], sizes)
    if not size[0] or not size[1]:
        return None
    sx, sy = 1.0, 1.0
    for n in chain[1:]:
        s = n.get("scale", [1, 1])
        sx, sy = sx * abs(s[0]), sy * abs(s[1])
    return size[0] * sx, size[1] * sy


def chain_to(root, target):
    def walk(node, chain):
        if node is target:
            return chain + [node]
        for child in node.get("children", []):
            found = walk(child, chain + [node])
            if found:
                return found
        return None
    return walk(root, [])


def expand(pattern):
    """"a{1-3}_{0,2}.png" -> every name the ranges and lists spell."""
    parts = re.split(r"(\{[^}]*\})", pattern)
    choices = []
    for part in parts:
        if part.startswith("{") and part.endswith("}"):
            values = []
            for item in part[1:-1].split(","):
                if "-" in item:
                    lo, hi = item.split("-")
                    values.extend(str(v) for v in range(int(lo), int(hi) + 1))
                else:
                    values.append(item)
            choices.append(values)
        else:
            choices.append([part])
    return ["".join(c) for c in itertools.product(*choices)]


def named(node, child_name):
    return child_name == "*" or node.get("name") == child_name


def check_requirements(name, doc, req, sizes, paths, report):
    root = doc["root"]
    if "size" in req and doc.get("size") != req["size"]:
        report.add(name, f"canvas is {doc.get('size')}, the screen needs {req['size']}")
    if req.get("timeline") and not doc.get("timeline", {}).get("tracks"):
        report.add(name, "has no timeline, the game plays one")
    for path, want in req.get("nodes", {}).items():
        found = find_all(root, path)
        if not found:
            report.add(name, f"no node {path!r}")
            continue
        node = found[0]
        if "type" in want and node.get("type") != want["type"]:
            report.add(name, f"{path!r} is a {node.get('type')}, needs a {want['type']}")
        if "opacity" in want and node.get("opacity", 255) != want["opacity"]:
            report.add(name, f"{path!r} has opacity {node.get('opacity', 255)}, needs {want['opacity']}")
        kids = node.get("children", [])
        for child_name, count in want.get("count", {}).items():
            n = sum(1 for c in kids if named(c, child_name))
            if n != count:
                report.add(name, f"{path!r} has {n} children {child_name!r}, needs {count}")
        for child_name, count in want.get("minCount", {}).items():
            n = sum(1 for c in kids if named(c, child_name))
            if n < count:
                report.add(name, f"{path!r} has {n} children {child_name!r}, needs at least {count}")
        for child_name, tags in want.get("tags", {}).items():
            have = sorted(c.get("tag") for c in kids if named(c, child_name))
            if have != sorted(tags):
                report.add(name, f"{path!r} children {child_name!r} have tags {have}, need {sorted(tags)}")
        for child_name, pattern in want.get("tagFiles", {}).items():
            for c in kids:
                if named(c, child_name) and resolve(pattern.format(tag=c.get("tag")), paths) is None:
                    report.add(name, f"{path!r} child {child_name!r}#{c.get('tag')} has no file "
                                     f"{pattern.format(tag=c.get('tag'))!r}")
        for child_name, rule in want.get("freeTags", {}).items():
            free = [c.get("tag") for c in kids if named(c, child_name)
                    and c.get("tag") not in rule["locked"]]
            if len(free) < rule["min"]:
                report.add(name, f"{path!r} has {len(free)} unlocked {child_name!r}, the game needs {rule['min']}")
        for sub in want.get("eachTag", []):
            for c in kids:
                if c.get("tag") is None:
                    continue
                for p in sub:
                    if not find_all(root, p.format(tag=c.get("tag"))):
                        report.add(name, f"tag {c.get('tag')} of {path!r} has no {p.format(tag=c.get('tag'))!r}")
        if want.get("target"):
            box = node_box(doc, chain_to(root, node), sizes)
            if box is None or box[0] < MIN_TARGET or box[1] < MIN_TARGET:
                report.add(name, f"{path!r} is a touch target of {box}, smaller than {MIN_TARGET} x {MIN_TARGET}")


# ---------------------------------------------------------------- the screens a child sees

# The window shapes every screen is checked on: the design's own, 4:3, 16:9 and 20:9.
WINDOWS = ((1024, 680), (1024, 768), (1280, 720), (1600, 720))
DESIGN = (1024, 680)
# The host's banner covers the top of the window: this many design units deep, scaled by
# the fit scale where the window is larger than the design (never fewer window units).
BANNER = 65
# The promotion kit's button file that the global button layer places under its menu.
PROMO_BUTTON = "kvad/kvad_hengping/kvad_app_zhuanniu.csb"

class Affine:
    """x' = a x + c y + tx, y' = b x + d y + ty, composed like the engine's transforms."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.m = (a, b, c, d, tx, ty)

    @staticmethod
    def move(x, y):
        return Affine(tx=x, ty=y)

    @staticmethod
    def scale(sx, sy):
        return Affine(sx, 0, 0, sy)

    @staticmethod
    def turn(degrees):
        """Clockwise on screen, y up."""
        r = -math.radians(degrees)
        return Affine(math.cos(r), math.sin(r), -math.sin(r), math.cos(r))

    def __mul__(self, o):
        a, b, c, d, tx, ty = self.m
        oa, ob, oc, od, otx, oty = o.m
        return Affine(a * oa + c * ob, b * oa + d * ob, a * oc + c * od, b * oc + d * od,
                      a * otx + c * oty + tx, b * otx + d * oty + ty)

    def box(self, w, h):
        """(x0, y0, x1, y1) around the rectangle (0, 0, w, h) transformed."""
        a, b, c, d, tx, ty = self.m
        xs = [a * x + c * y + tx for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        ys = [b * x + d * y + ty for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        return min(xs), min(ys), max(xs), max(ys)


def local_transform(node, sizes):
    """The engine's node-to-parent transform: position, clockwise rotation, scale, anchor."""
    w, h = content_size(node, sizes)
    default_anchor = (0.5, 0.5) if node.get("type") in ("sprite", "text", "particle",
                                                        "progress") else (0, 0)
    ax, ay = node.get("anchor", default_anchor)
    sx, sy = node.get("scale", (1, 1))
    x, y = node.get("position", (0, 0))
    return (Affine.move(x, y) * Affine.turn(node.get("rotation", 0)) * Affine.scale(sx, sy)
            * Affine.move(-ax * w, -ay * h))


def root_transform(doc, placement, window):
    """Where ReaderManager puts a file's root on a W x H window: the scale of its SCALETYPE,
    then the anchor and position of its ALIGNTYPE, both for the design size passed in."""
    W, H = window
    w, h = placement.get("design", DESIGN)
    scale = placement["scale"]
    sx, sy = {2: (max(W / w, H / h),) * 2, 3: (min(W / w, H / h),) * 2, 4: (W / w, H / h),
              5: (W / w,) * 2, 6: (H / h,) * 2}.get(scale, (1.0, 1.0))
    rw, rh = doc.get("size", (0, 0))
    sw, sh = sx * w, sy * h
    anchor, pos = (0, 0), (0, 0)
    align = placement["align"]
    if align == 2:
        anchor, pos = (0.5, 0.5), (W / 2, H / 2)
    elif align == 10:
        anchor, pos = (0.5, 0), (W / 2, 0)
    else:
        pos = {4: (0, H - sh), 5: (0, (H - sh) / 2), 6: ((W - sw) / 2, H - sh),
               7: (W - sw, 0), 8: (W - sw, H - sh), 9: (W - sw, (H - sh) / 2)}.get(align, (0, 0))
    return Affine.move(*pos) * Affine.scale(sx, sy) * Affine.move(-anchor[0] * rw, -anchor[1] * rh)


def window_box(chain, base, sizes):
    """The window box of the last node of chain (the root first) under the root's transform."""
    t = base
    for node in chain[1:]:
        t = t * local_transform(node, sizes)
    return t.box(*content_size(chain[-1], sizes))


def centred(x, y, w, h):
    return x - w / 2, y - h / 2, x + w / 2, y + h / 2


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def global_buttons(screen, window, sizes, docs):
    """(name, window box) of every global button resting on this kind of screen: the gear
    (its menu's home), the map button one step below it (not on the map), the promotion
    button under them and the pulsing next button at the right edge (not on the map)."""
    if screen == "none" or "mainbtn_set_on.png" not in sizes:
        return []
    W, H = window
    f = min(W / DESIGN[0], H / DESIGN[1])
    bw, bh = sizes["mainbtn_set_on.png"]
    home = ((bw * 0.5 + 10 + 10) * f, H - 150 * H / DESIGN[1])
    step = (bh + 10) * f
    stage = screen == "stage"
    out = [("the gear", centred(*home, bw * f, bh * f))]
    if stage:
        out.append(("the map button", centred(home[0], home[1] - step, bw * f, bh * f)))
        nw, nh = sizes.get("mainbtn_next.png", (bw, bh))
        out.append(("the next button", centred(W - (nw * 0.5 + 10) * f, H - 120 * H / DESIGN[1],
                                               nw * f * 1.2, nh * f * 1.2)))
    promo = docs.get(PROMO_BUTTON)
    if promo is not None:
        base = Affine.move(home[0], home[1] - ((2 if stage else 1) * step + 20)) * Affine.scale(f, f)
        for node in find_all(promo["root"], "/app_btn"):
            out.append(("the promotion button", window_box(chain_to(promo["root"], node), base, sizes)))
    return out


def check_layout(name, doc, req, table, docs, sizes, report):
    """Every tap target and every piece of information of a file, on every window: inside
    the window, clear of the banner strip, and clear of the global buttons' resting places
    (drop targets only of the banner: the buttons slide away while a drag lasts)."""
    roles = [(path, want) for path, want in req.get("nodes", {}).items()
             if want.get("target") or want.get("info") or want.get("drop")]
    for placement in req.get("placements", []):
        parent = placement.get("in")
        for window in WINDOWS:
            W, H = window
            base = root_transform(doc, placement, window)
            if parent:
                outer = table["scenes"].get(parent["file"], {}).get("placements", [])
                if parent["file"] not in docs or not outer:
                    report.add(name, f"is placed in {parent['file']!r}, which has no placement")
                    return
                base = (root_transform(docs[parent["file"]], outer[0], window)
                        * Affine.move(*parent["at"]) * base)
            banner = (0, H - BANNER * max(1.0, min(W / DESIGN[0], H / DESIGN[1])), W, H)
            buttons = global_buttons(placement["screen"], window, sizes, docs)
            for path, want in roles:
                what = "tap target" if want.get("target") else (
                    "drop target" if want.get("drop") else "information")
                for node in find_all(doc["root"], path):
                    box = window_box(chain_to(doc["root"], node), base, sizes)
                    if box[2] - box[0] <= 0 or box[3] - box[1] <= 0:
                        continue
                    at = f"{name} on {W}x{H}: {what} {path!r}"
                    travels = want.get("travels") == "x"
                    across = travels or placement.get("scrolls") == "x"
                    if box[1] < -0.5 or box[3] > H + 0.5 or not across and (
                            box[0] < -0.5 or box[2] > W + 0.5):
                        report.add(at, "reaches outside the window")
                    if placement.get("banner", True) and overlaps(box, banner):
                        report.add(at, "lies under the banner strip")
                    if what == "drop target" or travels:
                        continue
                    for button, rect in buttons:
                        if overlaps(box, rect):
                            report.add(at, f"lies under {button}")


def tags_at(doc, path, child_name):
    return sorted(c.get("tag") for n in find_all(doc["root"], path)
                  for c in n.get("children", []) if c.get("name") == child_name)


def check_all(root, report, scenes_file=None, files_file=None, writing_file=None):
    writing = {}
    paths = load_manifest(root, report, writing)
    sizes, docs = {}, {}
    for path, kind in sorted(paths.items()):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            report.add(path, "is in the manifest but missing")
            continue
        if kind == "png":
            size = check_png(full, report, path)
            if size:
                sizes[path] = size
        elif kind == "mp3":
            check_mp3(full, report, path)
        elif kind == "plist":
            check_plist(full, paths, report, path)
        elif kind == "ttf":
            check_ttf(full, report, path)
    # Scene files last: their layout checks need the picture sizes.
    by_name = {}
    for path, size in sizes.items():
        for prefix in ("",) + tuple(f + "/" for f in SEARCH_FOLDERS):
            if path.startswith(prefix):
                by_name.setdefault(path[len(prefix):], size)
    for path, kind in sorted(paths.items()):
        if kind == "csb" and os.path.isfile(os.path.join(root, path)):
            doc = check_scene(os.path.join(root, path), paths, report, path)
            if doc is not None:
                docs[path] = doc
    with open(scenes_file or os.path.join(HERE, "scenes.json"), encoding="utf-8") as f:
        table = json.load(f)
    named_docs = {}
    for name, req in table["scenes"].items():
        path = resolve(name, paths)
        if path is None:
            report.add(name, "the game loads this scene file, the manifest lacks it")
        elif path in docs:
            named_docs[name] = docs[path]
            check_requirements(name, docs[path], req, by_name, paths, report)
    for name, req in table["scenes"].items():
        if name in named_docs:
            check_layout(name, named_docs[name], req, table, named_docs, by_name, report)
    for pair in table.get("sameTags", []):
        sets = []
        for file_name, path, child in pair:
            p = resolve(file_name, paths)
            sets.append(tags_at(docs[p], path, child) if p in docs else None)
        if None not in sets and any(s != sets[0] for s in sets):
            report.add(" and ".join(f[0] for f in pair), f"tags do not pair up: {sets}")
    with open(files_file or os.path.join(HERE, "files.json"), encoding="utf-8") as f:
        required = json.load(f)["files"]
    for pattern in required:
        for name in expand(pattern):
            if resolve(name, paths) is None:
                report.add(name, "the game loads this file, the manifest lacks it")
    with open(writing_file or os.path.join(HERE, "writing.json"), encoding="utf-8") as f:
        check_writing(writing, paths, json.load(f), report)
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()
    report = check_all(args.assets, Report())
    for problem in report.problems:
        print(problem)
    print(f"assets check: {len(report.problems)} problem(s)")
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())
