"""Builders for scene files (".csb"): compact JSON node trees with optional timelines.

Positions are in the parent's content space with the origin at its bottom-left corner and
y upwards, as the engine places children. Only values that differ from the engine's
defaults are written, except position and anchor, which are always written so a file
never depends on a default that differs between node kinds.
"""

import json

from .catalog import resolve


def _pair(v):
    if isinstance(v, (int, float)):
        return [_num(v), _num(v)]
    return [_num(v[0]), _num(v[1])]


def _num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


class Node:
    """One element of a scene file. Children are added in drawing order."""

    kind = "node"

    def __init__(self, name=None, pos=(0, 0), anchor=(0, 0), size=None, tag=None,
                 scale=None, rotation=None, opacity=None, color=None, visible=None, z=None,
                 children=()):
        self.name = name
        self.pos = pos
        self.anchor = anchor
        self.size = size
        self.tag = tag
        self.scale = scale
        self.rotation = rotation
        self.opacity = opacity
        self.color = color
        self.visible = visible
        self.z = z
        self.children = list(children)
        self.id = None

    def add(self, *children):
        self.children.extend(c for c in children if c is not None)
        return self

    def files(self):
        """(field, name) of every file this element itself names."""
        return []

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def encode(self):
        out = {"type": self.kind}
        if self.name is not None:
            out["name"] = self.name
        if self.tag is not None:
            out["tag"] = int(self.tag)
        self._encode_own(out)
        out["position"] = _pair(self.pos)
        out["anchor"] = _pair(self.anchor)
        if self.size is not None:
            out["size"] = _pair(self.size)
        if self.scale is not None and _pair(self.scale) != [1, 1]:
            out["scale"] = _pair(self.scale)
        if self.rotation:
            out["rotation"] = _num(self.rotation)
        if self.opacity is not None and self.opacity != 255:
            out["opacity"] = int(self.opacity)
        if self.color is not None and tuple(self.color) != (255, 255, 255):
            out["color"] = [int(c) for c in self.color]
        if self.visible is False:
            out["visible"] = False
        if self.z:
            out["z"] = int(self.z)
        if self.id is not None:
            out["id"] = self.id
        if self.children:
            out["children"] = [c.encode() for c in self.children]
        return out

    def _encode_own(self, out):
        pass


class Sprite(Node):
    kind = "sprite"

    def __init__(self, name, texture, pos=(0, 0), anchor=(0.5, 0.5), **kw):
        super().__init__(name, pos, anchor, **kw)
        self.texture = texture

    def files(self):
        return [("texture", self.texture)]

    def _encode_own(self, out):
        out["texture"] = self.texture


class Text(Node):
    kind = "text"

    def __init__(self, name, text, font_size, pos=(0, 0), anchor=(0.5, 0.5), **kw):
        super().__init__(name, pos, anchor, **kw)
        self.text = text
        self.font_size = font_size

    def _encode_own(self, out):
        out["text"] = self.text
        out["fontSize"] = _num(self.font_size)


class _FileElement(Node):
    """An element that stands for another data file (a particle file, an embedded scene)."""

    default_anchor = (0.5, 0.5)

    def __init__(self, name, file, pos=(0, 0), anchor=None, **kw):
        super().__init__(name, pos, self.default_anchor if anchor is None else anchor, **kw)
        self.file = file

    def files(self):
        return [("file", self.file)]

    def _encode_own(self, out):
        out["file"] = self.file


class Particle(_FileElement):
    kind = "particle"


class Progress(Node):
    kind = "progress"

    def __init__(self, name, texture, percent=0, pos=(0, 0), anchor=(0.5, 0.5), **kw):
        super().__init__(name, pos, anchor, **kw)
        self.texture = texture
        self.percent = percent

    def files(self):
        return [("texture", self.texture)]

    def _encode_own(self, out):
        out["texture"] = self.texture
        out["percent"] = _num(self.percent)


class Embed(_FileElement):
    """An embedded scene file."""

    kind = "scene"
    default_anchor = (0, 0)


EASES = ("backOut", "backIn", "sineInOut", "sineOut", "sineIn")
PROPERTIES = ("position", "scale", "rotation", "opacity", "visible", "texture", "color")


class Timeline:
    """Keyed tracks on nodes of one file. Frames at 60 per second; a key's ease shapes the
    stretch from that key to the next."""

    def __init__(self, duration, fps=60):
        self.duration = duration
        self.fps = fps
        self.tracks = []

    def track(self, node, prop, *keys):
        """keys: (frame, value) or (frame, value, ease)."""
        if prop not in PROPERTIES:
            raise ValueError(f"unknown timeline property {prop}")
        for key in keys:
            if len(key) > 2 and key[2] not in EASES:
                raise ValueError(f"unknown ease {key[2]}")
            if not 0 <= key[0] <= self.duration:
                raise ValueError(f"key frame {key[0]} outside the timeline")
        self.tracks.append((node, prop, keys))
        return self

    def encode(self):
        tracks = []
        for node, prop, keys in self.tracks:
            out = []
            for key in keys:
                value = key[1]
                if prop in ("position", "scale"):
                    value = _pair(value)
                elif prop == "color":
                    value = [int(c) for c in value]
                elif prop in ("rotation", "opacity"):
                    value = _num(value)
                k = {"frame": int(key[0]), "value": value}
                if len(key) > 2:
                    k["ease"] = key[2]
                out.append(k)
            tracks.append({"id": node.id, "property": prop, "keys": out})
        return {"fps": self.fps, "duration": self.duration, "tracks": tracks}


class Scene:
    def __init__(self, root_children=(), size=(1024, 680), timeline=None):
        self.size = size
        self.root = Node("root", size=None, children=root_children)
        self.timeline = timeline

    def add(self, *children):
        self.root.add(*children)
        return self

    def encode(self, catalog):
        # Timeline ids are handed out here so builders never number nodes by hand.
        if self.timeline is not None:
            next_id = 1
            for node, _, _ in self.timeline.tracks:
                if node.id is None:
                    node.id = next_id
                    next_id += 1
        paths = set(catalog.jobs)
        for node in self.root.walk():
            for field_name, name in node.files():
                if resolve(name, paths) is None and not any(
                        s[0] == name for s in catalog.scenes):
                    raise KeyError(f"{field_name} {name} of node {node.name} is not in the catalogue")
        doc = {"version": 1, "size": _pair(self.size), "root": self.root.encode()}
        if self.timeline is not None:
            doc["timeline"] = self.timeline.encode()
        return json.dumps(doc, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
