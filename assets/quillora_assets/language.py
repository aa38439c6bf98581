"""Language: the bubble that shows the current language and the chooser's buttons.

Each language is written by its own name in its own script: Arabic joined and right to
left, Thai with its marks, Chinese, Japanese and Korean in their own forms (text.py).
A globe marks the bubble as the language button for a child who cannot read yet.
"""

from . import paint as P
from .scene import Node, Scene, Sprite

# tag (the game's language number): (language tag, the language's own name, colour)
LANGUAGES = {
    1: ("zh", "中文", P.RED),
    2: ("en", "English", P.BLUE),
    3: ("ar", "العربية", P.GREEN),
    4: ("pt", "Português", P.TEAL),
    5: ("es", "Español", P.ORANGE),
    6: ("vi", "Tiếng Việt", P.CORAL),
    7: ("id", "Indonesia", P.ROSE),
    8: ("ru", "Русский", P.NAVY),
    9: ("fr", "Français", P.SKY),
    10: ("ko", "한국어", P.PURPLE),
    11: ("ja", "日本語", P.PINK),
    12: ("th", "ไทย", P.LAVENDER),
    13: ("de", "Deutsch", P.YELLOW),
}

BUBBLE = (170, 120)
BUTTON = (128, 80)
# The chooser's rows, top first: five, four and four buttons.
ROWS = ((1, 2, 3, 4, 5), (6, 7, 8, 9), (10, 11, 12, 13))


def globe(ctx, cx, cy, r, line):
    """The earth: blue sea, two green lands, a white meridian and equator."""
    P.circle(ctx, cx, cy, r)
    P.fill(ctx, P.SKY, lw=3, line=line, preserve=True)
    ctx.save()
    ctx.clip()
    P.ellipse(ctx, cx - r * 0.45, cy - r * 0.3, r * 0.42, r * 0.34)
    P.ellipse(ctx, cx + r * 0.5, cy + r * 0.45, r * 0.38, r * 0.3)
    P.fill(ctx, P.GREEN, outline=False)
    P.ellipse(ctx, cx, cy, r * 0.45, r)
    P.stroke(ctx, P.WHITE, max(1.5, r * 0.08))
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy)
    P.stroke(ctx, P.WHITE, max(1.5, r * 0.08))
    ctx.restore()
    P.circle(ctx, cx, cy, r)
    P.stroke(ctx, line, 3, device=True)


def draw_bubble(ctx, w, h, tag):
    """A speech bubble with the globe on its rim and the language's name inside."""
    lang, name, color = LANGUAGES[tag]
    line = P.shade(color, 0.7)
    body = (w / 2 + 6, h / 2 - 6, w / 2 - 12, h / 2 - 16)
    tail = [(w * 0.28, h - 34), (w * 0.12, h - 5), (w * 0.48, h - 26)]
    # Both rims stroked twice as wide as wanted, then both shapes filled over their inner
    # halves: one outline around body and tail together.
    for shape in ("stroke", "fill"):
        for part in ("body", "tail"):
            if part == "body":
                P.ellipse(ctx, *body)
            else:
                P.polygon(ctx, tail)
            if shape == "stroke":
                P.stroke(ctx, line, 8, device=True)
            else:
                ctx.set_source_rgb(*P.WHITE)
                ctx.fill()
    globe(ctx, 24, 26, 20, line)
    P.label(ctx, name, body[0], body[1] + 2, 34, P.shade(color, 0.62), lang=lang,
            fit=(w - 60, h - 74))


def draw_button(ctx, w, h, tag):
    lang, name, color = LANGUAGES[tag]
    P.rrect(ctx, 4, 8, w - 8, h - 10, 22)
    ctx.set_source_rgba(*P.shade(color, 0.6), 1)
    ctx.fill()
    P.rrect(ctx, 4, 4, w - 8, h - 10, 22)
    P.fill(ctx, color, lw=3)
    P.highlight(ctx, w * 0.32, 16, w * 0.2, 5, 0.35)
    P.label(ctx, name, w / 2, h / 2 - 2, 32, P.WHITE, P.shade(color, 0.55), lang=lang,
            fit=(w - 28, h - 32))


def draw_panel(ctx, w, h):
    P.panel(ctx, 0, 0, w, h, P.CREAM, r=40, border=P.shade(P.SKY, 0.7), lw=7)
    globe(ctx, w / 2, 50, 32, P.shade(P.BLUE, 0.7))
    for d in (-1, 1):
        P.sparkle(ctx, w / 2 + d * 64, 46, 12, P.YELLOW)


def draw_close(ctx, w, h):
    P.round_button(ctx, w, h, P.CORAL)
    for d in (-1, 1):
        ctx.move_to(w / 2 - 20, h / 2 - 20 * d)
        ctx.line_to(w / 2 + 20, h / 2 + 20 * d)
    P.stroke(ctx, P.WHITE, 9)


def bubble_scene(cat):
    # Top right, under the banner strip.
    paopao = Node("paopao", (918, 548), (0.5, 0.5), size=BUBBLE)
    for tag in LANGUAGES:
        paopao.add(Sprite("yuyan", f"language/paopao{tag}.png", (BUBBLE[0] / 2, BUBBLE[1] / 2),
                          tag=tag))
    return Scene([paopao])


def chooser_scene(cat):
    kids = [Sprite("bg", "language/panel.png", (512, 320))]
    for row, tags in enumerate(ROWS):
        for k, tag in enumerate(tags):
            x = 512 + (k - (len(tags) - 1) / 2) * 138
            kids.append(Sprite("language", f"language/language{tag}.png", (x, 410 - row * 110),
                               tag=tag))
    kids.append(Sprite("close", "language/close.png", (846, 530)))
    return Scene(kids)


def register(cat):
    for tag in LANGUAGES:
        cat.png(f"language/paopao{tag}.png", BUBBLE, draw_bubble, tag)
        cat.png(f"language/language{tag}.png", BUTTON, draw_button, tag)
    cat.png("language/panel.png", (720, 460), draw_panel)
    cat.png("language/close.png", (84, 84), draw_close)
    cat.csb("language/language_paopao.csb", bubble_scene)
    cat.csb("language/language.csb", chooser_scene)
