"""Writing on pictures: shaped by Pango with HarfBuzz, in a fixed set of font files.

Arabic is joined and set right to left, Thai marks sit on their letters, and Chinese,
Japanese and Korean take their own forms of the shared characters. Fontconfig is given
only the files below (none of the machine's other fonts, aliases or rendering settings),
and glyphs are neither hinted nor snapped, so the same words give the same pixels on every
machine that has these packages. Every word drawn is recorded: the runner writes into the
manifest which font drew which words of each picture.
"""

import ctypes
import os

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

# family: (file, the Debian package that has it); every one is drawn bold.
FONTS = {
    "DejaVu Sans": ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    "Noto Sans Arabic UI": ("/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf",
                            "fonts-noto-ui-core"),
    "Noto Looped Thai UI": ("/usr/share/fonts/truetype/noto/NotoLoopedThaiUI-Bold.ttf",
                            "fonts-noto-ui-core"),
    "Noto Sans CJK SC": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"),
    "Noto Sans CJK JP": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"),
    "Noto Sans CJK KR": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"),
}

# The family for a language's writing (its primary subtag); Latin and Cyrillic use the
# game's own DejaVu Sans. Looped Thai is the letter form children learn to read first.
FAMILY_OF = {"ar": "Noto Sans Arabic UI", "th": "Noto Looped Thai UI", "zh": "Noto Sans CJK SC",
             "ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR"}
DEFAULT_FAMILY = "DejaVu Sans"

_state = {"pid": None, "fontmap": None, "config": None}
_records = []


def family_for(lang):
    return FAMILY_OF.get((lang or "").split("-")[0].lower(), DEFAULT_FAMILY)


def _fontmap():
    """This process's font map over the fixed files (made once per worker process)."""
    if _state["pid"] == os.getpid():
        return _state["fontmap"]
    fc = ctypes.CDLL("libfontconfig.so.1")
    fc.FcConfigCreate.restype = ctypes.c_void_p
    fc.FcConfigAppFontAddFile.argtypes = (ctypes.c_void_p, ctypes.c_char_p)
    fc.FcConfigSetCurrent.argtypes = (ctypes.c_void_p,)
    config = fc.FcConfigCreate()
    for path, package in sorted(set(FONTS.values())):
        if not os.path.isfile(path) or not fc.FcConfigAppFontAddFile(config, path.encode()):
            raise FileNotFoundError(f"font {path} is missing: install {package} (scripts/setup)")
    if not fc.FcConfigSetCurrent(config):
        raise RuntimeError("fontconfig refused the generator's font set")
    # Kept for the life of the process: Pango reads the current configuration lazily.
    _state.update(pid=os.getpid(), fontmap=PangoCairo.FontMap.new(), config=config)
    return _state["fontmap"]


def _options():
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    return options


def _layout(ctx, text, lang, size):
    family = family_for(lang)
    context = _fontmap().create_context()
    PangoCairo.context_set_font_options(context, _options())
    context.set_round_glyph_positions(False)
    if lang:
        context.set_language(Pango.Language.from_string(lang))
    PangoCairo.update_context(ctx, context)
    layout = Pango.Layout.new(context)
    desc = Pango.FontDescription.new()
    desc.set_family(family)
    desc.set_weight(Pango.Weight.BOLD)
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_alignment(Pango.Alignment.CENTER)
    layout.set_text(text, -1)
    return layout, family


def _families(layout):
    """The families Pango actually chose for the layout's runs, in order."""
    found = []
    it = layout.get_iter()
    while True:
        run = it.get_run()
        if run is not None:
            name = run.item.analysis.font.describe().get_family()
            if name not in found:
                found.append(name)
        if not it.next_run():
            return found


def _ink(layout):
    ink, _ = layout.get_extents()
    s = Pango.SCALE
    return ink.x / s, ink.y / s, ink.width / s, ink.height / s


def label(ctx, text, cx, cy, size, color=(1, 1, 1), outline_color=None, lang=None, fit=None):
    """Writes text centred (by its ink) on (cx, cy), `size` pixels to the em, in the font of
    its language; with fit=(w, h) the size shrinks until the ink fits that box. Lines break
    only at "\\n". An outline colour strokes a rim around the letters first.

    Refuses (ValueError) writing that its font cannot show, rather than drawing boxes or
    letting another font stand in."""
    layout, family = _layout(ctx, text, lang, size)
    if fit:
        _, _, w, h = _ink(layout)
        scale = min(1.0, fit[0] / max(w, 1e-6), fit[1] / max(h, 1e-6))
        if scale < 1.0:
            size *= scale
            layout, family = _layout(ctx, text, lang, size)
    families = _families(layout)
    if layout.get_unknown_glyphs_count() or families != [family]:
        raise ValueError(f"{text!r} ({lang}) needs {families}, beyond {family}")
    x, y, w, h = _ink(layout)
    ctx.save()
    ctx.move_to(cx - x - w / 2, cy - y - h / 2)
    if outline_color is not None:
        PangoCairo.layout_path(ctx, layout)
        ctx.set_source_rgb(*outline_color[:3])
        ctx.set_line_width(size * 0.16)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.move_to(cx - x - w / 2, cy - y - h / 2)
    ctx.set_source_rgb(*color[:3])
    PangoCairo.show_layout(ctx, layout)
    ctx.restore()
    _records.append({"text": text, "lang": lang or "", "font": family,
                     "file": os.path.basename(FONTS[family][0])})


def start_recording():
    _records.clear()


def recorded():
    """The words drawn since start_recording, in drawing order."""
    return list(_records)
