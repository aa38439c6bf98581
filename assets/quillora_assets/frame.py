"""Application frame: the loading cover, the banner backing, the grey popup shade, the
global buttons and the page dots of paged trays."""

import math

from . import paint as P
from . import people as H

BUTTON = 80


def draw_loading(ctx, w, h):
    """The full-screen cover shown at start and behind every scene change."""
    P.sky(ctx, w, h, (1.0, 0.80, 0.62), (1.0, 0.93, 0.82))
    P.sunburst(ctx, w / 2, h * 0.42, w, 24, P.WHITE, 0.22)
    r = P.rng("loading")
    for i in range(14):
        x, y = r.uniform(40, w - 40), r.uniform(40, h - 160)
        P.sparkle(ctx, x, y, r.uniform(8, 18), P.WHITE, 0.8)
    P.ground(ctx, w, h, h - 110, (0.62, 0.82, 0.45), seed=3)
    # Balloons rising on both sides.
    for i, (x, y) in enumerate(((150, 300), (230, 220), (820, 260), (900, 330), (110, 430))):
        ctx.move_to(x, y + 52)
        ctx.curve_to(x + 14, y + 110, x - 14, y + 150, x + 4, y + 210)
        P.stroke(ctx, P.OUTLINE, 2, 0.6)
        P.ellipse(ctx, x, y, 40, 48)
        P.fill(ctx, P.variant(i + 1), lw=4)
        P.highlight(ctx, x - 14, y - 18, 9, 14)
    # The couple, hand in hand, in the middle.
    for look, x in ((H.LOOKS["nan"], w / 2 - 70), (H.LOOKS["girl"], w / 2 + 70)):
        P.shadow(ctx, x, h - 96, 70, 14)
        P.rrect(ctx, x - 46, h - 290, 92, 200, 36)
        P.fill(ctx, look.outfit, lw=4)
        H.head(ctx, look, x, h - 350, 0.5)
    P.heart(ctx, w / 2, h - 470, 40)
    P.fill(ctx, P.ROSE, lw=4)
    P.highlight(ctx, w / 2 - 16, h - 484, 9, 6)


def draw_banner_strip(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(*P.shade(P.CORAL, 0.8), 1)
    ctx.fill()


def draw_shade(ctx, w, h, color, alpha):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def draw_button(ctx, w, h, kind):
    """The global buttons: a round face with a symbol that says what it does."""
    colors = {"set_on": P.ORANGE, "set_off": P.CORAL, "home": P.SKY, "music_on": P.MINT,
              "music_off": P.GREY, "next": P.GREEN, "save": P.LAVENDER, "common": P.YELLOW,
              "map": P.TEAL}
    P.round_button(ctx, w, h, colors[kind])
    cx, cy = w / 2, h / 2
    white = P.WHITE
    if kind in ("set_on", "set_off"):
        P.gear(ctx, cx, cy, 24, 8, hole=0.36)
        ctx.set_fill_rule(1)
        P.fill(ctx, white, lw=3, line=P.shade(colors[kind], 0.6))
        ctx.set_fill_rule(0)
        if kind == "set_off":
            for a in (math.pi / 4, -math.pi / 4):
                ctx.move_to(cx - 20 * math.cos(a), cy - 20 * math.sin(a))
                ctx.line_to(cx + 20 * math.cos(a), cy + 20 * math.sin(a))
            P.stroke(ctx, P.RED, 7)
    elif kind == "home":
        P.polygon(ctx, [(cx, cy - 24), (cx + 24, cy - 2), (cx + 16, cy - 2), (cx + 16, cy + 20),
                        (cx - 16, cy + 20), (cx - 16, cy - 2), (cx - 24, cy - 2)])
        P.fill(ctx, white, lw=3, line=P.shade(P.SKY, 0.6))
        P.rrect(ctx, cx - 6, cy + 4, 12, 16, 3)
        P.fill(ctx, P.CORAL, lw=2)
    elif kind in ("music_on", "music_off"):
        P.ellipse(ctx, cx - 10, cy + 14, 9, 7)
        P.ellipse(ctx, cx + 12, cy + 8, 9, 7)
        P.fill(ctx, white, lw=3, line=P.shade(colors[kind], 0.6))
        ctx.move_to(cx - 2, cy + 14)
        ctx.line_to(cx - 2, cy - 18)
        ctx.line_to(cx + 20, cy - 24)
        ctx.line_to(cx + 20, cy + 8)
        P.stroke(ctx, white, 5)
        if kind == "music_off":
            ctx.move_to(cx - 24, cy - 24)
            ctx.line_to(cx + 24, cy + 24)
            P.stroke(ctx, P.RED, 7)
    elif kind == "next":
        P.arrow(ctx, cx + 2, cy, 52, 1)
        P.fill(ctx, white, lw=3, line=P.shade(P.GREEN, 0.6))
    elif kind == "save":
        P.rrect(ctx, cx - 24, cy - 14, 48, 34, 8)
        P.fill(ctx, white, lw=3, line=P.shade(P.LAVENDER, 0.6))
        P.rrect(ctx, cx - 10, cy - 22, 20, 10, 3)
        P.fill(ctx, white, lw=3, line=P.shade(P.LAVENDER, 0.6))
        P.circle(ctx, cx, cy + 3, 10)
        P.fill(ctx, P.NAVY, lw=3)
        P.circle(ctx, cx + 3, cy, 3)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    elif kind == "common":
        P.star(ctx, cx, cy + 2, 26)
        P.fill(ctx, white, lw=3, line=P.shade(P.YELLOW, 0.6))
        P.heart(ctx, cx, cy + 3, 8)
        P.fill(ctx, P.ROSE, outline=False)
    elif kind == "map":
        P.polygon(ctx, [(cx - 24, cy - 16), (cx - 8, cy - 22), (cx + 8, cy - 16), (cx + 24, cy - 22),
                        (cx + 24, cy + 18), (cx + 8, cy + 24), (cx - 8, cy + 18), (cx - 24, cy + 24)])
        P.fill(ctx, white, lw=3, line=P.shade(P.TEAL, 0.6))
        ctx.move_to(cx - 16, cy + 10)
        ctx.curve_to(cx - 6, cy - 10, cx + 6, cy + 10, cx + 16, cy - 8)
        P.stroke(ctx, P.CORAL, 3, dash=[4, 4])
        P.circle(ctx, cx + 16, cy - 8, 4)
        P.fill(ctx, P.RED, lw=1.5)


def draw_page_dot(ctx, w, h, current):
    P.circle(ctx, w / 2, h / 2, w / 2 - 3)
    if current:
        P.fill(ctx, P.ORANGE, lw=3)
        P.highlight(ctx, w / 2 - 3, h / 2 - 3, 3, 2)
    else:
        P.fill(ctx, P.CREAM, lw=3, line=P.shade(P.ORANGE, 0.8))


BUTTONS = ("set_on", "set_off", "home", "music_on", "music_off", "next", "save", "common", "map")


def register(cat):
    cat.png("loader/loading.png", (1024, 680), draw_loading)
    cat.png("ad.png", (320, 6), draw_banner_strip)
    cat.png("hei.png", (8, 8), draw_shade, P.CHOCOLATE, 0.9)
    cat.png("common/hui.png", (16, 16), draw_shade, (0.16, 0.10, 0.08), 0.55)
    for kind in BUTTONS:
        cat.png(f"mainbtn_{kind}.png", (BUTTON, BUTTON), draw_button, kind)
    cat.png("common/page_c.png", (24, 24), draw_page_dot, True)
    cat.png("common/page_n.png", (24, 24), draw_page_dot, False)
