"""The asset checker must catch each kind of broken data set, not just pass a good one."""

import io
import json
import os
import plistlib
import struct
import sys
import tempfile
import unittest

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets as C  # noqa: E402

PARTICLE = {k: 1.0 for k in C.PARTICLE_NUMBERS}
PARTICLE.update(texture="par.png", additive=False)


def png_bytes(w, h):
    out = io.BytesIO()
    cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h).write_to_png(out)
    return out.getvalue()


def mp3_bytes(frames):
    # MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417-byte frames.
    header = struct.pack(">I", 0xFFFB9000)
    return (header + bytes(417 - 4)) * frames


def scene(children, timeline=None, size=(1024, 680)):
    doc = {"version": 1, "size": list(size),
           "root": {"type": "node", "name": "root", "children": children}}
    if timeline:
        doc["timeline"] = timeline
    return json.dumps(doc).encode()


GOOD_SCENE = [
    {"type": "sprite", "name": "start", "texture": "a.png", "position": [512, 200], "id": 1},
    {"type": "node", "name": "box", "size": [100, 100], "children": [
        {"type": "sprite", "name": "cup", "tag": 1, "texture": "a.png"},
        {"type": "sprite", "name": "cup", "tag": 2, "texture": "a.png"}]},
    {"type": "particle", "name": "par", "file": "p.plist"},
]
GOOD_TIMELINE = {"fps": 60, "duration": 30, "tracks": [
    {"id": 1, "property": "scale", "keys": [{"frame": 0, "value": [1, 1], "ease": "backOut"},
                                           {"frame": 30, "value": [1.2, 1.2]}]}]}
REQUIREMENTS = {"scenes": {"s.csb": {
    "size": [1024, 680], "timeline": True,
    "placements": [{"align": 2, "scale": 3, "screen": "stage"}],
    "nodes": {
        "start": {"type": "sprite", "target": True},
        "box": {"tags": {"cup": [1, 2]}, "count": {"cup": 2}},
        "box/cup#2": {}}}}}


ARABIC = {"text": "العربية", "lang": "ar", "font": "Noto Sans Arabic UI",
          "file": "NotoSansArabicUI-Bold.ttf"}
ENGLISH = {"text": "Rate us", "lang": "en", "font": "DejaVu Sans", "file": "DejaVuSans-Bold.ttf"}
WRITING_RULES = {"languages": {"3": "ar"}, "perLanguage": ["name{tag}.png"],
                 "fixed": {"rate.png": "en"}}


class Fixture:
    """A small assets root that passes the checker; tests break one thing each."""

    def __init__(self):
        self.files = {
            "common/name3.png": ("png", "name3.png", png_bytes(60, 40)),
            "common/rate.png": ("png", "rate.png", png_bytes(60, 60)),
            "common/a.png": ("png", "a.png", png_bytes(80, 80)),
            "common/mainbtn_set_on.png": ("png", "mainbtn_set_on.png", png_bytes(80, 80)),
            "common/mainbtn_next.png": ("png", "mainbtn_next.png", png_bytes(80, 80)),
            "particle/par.png": ("png", "par.png", png_bytes(8, 8)),
            "common/s.csb": ("csb", "s.csb", scene(GOOD_SCENE, GOOD_TIMELINE)),
            "particle/p.plist": ("plist", "p.plist", plistlib.dumps(PARTICLE)),
            "sound/x.mp3": ("mp3", "x.mp3", mp3_bytes(3)),
            "fonts/f.ttf": ("ttf", "fonts/f.ttf", b"\x00\x01\x00\x00" + bytes(60)),
        }
        self.requirements = json.loads(json.dumps(REQUIREMENTS))
        self.required_files = ["a.png", "x.mp3"]
        self.unlisted = {}
        self.writing = {"common/name3.png": [dict(ARABIC)], "common/rate.png": [dict(ENGLISH)]}
        self.writing_rules = json.loads(json.dumps(WRITING_RULES))

    def run(self):
        with tempfile.TemporaryDirectory() as root:
            entries = []
            for path, (kind, name, data) in list(self.files.items()) + list(self.unlisted.items()):
                os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
                if data is not None:
                    with open(os.path.join(root, path), "wb") as f:
                        f.write(data)
                if path in self.files:
                    entries.append({"path": path, "name": name, "kind": kind})
                    if path in self.writing:
                        entries[-1]["writing"] = self.writing[path]
            with open(os.path.join(root, "manifest.json"), "w") as f:
                json.dump({"version": 1, "files": entries}, f)
            scenes = os.path.join(root, "scenes.json")
            with open(scenes, "w") as f:
                json.dump(self.requirements, f)
            files = os.path.join(root, "files.json")
            with open(files, "w") as f:
                json.dump({"files": self.required_files}, f)
            writing = os.path.join(root, "writing.json")
            with open(writing, "w") as f:
                json.dump(self.writing_rules, f)
            return C.check_all(root, C.Report(), scenes, files, writing).problems


def replace_scene(fixture, children, timeline=GOOD_TIMELINE):
    fixture.files["common/s.csb"] = ("csb", "s.csb", scene(children, timeline))


class CheckerTest(unittest.TestCase):
    def test_good_data_set_passes(self):
        self.assertEqual(Fixture().run(), [])

    def test_each_fault_is_reported(self):
        def corrupt_png(f):
            f.files["common/a.png"] = ("png", "a.png", b"\x89PNG broken")

        def missing_file(f):
            f.files["common/a.png"] = ("png", "a.png", None)

        def missing_texture(f):
            replace_scene(f, GOOD_SCENE + [{"type": "sprite", "name": "x", "texture": "nope.png"}])

        def missing_node(f):
            replace_scene(f, GOOD_SCENE[1:])

        def wrong_tags(f):
            kids = json.loads(json.dumps(GOOD_SCENE))
            kids[1]["children"][1]["tag"] = 3
            replace_scene(f, kids)

        def small_target(f):
            kids = json.loads(json.dumps(GOOD_SCENE))
            kids[0]["scale"] = [0.75, 0.75]
            replace_scene(f, kids)

        def invented_field(f):
            kids = json.loads(json.dumps(GOOD_SCENE))
            kids[0]["glow"] = True
            replace_scene(f, kids)

        def unknown_track_id(f):
            timeline = json.loads(json.dumps(GOOD_TIMELINE))
            timeline["tracks"][0]["id"] = 9
            replace_scene(f, GOOD_SCENE, timeline)

        def no_timeline(f):
            replace_scene(f, GOOD_SCENE, None)

        def particle_key_missing(f):
            d = dict(PARTICLE)
            del d["lifespan"]
            f.files["particle/p.plist"] = ("plist", "p.plist", plistlib.dumps(d))

        def particle_texture_missing(f):
            d = dict(PARTICLE, texture="gone.png")
            f.files["particle/p.plist"] = ("plist", "p.plist", plistlib.dumps(d))

        def truncated_mp3(f):
            f.files["sound/x.mp3"] = ("mp3", "x.mp3", mp3_bytes(3)[:-100])

        def shadowed_name(f):
            # A root-level file of the same name would be found before the listed one.
            f.files["a.png"] = ("png", "other.png", png_bytes(80, 80))

        def required_file_absent(f):
            f.required_files.append("zq_{1-2}.png")

        def required_scene_absent(f):
            f.requirements["scenes"]["gone.csb"] = {}

        def code_for_words(f):
            f.writing["common/name3.png"][0]["text"] = "AR"

        def arabic_in_fallback_font(f):
            f.writing["common/name3.png"][0].update(font="DejaVu Sans", file="DejaVuSans-Bold.ttf")

        def name_in_latin_letters(f):
            f.writing["common/name3.png"][0]["text"] = "Arabiya"

        def writing_in_another_language(f):
            f.writing["common/rate.png"][0]["lang"] = "de"

        def picture_without_writing(f):
            del f.writing["common/name3.png"]

        def writing_picture_absent(f):
            f.writing_rules["fixed"]["privacy.png"] = "en"

        cases = [
            (corrupt_png, "common/a.png: does not decode as PNG"),
            (missing_file, "common/a.png: is in the manifest but missing"),
            (missing_texture, "png 'nope.png' is not in the manifest"),
            (missing_node, "s.csb: no node 'start'"),
            (wrong_tags, "children 'cup' have tags [1, 3], need [1, 2]"),
            (small_target, "'start' is a touch target of (60.0, 60.0), smaller than 64 x 64"),
            (invented_field, "field 'glow' is not in the format"),
            (unknown_track_id, "id 9 names no node"),
            (no_timeline, "s.csb: has no timeline"),
            (particle_key_missing, "missing particle key 'lifespan'"),
            (particle_texture_missing, "texture 'gone.png' is not in the manifest"),
            (truncated_mp3, "sound/x.mp3: not a valid MP3 stream: last frame is cut short"),
            (shadowed_name, "the game's name 'a.png' finds 'a.png'"),
            (required_file_absent, "zq_2.png: the game loads this file"),
            (required_scene_absent, "gone.csb: the game loads this scene file"),
            (code_for_words, "common/name3.png: writes the code 'AR' instead of words"),
            (arabic_in_fallback_font, "'العربية' is not drawn with a Noto font (DejaVu Sans"),
            (name_in_latin_letters, "common/name3.png: has no ar writing in its own script"),
            (writing_in_another_language, "common/rate.png: has no writing in en"),
            (picture_without_writing, "common/name3.png: has no writing in ar"),
            (writing_picture_absent, "privacy.png: a picture with writing the game shows"),
        ]
        for mutate, expected in cases:
            with self.subTest(mutate.__name__):
                f = Fixture()
                mutate(f)
                problems = f.run()
                self.assertTrue(any(expected in p for p in problems), problems)


class CodeTest(unittest.TestCase):
    def test_codes_and_words(self):
        for text, lang, code in (("EN", "en", True), ("zh", "zh", True), ("pt-BR", "pt", True),
                                 ("ZH", "", True), ("English", "en", False), ("中文", "zh", False),
                                 ("z", "", False), ("?", "", False), ("Privasi", "id", False)):
            with self.subTest(text):
                self.assertEqual(C.is_code(text, lang), code)


def add_node(fixture, name, pos, role, placement=None, **node):
    """One more 80 x 80 sprite in the fixture's scene, with its role in the table."""
    sprite = dict({"type": "sprite", "name": name, "texture": "a.png", "position": list(pos)},
                  **node)
    replace_scene(fixture, GOOD_SCENE + [sprite])
    req = fixture.requirements["scenes"]["s.csb"]
    req["nodes"][name] = role
    if placement is not None:
        req["placements"] = [placement]


def add_promotion_button(fixture):
    """The promotion kit's button file, which the checker places under the gear."""
    name = "kvad/kvad_hengping/kvad_app_zhuanniu.csb"
    fixture.files[name] = ("csb", name, scene(
        [{"type": "sprite", "name": "app_btn", "texture": "a.png", "position": [0, 0]}]))
    fixture.requirements["scenes"][name] = {}


class LayoutTest(unittest.TestCase):
    """The layout rule: on every window shape, tap targets and information stay inside the
    window, out of the banner strip and off the global buttons' resting places."""

    STAGE = {"align": 2, "scale": 3, "screen": "stage"}

    def test_faults_are_reported(self):
        cases = [
            (lambda f: add_node(f, "bubble", (512, 640), {"target": True}),
             "s.csb on 1024x680: tap target 'bubble': lies under the banner strip"),
            (lambda f: add_node(f, "card", (60, 530), {"info": True}),
             "s.csb on 1024x680: information 'card': lies under the gear"),
            (lambda f: add_node(f, "mug", (60, 440), {"target": True}),
             "s.csb on 1024x680: tap target 'mug': lies under the map button"),
            (lambda f: add_node(f, "jug", (974, 560), {"target": True}),
             "s.csb on 1024x680: tap target 'jug': lies under the next button"),
            # On the map the promotion button rests one step higher, under the gear.
            (lambda f: (add_promotion_button(f),
                        add_node(f, "sign", (60, 420), {"target": True},
                                 {"align": 2, "scale": 3, "screen": "map"})),
             "s.csb on 1024x680: tap target 'sign': lies under the promotion button"),
            # Scaled to a 20:9 window's width, the canvas is taller than the window.
            (lambda f: add_node(f, "meter", (512, 470), {"info": True},
                                {"align": 10, "scale": 5, "screen": "none"}),
             "s.csb on 1600x720: information 'meter': reaches outside the window"),
            # Bottom-aligned, a node clears a 4:3 window's banner but not a 16:9 one's.
            (lambda f: add_node(f, "flag", (512, 610), {"target": True},
                                {"align": 10, "scale": 3, "screen": "none"}),
             "s.csb on 1280x720: tap target 'flag': lies under the banner strip"),
            (lambda f: add_node(f, "spot", (512, 650), {"drop": True}),
             "s.csb on 1024x680: drop target 'spot': lies under the banner strip"),
            (lambda f: add_node(f, "gift", (512, 300), {"target": True}, None,
                                scale=[0.7, 0.7]),
             "s.csb: 'gift' is a touch target of (56.0, 56.0), smaller than 64 x 64"),
        ]
        for mutate, expected in cases:
            with self.subTest(expected):
                f = Fixture()
                mutate(f)
                problems = f.run()
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_what_the_rule_allows(self):
        cases = [
            # A dragged tool's target may lie where the buttons rest: they slide away.
            ("drop target by the gear", lambda f: add_node(f, "spot", (60, 530), {"drop": True})),
            # Without global buttons (home, role selection, popups over them) the corner is free.
            ("no buttons", lambda f: add_node(f, "flag", (60, 530), {"target": True},
                                              {"align": 2, "scale": 3, "screen": "none"})),
            # A panel that hides the banner may use the top of the window.
            ("banner hidden", lambda f: add_node(f, "close", (512, 640), {"target": True},
                                                 dict(self.STAGE, banner=False))),
            # A rider that crosses the screen starts beside it.
            ("travels", lambda f: add_node(f, "rider", (1100, 300),
                                           {"target": True, "travels": "x"})),
        ]
        for label, mutate in cases:
            with self.subTest(label):
                f = Fixture()
                mutate(f)
                self.assertEqual(f.run(), [])

    def test_buttons_follow_the_window(self):
        """The gear's box on each window, as ButtonLayer places it (fit scale f)."""
        sizes = {"mainbtn_set_on.png": (80, 80), "mainbtn_next.png": (80, 80)}
        for window, box in (((1024, 680), (20, 490, 100, 570)),
                            ((1600, 720), (21.18, 518.82, 105.88, 603.53))):
            gear = dict(C.global_buttons("map", window, sizes, {}))["the gear"]
            self.assertEqual([round(v, 2) for v in gear], list(box))


class PathTest(unittest.TestCase):
    ROOT = {"type": "node", "children": [
        {"name": "card", "children": [{"name": "cup", "tag": 1}]},
        {"name": "cup", "tag": 1, "children": [{"name": "coffee"}]},
        {"name": "cup", "tag": 2, "children": [{"name": "coffee", "tag": 5}]}]}

    def test_lookup_rules(self):
        r = self.ROOT
        self.assertIs(C.find_all(r, "cup")[0], r["children"][0]["children"][0])
        self.assertEqual(len(C.find_all(r, "/cup")), 2)
        self.assertEqual(C.find_all(r, "/cup#2/coffee")[0]["tag"], 5)
        self.assertEqual(C.find_all(r, "/*#1/coffee"), [r["children"][1]["children"][0]])
        self.assertEqual(C.find_all(r, "/cup#3"), [])
        self.assertIs(C.find_all(r, "")[0], r)

    def test_name_patterns(self):
        self.assertEqual(C.expand("a{1-3}_{x,y}.png"),
                         ["a1_x.png", "a1_y.png", "a2_x.png", "a2_y.png", "a3_x.png", "a3_y.png"])
        self.assertEqual(C.expand("plain.png"), ["plain.png"])


if __name__ == "__main__":
    unittest.main()
