"""Language: the bubble that shows the current language and the chooser's buttons.

These are the only pictures whose point is writing: each language is shown by its code
and, where the font has the script, by its own name.
"""

from . import paint as P
from .scene import Node, Scene, Sprite

# tag: (code, own name or None where the font lacks the script or its shaping), colour
LANGUAGES = {
    1: ("ZH", None, P.RED), 2: ("EN", "English", P.BLUE), 3: ("AR", None, P.GREEN),
    4: ("PT", "Português", P.TEAL), 5: ("ES", "Español", P.ORANGE),
    6: ("VI", "Tiếng Việt", P.CORAL), 7: ("ID", "Indonesia", P.ROSE),
    8: ("RU", "Русский", P.NAVY), 9: ("FR", "Français", P.SKY), 10: ("KO", None, P.PURPLE),
    11: ("JA", None, P.PINK), 12: ("TH", None, P.LAVENDER), 13: ("DE", "Deutsch", P.YELLOW),
}


def draw_bubble(ctx, w, h, tag):
    code, _, color = LANGUAGES[tag]
    P.ellipse(ctx, w / 2, h / 2 - 6, w / 2 - 6, h / 2 - 16)
    P.fill(ctx, P.WHITE, lw=4, line=P.shade(color, 0.7))
    P.polygon(ctx, [(w * 0.7, h - 30), (w * 0.9, h - 4), (w * 0.56, h - 22)])
    P.fill(ctx, P.WHITE, lw=4, line=P.shade(color, 0.7))
    P.rrect(ctx, w * 0.58, h - 36, w * 0.16, 12, 3)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    globe(ctx, w * 0.28, h / 2 - 6, h * 0.22, color)
    P.label(ctx, code, w * 0.64, h / 2 - 6, h * 0.3, color)


def globe(ctx, cx, cy, r, color):
    P.circle(ctx, cx, cy, r)
    P.fill(ctx, P.SKY, lw=3, line=P.shade(color, 0.7))
    P.ellipse(ctx, cx, cy, r * 0.45, r)
    P.stroke(ctx, P.WHITE, 2)
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy)
    P.stroke(ctx, P.WHITE, 2)


def draw_button(ctx, w, h, tag):
    code, name, color = LANGUAGES[tag]
    P.rrect(ctx, 4, 8, w - 8, h - 10, 22)
    ctx.set_source_rgba(*P.shade(color, 0.6), 1)
    ctx.fill()
    P.rrect(ctx, 4, 4, w - 8, h - 10, 22)
    P.fill(ctx, color, lw=3)
    if name:
        P.label(ctx, code, w / 2, h * 0.34, h * 0.36, P.WHITE, P.shade(color, 0.55))
        size = min(h * 0.24, (w - 24) / max(4, len(name)) * 1.7)
        P.label(ctx, name, w / 2, h * 0.7, size, P.WHITE, P.shade(color, 0.55), bold=False)
    else:
        P.label(ctx, code, w / 2, h / 2 - 1, h * 0.46, P.WHITE, P.shade(color, 0.55))


def draw_panel(ctx, w, h):
    P.panel(ctx, 0, 0, w, h, P.CREAM, r=40, border=P.shade(P.SKY, 0.7), lw=7)
    globe(ctx, w / 2, 56, 34, P.BLUE)


def draw_close(ctx, w, h):
    P.round_button(ctx, w, h, P.CORAL)
    for d in (-1, 1):
        ctx.move_to(w / 2 - 20, h / 2 - 20 * d)
        ctx.line_to(w / 2 + 20, h / 2 + 20 * d)
    P.stroke(ctx, P.WHITE, 9)


def bubble_scene(cat):
    # In the home screen's top-right corner, below the banner strip.
    paopao = Node("paopao", (930, 540), (0.5, 0.5), size=(150, 110))
    for tag in LANGUAGES:
        paopao.add(Sprite("yuyan", f"language/paopao{tag}.png", (75, 55), tag=tag))
    return Scene([paopao])


def chooser_scene(cat):
    # The panel and its close button stay below the banner strip.
    kids = [Sprite("bg", "language/panel.png", (512, 320))]
    for tag in LANGUAGES:
        row, col = divmod(tag - 1, 4)
        kids.append(Sprite("language", f"language/language{tag}.png",
                           (302 + col * 140 if row < 3 else 512, 445 - row * 90), tag=tag))
    kids.append(Sprite("close", "language/close.png", (820, 548)))
    return Scene(kids)


def register(cat):
    for tag in LANGUAGES:
        cat.png(f"language/paopao{tag}.png", (150, 110), draw_bubble, tag)
        cat.png(f"language/language{tag}.png", (132, 74), draw_button, tag)
    cat.png("language/panel.png", (680, 530), draw_panel)
    cat.png("language/close.png", (84, 84), draw_close)
    cat.csb("language/language_paopao.csb", bubble_scene)
    cat.csb("language/language.csb", chooser_scene)
