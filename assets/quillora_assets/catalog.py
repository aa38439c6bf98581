"""The catalogue of every data file the game loads: where it goes and how it is made.

Area modules register files here; nothing is drawn or encoded while registering, so the
whole list (and every image size a scene file needs for its layout) is known before the
parallel build starts.
"""

from dataclasses import dataclass, field

# The search folders the game appends to the assets root, in lookup order.
SEARCH_FOLDERS = ("common", "sound", "particle")

def place(name, kind):
    """Where a file the game asks for by `name` lives under the assets root.

    Sounds and particle files always live in their search folder (the name is then found
    as "<folder>/<name>"); images and scene files asked for by a bare name live in
    "common"; everything else sits at its own path under the root.
    """
    if kind == "mp3":
        return name if name.startswith("sound/") else "sound/" + name
    if kind == "plist":
        return "particle/" + name
    if "/" not in name:
        return "common/" + name
    return name


def resolve(name, paths):
    """The path under the root at which the game finds `name`, or None (same order as the
    engine: the root first, then each search folder)."""
    for prefix in ("",) + tuple(folder + "/" for folder in SEARCH_FOLDERS):
        if prefix + name in paths:
            return prefix + name
    return None


@dataclass(frozen=True)
class Job:
    """One file to make. `maker` names a module-level function so that worker processes
    can find it again; `args` must be picklable."""

    path: str
    name: str
    kind: str
    maker: tuple = ()
    args: tuple = ()
    size: tuple = ()
    data: bytes = b""


@dataclass
class Catalog:
    jobs: dict = field(default_factory=dict)
    scenes: list = field(default_factory=list)

    def _add(self, job):
        old = self.jobs.get(job.path)
        if old is not None:
            if old != job:
                raise ValueError(f"{job.path} is registered twice with different content")
            return
        self.jobs[job.path] = job

    @staticmethod
    def _ref(fn):
        return (fn.__module__, fn.__qualname__)

    def png(self, name, size, draw, *args, folder=None):
        """An image of `size` (design units = pixels) drawn by draw(ctx, w, h, *args)."""
        w, h = int(round(size[0])), int(round(size[1]))
        if w < 1 or h < 1:
            raise ValueError(f"{name}: empty image size {size}")
        path = f"{folder}/{name}" if folder else place(name, "png")
        self._add(Job(path, name, "png", self._ref(draw), tuple(args), (w, h)))
        return name

    def mp3(self, name, synth, *args):
        """A sound whose samples synth(*args) returns (mono floats in -1..1, 44.1 kHz)."""
        self._add(Job(place(name, "mp3"), name, "mp3", self._ref(synth), tuple(args)))
        return name

    def plist(self, name, data):
        self._add(Job(place(name, "plist"), name, "plist", data=data))
        return name

    def ttf(self, name, source):
        self._add(Job(name, name, "ttf", args=(source,)))
        return name

    def csb(self, name, build, *args):
        """A scene file built by build(catalog, *args) -> Scene once every image is known."""
        self.scenes.append((name, build, args))
        return name

    def size(self, name):
        """The pixel size of a registered image, looked up by the name the game uses."""
        for prefix in ("",) + tuple(folder + "/" for folder in SEARCH_FOLDERS):
            job = self.jobs.get(prefix + name)
            if job is not None and job.kind == "png":
                return job.size
        raise KeyError(f"image {name} is not registered")

    def build_scenes(self):
        for name, build, args in self.scenes:
            scene = build(self, *args)
            self._add(Job(place(name, "csb"), name, "csb", data=scene.encode(self)))
        self.scenes = []
