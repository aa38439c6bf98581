"""The girl's stages: the café, coffee making, make-up and dress-up."""

import math

import cairo

from . import characters as C
from . import paint as P
from . import people as H
from . import scenery as Y
from .scene import Node, Scene, Sprite, Timeline
from .screens import draw_bubble

K = "zq_nv1/zq_guocheng/kafei/"
ORDER = "zq_nv1/zq_guocheng/xuqiudan/"

# ---------------------------------------------------------------- cups, coffee, latte art

# Cup kinds: body colour, width, height, and the coffee surface ellipse (cx, cy, rx, ry) on
# the cup image (y down). Every coffee and latte-art image of a kind is that ellipse's box.
CUPS = {
    1: {"color": P.WHITE, "size": (164, 120), "surface": (78, 34, 52, 16), "kind": "cup"},
    2: {"color": (0.85, 0.93, 1.0), "size": (132, 150), "surface": (56, 28, 40, 13), "kind": "glass"},
    3: {"color": P.PINK, "size": (140, 130), "surface": (62, 32, 46, 15), "kind": "mug"},
}
COFFEE = {1: (0.78, 0.55, 0.33), 2: (0.40, 0.24, 0.16), 3: (0.95, 0.55, 0.62)}
BEANS = {1: (0.72, 0.48, 0.28), 2: (0.30, 0.18, 0.12), 3: (0.90, 0.45, 0.55)}
MILK = (1.0, 0.97, 0.90)
PATTERNS = ("heart", "tulip", "leaf", "star", "bear", "cat", "flower", "swan", "smile",
            "clover", "moon", "sun")
SPOONS = {1: (0.80, 0.82, 0.88), 2: P.YELLOW, 3: P.PINK, 4: P.SKY}
SPOON_SIZE = (70, 64)


def surface_box(k):
    cx, cy, rx, ry = CUPS[k]["surface"]
    return (cx - rx, cy - ry, rx * 2, ry * 2)


def draw_cup(ctx, w, h, k):
    cup = CUPS[k]
    c = cup["color"]
    cx, cy, rx, ry = cup["surface"]
    if cup["kind"] == "cup":
        P.ellipse(ctx, cx + 4, h - 16, rx + 26, 12)
        P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.SKY, 0.7))
        ctx.arc(cx + rx - 4, cy + 38, 22, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, P.shade(c, 0.62), 13)
        ctx.arc(cx + rx - 4, cy + 38, 22, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, c, 8)
        ctx.move_to(cx - rx, cy)
        ctx.curve_to(cx - rx, cy + 80, cx + rx, cy + 80, cx + rx, cy)
        ctx.close_path()
        P.fill(ctx, c, lw=3.5, line=P.shade(P.SKY, 0.6))
        ctx.move_to(cx - rx + 8, cy + 30)
        ctx.curve_to(cx - 20, cy + 44, cx + 20, cy + 44, cx + rx - 8, cy + 30)
        P.stroke(ctx, P.SKY, 5)
    elif cup["kind"] == "glass":
        ctx.move_to(cx - rx, cy)
        ctx.line_to(cx - rx + 8, h - 10)
        ctx.line_to(cx + rx - 8, h - 10)
        ctx.line_to(cx + rx, cy)
        ctx.close_path()
        P.fill(ctx, c, lw=3.5, line=P.shade(P.SKY, 0.55), alpha=0.9)
        P.rrect(ctx, cx - rx + 12, cy + 20, 10, h - cy - 44, 5)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
        ctx.arc(cx + rx + 2, cy + 60, 22, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, P.shade(P.SKY, 0.6), 8)
    else:
        ctx.arc(cx + rx, cy + 46, 24, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, P.shade(c, 0.62), 15)
        ctx.arc(cx + rx, cy + 46, 24, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, c, 9)
        P.rrect(ctx, cx - rx, cy, rx * 2, h - cy - 8, 16)
        P.fill(ctx, c, lw=3.5)
        P.heart(ctx, cx, cy + 52, 16)
        P.fill(ctx, P.WHITE, lw=2, line=P.shade(c, 0.7))
    # The rim, seen from above: the coffee lies inside it.
    P.ellipse(ctx, cx, cy, rx + 2, ry + 3)
    P.fill(ctx, P.shade(c, 0.92), lw=3, line=P.shade(c if k != 1 else P.SKY, 0.6))
    P.ellipse(ctx, cx, cy + 1, rx - 2, ry - 1)
    ctx.set_source_rgba(*P.shade(c, 0.8), 1)
    ctx.fill()


def draw_coffee(ctx, w, h, k, color):
    P.ellipse(ctx, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    ctx.set_source_rgb(*COFFEE[color])
    ctx.fill()
    P.ellipse(ctx, w / 2, h / 2 + h * 0.12, w / 2 - 4, h / 2 - 4)
    ctx.set_source_rgba(*P.shade(COFFEE[color], 0.85), 0.6)
    ctx.fill()


def latte(ctx, pattern, cx, cy, s, color=MILK):
    """One latte-art pattern of size about 2s, in milk."""
    ctx.set_source_rgb(*color)
    if pattern == "heart":
        P.heart(ctx, cx, cy, s * 0.9)
        ctx.fill()
    elif pattern == "tulip":
        for k in range(3):
            P.ellipse(ctx, cx, cy - s * 0.5 + k * s * 0.42, s * (0.8 - k * 0.15), s * 0.2)
            ctx.fill()
        ctx.move_to(cx, cy + s * 0.4)
        ctx.line_to(cx, cy + s)
        ctx.set_line_width(s * 0.12)
        ctx.stroke()
    elif pattern == "leaf":
        for k in range(6):
            P.ellipse(ctx, cx, cy - s * 0.75 + k * s * 0.3, s * (0.85 - abs(k - 2.5) * 0.16), s * 0.09)
            ctx.fill()
        ctx.move_to(cx, cy - s)
        ctx.line_to(cx, cy + s)
        ctx.set_line_width(s * 0.08)
        ctx.stroke()
    elif pattern == "star":
        P.star(ctx, cx, cy, s)
        ctx.fill()
    elif pattern in ("bear", "cat"):
        P.circle(ctx, cx, cy + s * 0.1, s * 0.7)
        ctx.fill()
        for d in (-1, 1):
            if pattern == "bear":
                P.circle(ctx, cx + d * s * 0.55, cy - s * 0.5, s * 0.28)
            else:
                P.polygon(ctx, [(cx + d * s * 0.2, cy - s * 0.45), (cx + d * s * 0.7, cy - s * 0.95),
                                (cx + d * s * 0.7, cy - s * 0.3)])
            ctx.fill()
        ctx.set_source_rgb(*P.COFFEE)
        for d in (-1, 1):
            P.circle(ctx, cx + d * s * 0.25, cy, s * 0.08)
            ctx.fill()
        P.ellipse(ctx, cx, cy + s * 0.25, s * 0.12, s * 0.08)
        ctx.fill()
    elif pattern == "flower":
        for k in range(6):
            a = k * math.pi / 3
            P.circle(ctx, cx + math.cos(a) * s * 0.5, cy + math.sin(a) * s * 0.5, s * 0.36)
            ctx.fill()
    elif pattern == "swan":
        ctx.arc(cx, cy + s * 0.2, s * 0.6, 0, math.pi)
        ctx.close_path()
        ctx.fill()
        ctx.move_to(cx + s * 0.4, cy + s * 0.2)
        ctx.curve_to(cx + s * 0.9, cy - s * 0.5, cx + s * 0.1, cy - s, cx - s * 0.1, cy - s * 0.5)
        ctx.set_line_width(s * 0.22)
        ctx.stroke()
    elif pattern == "smile":
        P.circle(ctx, cx, cy, s * 0.85)
        ctx.fill()
        ctx.set_source_rgb(*P.COFFEE)
        for d in (-1, 1):
            P.circle(ctx, cx + d * s * 0.3, cy - s * 0.2, s * 0.1)
            ctx.fill()
        ctx.arc(cx, cy, s * 0.45, 0.2 * math.pi, 0.8 * math.pi)
        ctx.set_line_width(s * 0.12)
        ctx.stroke()
    elif pattern == "clover":
        for a in range(4):
            ang = a * math.pi / 2 + math.pi / 4
            P.heart(ctx, cx + math.cos(ang) * s * 0.42, cy + math.sin(ang) * s * 0.42, s * 0.4)
            ctx.fill()
    elif pattern == "moon":
        ctx.arc(cx, cy, s * 0.85, math.pi * 0.25, math.pi * 1.75)
        ctx.arc_negative(cx + s * 0.35, cy - s * 0.1, s * 0.65, math.pi * 1.6, math.pi * 0.4)
        ctx.close_path()
        ctx.fill()
    elif pattern == "sun":
        P.circle(ctx, cx, cy, s * 0.5)
        ctx.fill()
        for k in range(8):
            a = k * math.pi / 4
            ctx.move_to(cx + math.cos(a) * s * 0.65, cy + math.sin(a) * s * 0.65)
            ctx.line_to(cx + math.cos(a) * s * 0.95, cy + math.sin(a) * s * 0.95)
            ctx.set_line_width(s * 0.14)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()


def draw_latte(ctx, w, h, k, n):
    """The latte art on a cup's coffee surface: flattened, as the surface is seen."""
    ctx.save()
    P.ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    ctx.clip()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, h / w * 1.6)
    latte(ctx, PATTERNS[n - 1], 0, 0, w * 0.3)
    ctx.restore()


def draw_spoon(ctx, w, h, n):
    """A spoon across the picture; the picture is taller than the spoon, so that the spoon
    is a fingertip's height to tap."""
    c = SPOONS[n]
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.5)
    P.rrect(ctx, -w * 0.45, -4, w * 0.6, 8, 4)
    P.fill(ctx, c, lw=2.5)
    P.ellipse(ctx, w * 0.25, 0, w * 0.2, w * 0.105)
    P.fill(ctx, c, lw=2.5)
    if n == 4:
        P.star(ctx, -w * 0.4, 0, 9)
        P.fill(ctx, P.YELLOW, lw=1.5)
    elif n == 3:
        P.heart(ctx, -w * 0.4, 0, 8)
        P.fill(ctx, P.ROSE, lw=1.5)
    ctx.restore()


def draw_order_card(ctx, w, h):
    """The order ticket: three boxes side by side (cup, colour, pattern), pinned at the top."""
    P.panel(ctx, 0, 0, w, h, P.WHITE, r=16, border=P.shade(P.PEACH, 0.6))
    for x in ORDER_DIVIDERS:
        ctx.move_to(x, 18)
        ctx.line_to(x, h - 18)
        P.stroke(ctx, P.shade(P.PEACH, 0.8), 2, dash=[6, 6])
    P.circle(ctx, w / 2, 8, 10)
    P.fill(ctx, P.RED, lw=2)


def draw_order_cup(ctx, w, h, k):
    ctx.save()
    cw, ch = CUPS[k]["size"]
    s = min(w / cw, h / ch) * 0.95
    ctx.translate((w - cw * s) / 2, (h - ch * s) / 2)
    ctx.scale(s, s)
    draw_cup(ctx, cw, ch, k)
    ctx.restore()


def draw_order_color(ctx, w, h, c):
    """The wanted colour: a cup-top of that coffee with three of its beans."""
    P.circle(ctx, w / 2, h / 2, w / 2 - 4)
    P.fill(ctx, COFFEE[c], lw=3)
    for k in range(3):
        bean(ctx, w * (0.3 + k * 0.2), h * 0.55, 9, BEANS[c], 0.4 * k)


def bean(ctx, x, y, s, color, angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    P.ellipse(ctx, 0, 0, s, s * 0.7)
    P.fill(ctx, color, lw=2)
    ctx.move_to(-s * 0.6, 0)
    ctx.curve_to(-s * 0.2, -s * 0.3, s * 0.2, s * 0.3, s * 0.6, 0)
    P.stroke(ctx, P.shade(color, 0.6), 2)
    ctx.restore()


def draw_order_pattern(ctx, w, h, n):
    P.circle(ctx, w / 2, h / 2, w / 2 - 4)
    P.fill(ctx, COFFEE[1], lw=3)
    latte(ctx, PATTERNS[n - 1], w / 2, h / 2, w * 0.3)


def draw_jug(ctx, w, h):
    """A milk jug; its pattern label is a child image."""
    cx = w / 2
    ctx.move_to(cx - 22, 18)
    ctx.line_to(cx + 16, 18)
    ctx.line_to(cx + 30, 8)
    ctx.line_to(cx + 26, 26)
    ctx.line_to(cx + 26, h - 8)
    ctx.line_to(cx - 26, h - 8)
    ctx.close_path()
    P.fill(ctx, (0.88, 0.90, 0.95), lw=3.5, line=P.shade(P.SKY, 0.5))
    ctx.arc(cx - 26, h / 2 + 4, 14, math.pi / 2, 3 * math.pi / 2)
    P.stroke(ctx, P.shade(P.SKY, 0.5), 6)
    P.rrect(ctx, cx - 20, 22, 40, 8, 3)
    ctx.set_source_rgb(*MILK)
    ctx.fill()


def draw_jug_label(ctx, w, h, n):
    P.circle(ctx, w / 2, h / 2, w / 2 - 2)
    P.fill(ctx, COFFEE[1], lw=2)
    latte(ctx, PATTERNS[n - 1], w / 2, h / 2, w * 0.32)


def draw_yingzi(ctx, w, h):
    P.ellipse(ctx, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    ctx.set_source_rgba(*P.OUTLINE, 0.22)
    ctx.fill()


def draw_bean_jar(ctx, w, h, c):
    P.rrect(ctx, 10, 26, w - 20, h - 32, 18)
    P.fill(ctx, (0.9, 0.95, 1.0), lw=3.5, line=P.shade(P.SKY, 0.55), alpha=0.95)
    r = P.rng("jar", c)
    for _ in range(16):
        bean(ctx, r.uniform(26, w - 26), r.uniform(48, h - 20), 9, BEANS[c], r.uniform(0, 3))
    P.rrect(ctx, 6, 12, w - 12, 20, 8)
    P.fill(ctx, COFFEE[c], lw=3)
    P.rrect(ctx, w / 2 - 22, h / 2 - 4, 44, 28, 8)
    P.fill(ctx, P.CREAM, lw=2)
    bean(ctx, w / 2, h / 2 + 10, 10, BEANS[c])


def draw_grinder_body(ctx, w, h):
    P.rrect(ctx, 20, 70, w - 40, h - 96, 20)
    P.fill(ctx, P.CORAL, lw=4)
    P.rrect(ctx, 8, h - 34, w - 16, 26, 10)
    P.fill(ctx, P.shade(P.CORAL, 0.8), lw=4)
    P.rrect(ctx, w / 2 - 36, h - 120, 72, 52, 10)
    P.fill(ctx, P.shade(P.CORAL, 0.65), lw=3)
    P.highlight(ctx, 44, 100, 10, 22, 0.35)


def draw_hopper(ctx, w, h):
    P.polygon(ctx, [(6, 6), (w - 6, 6), (w * 0.66, h - 6), (w * 0.34, h - 6)])
    P.fill(ctx, (0.85, 0.92, 1.0), lw=3.5, line=P.shade(P.SKY, 0.55), alpha=0.95)
    P.ellipse(ctx, w / 2, 8, w / 2 - 6, 6)
    P.fill(ctx, P.shade(P.SKY, 1.2), lw=2)


def draw_switch(ctx, w, h):
    P.round_button(ctx, w, h, P.GREEN)
    ctx.arc(w / 2, h / 2 + 2, w * 0.22, -0.35 * math.pi + math.pi * 1.5, 0.35 * math.pi + math.pi * 1.5 + math.pi * 1.3)
    P.stroke(ctx, P.WHITE, 6)
    ctx.move_to(w / 2, h * 0.24)
    ctx.line_to(w / 2, h * 0.5)
    P.stroke(ctx, P.WHITE, 6)


def draw_powder_fall(ctx, w, h):
    r = P.rng("powder fall")
    for _ in range(40):
        P.circle(ctx, w / 2 + r.gauss(0, w * 0.12), r.uniform(0, h), r.uniform(2, 4))
        ctx.set_source_rgba(*COFFEE[2], 0.9)
        ctx.fill()


def draw_bowl(ctx, w, h):
    ctx.move_to(6, 20)
    ctx.curve_to(10, h + 10, w - 10, h + 10, w - 6, 20)
    ctx.close_path()
    P.fill(ctx, P.SKY, lw=3.5)
    P.ellipse(ctx, w / 2, 20, w / 2 - 6, 10)
    P.fill(ctx, P.shade(P.SKY, 1.25), lw=3)


def draw_powder_heap(ctx, w, h):
    ctx.move_to(4, h - 2)
    ctx.curve_to(w * 0.2, 0, w * 0.8, 0, w - 4, h - 2)
    ctx.close_path()
    P.fill(ctx, (0.55, 0.38, 0.24), lw=2.5)


def draw_kettle(ctx, w, h):
    cx = w / 2 + 10
    ctx.move_to(cx - 40, 60)
    ctx.line_to(cx - 90, 30)
    ctx.line_to(cx - 84, 22)
    ctx.line_to(cx - 36, 46)
    P.fill(ctx, P.TEAL, lw=3)
    P.ellipse(ctx, cx, h * 0.58, 54, 50)
    P.fill(ctx, P.TEAL, lw=4)
    ctx.arc(cx + 50, h * 0.56, 30, -math.pi / 2, math.pi / 2)
    P.stroke(ctx, P.shade(P.TEAL, 0.6), 9)
    P.rrect(ctx, cx - 30, h * 0.58 - 58, 60, 14, 6)
    P.fill(ctx, P.shade(P.TEAL, 0.75), lw=3)
    P.circle(ctx, cx, h * 0.58 - 64, 8)
    P.fill(ctx, P.YELLOW, lw=2)
    P.highlight(ctx, cx - 20, h * 0.5, 10, 16, 0.35)


def draw_stream(ctx, w, h, color, alpha=0.9):
    ctx.move_to(w / 2 - 6, 0)
    ctx.curve_to(w / 2 - 10, h * 0.3, w / 2 + 4, h * 0.6, w / 2 - 2, h)
    ctx.line_to(w / 2 + 6, h)
    ctx.curve_to(w / 2 + 10, h * 0.6, w / 2 + 4, h * 0.3, w / 2 + 8, 0)
    ctx.close_path()
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def draw_bean_single(ctx, w, h, c):
    bean(ctx, w / 2, h / 2, w / 2 - 2, BEANS[c], 0.5)


def draw_counter(ctx, w, h, mat_x, mat_y):
    """The coffee bar of the coffee-making popup; the mat at (mat_x, mat_y) of the picture
    marks where the cup stands."""
    P.panel(ctx, 0, 0, w, h, (1.0, 0.93, 0.84), r=36, border=P.shade(P.BROWN, 0.9), lw=7)
    ctx.rectangle(24, h * 0.62, w - 48, h * 0.3)
    ctx.set_source_rgb(0.82, 0.62, 0.45)
    ctx.fill()
    ctx.rectangle(24, h * 0.62, w - 48, 14)
    ctx.set_source_rgb(*P.shade((0.82, 0.62, 0.45), 0.8))
    ctx.fill()
    # Lamps along the top, right of the order card.
    for k in range(3):
        P.circle(ctx, 560 + k * 150, 60, 18)
        P.fill(ctx, P.variant(k + 1), lw=3)
    P.ellipse(ctx, mat_x, mat_y, 110, 26)
    P.fill(ctx, P.shade(P.CREAM, 0.92), lw=3)


def draw_cafe_bg(ctx, w, h):
    Y.wallpaper(ctx, w, h, (1.0, 0.90, 0.80), (1.0, 0.80, 0.70), h * 0.62)
    # A big window onto the park.
    ctx.save()
    P.rrect(ctx, 300, 60, 424, 260, 30)
    ctx.clip()
    Y.park_backdrop(ctx, w, h * 0.75, seed=5, horizon=0.45)
    ctx.restore()
    P.rrect(ctx, 300, 60, 424, 260, 30)
    P.stroke(ctx, P.shade(P.BROWN, 0.9), 16)
    ctx.move_to(512, 60)
    ctx.line_to(512, 320)
    P.stroke(ctx, P.shade(P.BROWN, 0.9), 10)
    # Shelves with cups and jars.
    for x in (40, 790):
        for row in range(2):
            y = 120 + row * 130
            P.rrect(ctx, x, y, 190, 14, 5)
            P.fill(ctx, P.BROWN, lw=3)
            for k in range(3):
                P.rrect(ctx, x + 16 + k * 60, y - 50, 44, 50, 10)
                P.fill(ctx, P.variant(k + row * 3 + 1), lw=3)
    ctx.rectangle(0, h * 0.62, w, h * 0.38)
    ctx.set_source_rgb(0.86, 0.64, 0.46)
    ctx.fill()
    for i in range(0, int(w / 80) + 1):
        ctx.move_to(i * 80, h * 0.62)
        ctx.line_to(i * 80 - 60, h)
    P.stroke(ctx, P.shade((0.86, 0.64, 0.46), 0.85), 3)
    ctx.move_to(0, h * 0.62)
    ctx.line_to(w, h * 0.62)
    P.stroke(ctx, P.BROWN, 6)
    # Hanging lamps.
    for x in (180, 844):
        ctx.move_to(x, 0)
        ctx.line_to(x, 60)
        P.stroke(ctx, P.OUTLINE, 3)
        ctx.arc(x, 90, 34, math.pi, 0)
        ctx.close_path()
        P.fill(ctx, P.YELLOW, lw=3)


def draw_table(ctx, w, h):
    P.ellipse(ctx, w / 2, 40, w / 2 - 6, 34)
    P.fill(ctx, P.CREAM, lw=4, line=P.shade(P.BROWN, 0.8))
    P.rrect(ctx, w / 2 - 20, 66, 40, h - 90, 8)
    P.fill(ctx, P.BROWN, lw=3)
    P.ellipse(ctx, w / 2, h - 16, 110, 14)
    P.fill(ctx, P.BROWN, lw=3)
    ctx.move_to(30, 48)
    for k in range(12):
        ctx.line_to(40 + k * (w - 80) / 11, 62 + (k % 2) * 10)
    P.stroke(ctx, P.PINK, 4)


def draw_guest(ctx, w, h, look_name, drinking=False):
    """A guest seated at the table: upper body only (the table hides the rest)."""
    look = H.LOOKS[look_name]
    cx = w / 2
    P.rrect(ctx, cx - 70, h - 170, 140, 170, 50)
    P.fill(ctx, look.outfit, lw=4)
    # Arms resting on the table, hands together in front.
    for d in (-1, 1):
        ctx.move_to(cx + d * 56, h - 150)
        ctx.curve_to(cx + d * 74, h - 110, cx + d * 60, h - 60, cx + d * 22, h - 40)
        P.stroke(ctx, P.shade(look.outfit, 0.62), 26)
        ctx.move_to(cx + d * 56, h - 150)
        ctx.curve_to(cx + d * 74, h - 110, cx + d * 60, h - 60, cx + d * 22, h - 40)
        P.stroke(ctx, look.outfit, 20)
    for d in (-1, 1):
        P.circle(ctx, cx + d * 14, h - 40, 13)
        P.fill(ctx, look.skin, lw=3)
    H.head(ctx, look, cx, h - 230, 0.5, eyes="closed" if drinking else "open")


def draw_guest_lids(ctx, w, h, look_name):
    """Happy closed eyes laid over a guest's face while she drinks."""
    look = H.LOOKS[look_name]
    # The eyes sit 5 units below the face oval's centre at the guests' scale of 0.5.
    H.frame(ctx, w / 2, h / 2 - 5, 0.5)
    H.closed_eyes(ctx, look.skin)
    ctx.restore()


# ---------------------------------------------------------------- café scenes

GUEST_POS = {1: (240, 210), 2: (784, 210)}
CUP_POS = {1: (390, 236), 2: (634, 236)}
GUEST_SIZE = (260, 380)
# Each guest's thought and speech bubbles float between the two guests, beside her head and
# below the banner strip; their tails point to her. The gear's column at the left and the
# next button at the right stay clear.
BUBBLE_POS = {1: (430, 520), 2: (594, 520)}
BUBBLE_SIDE = {1: "left", 2: "right"}
# The spoon lies on the saucer on the side towards the middle of the table, so that it
# swings away from the guest when she tips the cup to drink.
SPOON_POS = {1: (150, 24), 2: (20, 24)}
SPOON_SCALE = {1: (1, 1), 2: (-1, 1)}


def cup_node(k, opacity=None, name="beizi", pos=(0, 0), tag=None, kids=True, yanse=1, huawen=1):
    """A cup with its coffee ("yanse") and latte art ("huawen") at the surface."""
    w, h = CUPS[k]["size"]
    cx, cy, rx, ry = CUPS[k]["surface"]
    node = Sprite(name, f"{K}zq_beizi{k}.png", pos, tag=tag, opacity=opacity)
    if kids:
        node.add(Sprite("yanse", f"{K}zq_yanse{k}_{yanse}.png", (cx, h - cy), opacity=opacity),
                 Sprite("huawen", f"{K}zq_gouhua{k}_{huawen}.png", (cx, h - cy), opacity=opacity))
    return node


def served_cup(name, g):
    """The cup served to guest g, with its spoon on the saucer."""
    node = Node(name, CUP_POS[g], (0.5, 0.5), size=(170, 160))
    for k in (1, 2, 3):
        node.add(cup_node(k, pos=(85, 86), tag=k))
    node.add(Sprite("shaozi", f"{K}zq_shaozi1.png", SPOON_POS[g], scale=SPOON_SCALE[g]))
    return node


def cafe_scene(cat):
    ren = Node("ren", (0, 0), (0, 0), size=(1024, 680))
    for g in (1, 2):
        x, y = GUEST_POS[g]
        ren.add(Sprite(f"ren{g}", f"zq_nv1/ren{g}.png", (x, y), (0.5, 0)))
    kids = [ren, Sprite("zhuozi", "zq_nv1/zhuozi.png", (512, 0), (0.5, 0)),
            served_cup("kafei1", 1), served_cup("kafei2", 2),
            Node("hekafei", (0, 0), (0, 0)),
            Sprite("xiangfa1", "zq_nv1/xiangfa1.png", BUBBLE_POS[1]),
            Sprite("xiangfa2", "zq_nv1/xiangfa2.png", BUBBLE_POS[2]),
            Sprite("duihua1", "zq_nv1/duihua1.png", BUBBLE_POS[1]),
            Sprite("duihua2", "zq_nv1/duihua2.png", BUBBLE_POS[2])]
    return Scene(kids)


def drink_scene(cat, g, k):
    """A guest drinks from her cup: the cup rises to her mouth, tips and comes back."""
    x, y = GUEST_POS[g]
    cx, cy = CUP_POS[g]
    ren = Sprite("ren", f"zq_nv1/ren{g}.png", (x, y), (0.5, 0))
    # The guest's head sits 230 units above the bottom of her picture (draw_guest).
    mouth_y = y + 187
    lids = Sprite("yanpi", f"zq_nv1/ren{g}_yanpi.png", (GUEST_SIZE[0] / 2, 225), opacity=0)
    ren.add(lids)
    cup = Node("kafei", (cx, cy), (0.5, 0.5), size=(170, 160))
    beizi = cup_node(k, pos=(85, 86), tag=k)
    cup.add(beizi, Sprite("shaozi", f"{K}zq_shaozi1.png", SPOON_POS[g], scale=SPOON_SCALE[g]))
    tl = Timeline(120)
    to = (x + (40 if g == 1 else -40), mouth_y - 20)
    tilt = -35 if g == 1 else 35
    tl.track(cup, "position", (0, (cx, cy)), (30, to, "sineInOut"), (90, to, "sineInOut"),
             (115, (cx, cy)))
    tl.track(cup, "rotation", (20, 0), (40, tilt, "sineInOut"), (80, tilt, "sineInOut"), (100, 0))
    tl.track(lids, "opacity", (30, 0), (36, 255), (84, 255), (90, 0))
    return Scene([ren, cup], timeline=tl)


# ---------------------------------------------------------------- coffee-making scene

# The coffee-making popup. The banner strip covers its top 65 units, the gear, the map and
# the promotion buttons rest in the column at its left (up to x = 102, from y = 288 up) and
# the next button at its right (from x = 926, y = 512 up), so the order card, every tool and
# every jug lie inside the counter's frame, below y = 610 and between those columns.
ZHIZUO_FRAME = ((512, 325), (960, 570))
ZHIZUO_CUP = (500, 300)
ZHIZUO_SHELF = (790, 300)
ZHIZUO_GRINDER = (200, 60)
# The hopper sits on the grinder's body (whose picture is 160 units tall below its top).
HOPPER_Y = 195
ORDER_CARD = ((282, 548), (330, 120))
# Where the order card's three pictures sit across it, and the dashed lines between them.
ORDER_SLOTS = (62, 168, 268)
ORDER_DIVIDERS = (118, 218)
# The milk jugs: three rows of four on the counter's right.
JUG_COLUMNS, JUG_X, JUG_DX, JUG_Y, JUG_DY = 4, 640, 90, 455, 140


def zhizuo_scene(cat):
    (cx, cy), (cw, ch) = ORDER_CARD
    card = Node("xuqiudan", (cx, cy), (0.5, 0.5), size=(cw, ch))
    inner = Sprite("xuqiudan", f"{ORDER}card.png", (cw / 2, ch / 2))
    inner.add(Sprite("beizi", f"{ORDER}zq_beizi1.png", (ORDER_SLOTS[0], ch / 2 - 2)),
              Sprite("yanse", f"{ORDER}zq_yanse1.png", (ORDER_SLOTS[1], ch / 2 - 2)),
              Sprite("huawen", f"{ORDER}zq_hua1.png", (ORDER_SLOTS[2], ch / 2 - 2)))
    card.add(inner)
    kafei = Node("kafei", ZHIZUO_CUP, (0.5, 0.5), size=(200, 200))
    for k in (1, 2, 3):
        kafei.add(cup_node(k, opacity=1, pos=(100, 100), tag=k))
    kafei.add(Sprite("shaozi", f"{K}zq_shaozi1.png", (180, 40), opacity=1))
    shelf = Node("beizi", ZHIZUO_SHELF, (0.5, 0.5), size=(300, 420))
    for k in (1, 2, 3):
        shelf.add(cup_node(k, pos=(150, 360 - (k - 1) * 140), tag=k, kids=False))
    jars = Node("kafeidou", ZHIZUO_SHELF, (0.5, 0.5), size=(300, 420))
    for c in (1, 2, 3):
        jars.add(Sprite("kafeidou", f"zq_nv1/zq_guocheng/dou/dou{c}.png",
                        (150, 360 - (c - 1) * 140), tag=c))
    gw, gh = cat.size("zq_nv1/zq_guocheng/mofen/jishen.png")
    grinder = Node("mofen", ZHIZUO_GRINDER, (0.5, 0), size=(gw, gh + 20))
    bowl = Sprite("wan", "zq_nv1/zq_guocheng/mofen/wan.png", (gw / 2, 44))
    bowl.add(Sprite("fen", "zq_nv1/zq_guocheng/mofen/fen.png", (70, 38)))
    grinder.add(Sprite("jishen", "zq_nv1/zq_guocheng/mofen/jishen.png", (gw / 2, gh / 2)),
                Sprite("mofen", "zq_nv1/zq_guocheng/mofen/dou_kou.png", (gw / 2, HOPPER_Y)),
                Sprite("fenmo", "zq_nv1/zq_guocheng/mofen/fenmo.png", (gw / 2, 110)),
                bowl,
                Sprite("kai", "zq_nv1/zq_guocheng/mofen/kai.png", (gw - 30, 100)))
    shui = Sprite("shui", "zq_nv1/zq_guocheng/shui.png", ZHIZUO_SHELF)
    jugs = Node("niunai", (0, 0), (0, 0), size=(1024, 680))
    for n in range(1, 13):
        x, y = jug_pos(n)
        jugs.add(Sprite("yingzi", "zq_nv1/zq_guocheng/niunai/yingzi.png", (x, y - 40), tag=n))
    for n in range(1, 13):
        jug = Sprite("huawen", "zq_nv1/zq_guocheng/niunai/naiguan.png", jug_pos(n), tag=n)
        jug.add(Sprite("biaoqian", f"zq_nv1/zq_guocheng/shiyong/zq_hua{n}.png", (34, 40)))
        jugs.add(jug)
    spoons = Node("shaozi", ZHIZUO_SHELF, (0.5, 0.5), size=(300, 420))
    for n in range(1, 5):
        spoons.add(Sprite("shaozi", f"{K}zq_shaozi{n}.png", (150, 380 - (n - 1) * 100), tag=n,
                          scale=1.4))
    # The tools come first, so names looked up at any depth ("beizi", "shaozi") find the
    # tool groups rather than the cup place or the order card.
    return Scene([Sprite("bg", "zq_nv1/zq_guocheng/bg.png", ZHIZUO_FRAME[0]), shelf, jars, spoons,
                  shui, jugs, grinder, kafei, card])


def jug_pos(n):
    row, col = divmod(n - 1, JUG_COLUMNS)
    return JUG_X + col * JUG_DX, JUG_Y - row * JUG_DY


def counter_mat():
    """Where the cup place's mat lies on the counter picture (y down from its top)."""
    (fx, fy), (fw, fh) = ZHIZUO_FRAME
    cup_bottom = ZHIZUO_CUP[1] - 60
    return ZHIZUO_CUP[0] - (fx - fw / 2), (fy + fh / 2) - cup_bottom


def pour_scene(cat, what, arg=None):
    """The pouring animations, laid out on the coffee-making popup's canvas."""
    tl = Timeline(60)
    cup_x, cup_y = ZHIZUO_CUP
    if what == "dou":
        hx, hy = ZHIZUO_GRINDER[0], ZHIZUO_GRINDER[1] + HOPPER_Y
        # The jar tips over the hopper and, turned, stays below the order card.
        jar = Sprite("kafeidou", f"zq_nv1/zq_guocheng/dou/dou{arg}.png", (hx + 90, hy + 95))
        tl.track(jar, "rotation", (0, 0), (15, -100, "sineOut"), (50, -100), (60, -60))
        kids = [jar]
        for i in range(6):
            b = Sprite("dou", f"zq_nv1/zq_guocheng/dou/li{arg}.png", (hx + 30, hy + 90), opacity=0)
            start = 12 + i * 6
            tl.track(b, "position", (start, (hx + 30 + (i % 3) * 8 - 8, hy + 90)),
                     (start + 14, (hx + (i % 3) * 10 - 10, hy + 10)))
            tl.track(b, "opacity", (start, 255), (start + 14, 255), (start + 15, 0))
            kids.append(b)
        return Scene(kids, timeline=tl)
    if what == "fen":
        bowl = Sprite("wan", "zq_nv1/zq_guocheng/mofen/wan.png", (cup_x + 110, cup_y + 150))
        bowl.add(Sprite("fen", "zq_nv1/zq_guocheng/mofen/fen.png", (70, 38)))
        fall = Sprite("fenmo", "zq_nv1/zq_guocheng/mofen/fenmo.png", (cup_x + 40, cup_y + 60),
                      opacity=0)
        tl.track(bowl, "rotation", (0, 0), (15, -70, "sineOut"), (50, -70), (60, -30))
        tl.track(fall, "opacity", (12, 0), (16, 255), (50, 255), (56, 0))
        return Scene([fall, bowl], timeline=tl)
    if what == "shui":
        kettle = Sprite("shui", "zq_nv1/zq_guocheng/shui.png", (cup_x + 150, cup_y + 150))
        stream = Sprite("shuiliu", "zq_nv1/zq_guocheng/shuiliu.png", (cup_x + 10, cup_y + 70),
                        opacity=0)
        tl.track(kettle, "rotation", (0, 0), (15, -40, "sineOut"), (50, -40), (60, -10))
        tl.track(stream, "opacity", (12, 0), (16, 230), (50, 230), (56, 0))
        return Scene([stream, kettle], timeline=tl)
    jug = Sprite("niunai", "zq_nv1/zq_guocheng/niunai/naiguan.png", (cup_x + 90, cup_y + 150),
                 scale=1.4)
    jug.add(Sprite("huawen", "zq_nv1/zq_guocheng/shiyong/zq_hua1.png", (34, 40)))
    stream = Sprite("nailiu", "zq_nv1/zq_guocheng/nailiu.png", (cup_x + 12, cup_y + 70), opacity=0)
    tl.track(jug, "rotation", (0, 0), (15, -55, "sineOut"), (50, -55), (60, -20))
    tl.track(stream, "opacity", (12, 0), (16, 240), (50, 240), (56, 0))
    return Scene([stream, jug], timeline=tl)


def register_cafe(cat):
    cat.png("zq_nv1/bg.png", (1024, 680), draw_cafe_bg)
    cat.png("zq_nv1/zhuozi.png", (640, 280), draw_table)
    for g, look in ((1, "guest1"), (2, "guest2")):
        cat.png(f"zq_nv1/ren{g}.png", GUEST_SIZE, draw_guest, look)
        cat.png(f"zq_nv1/ren{g}_yanpi.png", (90, 30), draw_guest_lids, look)
    for g in (1, 2):
        cat.png(f"zq_nv1/xiangfa{g}.png", (190, 160), draw_bubble, "cup", "think", P.WHITE,
                BUBBLE_SIDE[g])
    cat.png("zq_nv1/duihua1.png", (190, 150), draw_bubble, "hearts", "down", P.WHITE,
            BUBBLE_SIDE[1])
    cat.png("zq_nv1/duihua2.png", (190, 150), draw_bubble, "star", "down", P.WHITE,
            BUBBLE_SIDE[2])
    for k in CUPS:
        cat.png(f"{K}zq_beizi{k}.png", CUPS[k]["size"], draw_cup, k)
        box = surface_box(k)
        for c in COFFEE:
            cat.png(f"{K}zq_yanse{k}_{c}.png", box[2:], draw_coffee, k, c)
        for n in range(1, 13):
            cat.png(f"{K}zq_gouhua{k}_{n}.png", box[2:], draw_latte, k, n)
        cat.png(f"{ORDER}zq_beizi{k}.png", (110, 70), draw_order_cup, k)
    for n in SPOONS:
        cat.png(f"{K}zq_shaozi{n}.png", SPOON_SIZE, draw_spoon, n)
    for c in COFFEE:
        cat.png(f"{ORDER}zq_yanse{c}.png", (70, 70), draw_order_color, c)
        cat.png(f"zq_nv1/zq_guocheng/dou/dou{c}.png", (120, 130), draw_bean_jar, c)
        cat.png(f"zq_nv1/zq_guocheng/dou/li{c}.png", (22, 22), draw_bean_single, c)
    for n in range(1, 13):
        cat.png(f"{ORDER}zq_hua{n}.png", (70, 70), draw_order_pattern, n)
        cat.png(f"zq_nv1/zq_guocheng/shiyong/zq_hua{n}.png", (36, 36), draw_jug_label, n)
    cat.png(f"{ORDER}card.png", ORDER_CARD[1], draw_order_card)
    cat.png("zq_nv1/zq_guocheng/bg.png", ZHIZUO_FRAME[1], draw_counter, *counter_mat())
    cat.png("zq_nv1/zq_guocheng/mofen/jishen.png", (170, 230), draw_grinder_body)
    cat.png("zq_nv1/zq_guocheng/mofen/dou_kou.png", (120, 90), draw_hopper)
    cat.png("zq_nv1/zq_guocheng/mofen/kai.png", (64, 64), draw_switch)
    cat.png("zq_nv1/zq_guocheng/mofen/fenmo.png", (50, 90), draw_powder_fall)
    cat.png("zq_nv1/zq_guocheng/mofen/wan.png", (140, 70), draw_bowl)
    cat.png("zq_nv1/zq_guocheng/mofen/fen.png", (100, 34), draw_powder_heap)
    cat.png("zq_nv1/zq_guocheng/shui.png", (200, 170), draw_kettle)
    cat.png("zq_nv1/zq_guocheng/shuiliu.png", (40, 130), draw_stream, P.SKY, 0.8)
    cat.png("zq_nv1/zq_guocheng/nailiu.png", (40, 130), draw_stream, MILK, 0.95)
    cat.png("zq_nv1/zq_guocheng/niunai/naiguan.png", (68, 96), draw_jug)
    cat.png("zq_nv1/zq_guocheng/niunai/yingzi.png", (70, 22), draw_yingzi)
    cat.csb("nv1_bj.csb", lambda c: Scene([Sprite("bg", "zq_nv1/bg.png", (512, 340))]))
    cat.csb("nv1.csb", cafe_scene)
    for g in (1, 2):
        for k in CUPS:
            cat.csb(f"nv1_hekafei_{g}_{k}_animate.csb", drink_scene, g, k)
    cat.csb("nv1_zhizuo.csb", zhizuo_scene)
    for c in COFFEE:
        cat.csb(f"nv1_kafeidou_{c}_animate.csb", pour_scene, "dou", c)
    cat.csb("nv1_daofen_animate.csb", pour_scene, "fen")
    cat.csb("nv1_daoshui_animate.csb", pour_scene, "shui")
    cat.csb("nv1_daonai_animate.csb", pour_scene, "nai")


# ---------------------------------------------------------------- make-up

MAKEUP_FACES = {"girl": (1, (270, 370)), "nv": (2, (660, 370))}
TRAY_ORDER = ("yanjing", "meimao", "yanxian", "jiemao", "yanying", "saihong", "kouhong")


def draw_vanity_bg(ctx, w, h):
    Y.wallpaper(ctx, w, h, (1.0, 0.88, 0.90), (1.0, 0.78, 0.84), h)
    for cx in (270, 660):
        P.rrect(ctx, cx - 200, 40, 400, 440, 180)
        P.fill(ctx, P.YELLOW, lw=6)
        P.rrect(ctx, cx - 176, 62, 352, 400, 160)
        P.fill(ctx, (0.86, 0.94, 1.0), lw=4)
        ctx.move_to(cx - 120, 120)
        ctx.line_to(cx - 60, 90)
        P.stroke(ctx, P.WHITE, 10, 0.7)
        for k in range(9):
            a = math.pi * (1.0 + k / 8)
            P.circle(ctx, cx + math.cos(a) * 196, 260 + math.sin(a) * 226, 11)
            P.fill(ctx, P.LEMON, lw=2)
    ctx.rectangle(0, h - 190, w, 190)
    ctx.set_source_rgb(0.95, 0.75, 0.80)
    ctx.fill()
    ctx.move_to(0, h - 190)
    ctx.line_to(w, h - 190)
    P.stroke(ctx, P.shade(P.PINK, 0.7), 6)
    for k, x in enumerate((80, 480, 860)):
        P.rrect(ctx, x, h - 240, 50, 50, 12)
        P.fill(ctx, P.variant(k + 5), lw=3)


def draw_tray(ctx, w, h, color):
    P.panel(ctx, 4, 6, w - 8, h - 6, color, r=30, border=P.shade(color, 0.7), lw=6)


def draw_tool_tile(ctx, w, h, part):
    """A tray tile for a make-up tool: the tool as held, on a round plate."""
    P.icon_badge(ctx, w, h, P.WHITE, P.shade(P.PINK, 0.75))
    if part == "yanjing":
        ctx.save()
        ctx.translate(w * 0.12, h * 0.22)
        ctx.scale(0.76 * w / 76, 0.76 * w / 76)
        C.draw_eye_tool(ctx, 76, 56)
        ctx.restore()
        return
    image, size, _, _ = C.TOOLS[part]
    s = min((w - 16) / size[0], (h - 16) / size[1])
    ctx.save()
    ctx.translate((w - size[0] * s) / 2, (h - size[1] * s) / 2)
    ctx.scale(s, s)
    C.draw_tool(ctx, size[0], size[1], part)
    ctx.restore()


def makeup_face(face, pos):
    who = "girl" if face == 1 else "nv"
    node = Node(who, pos, (0.5, 0.5), size=(C.BIG_HAIR_SIZE[0], C.BIG_HAIR_SIZE[1]))
    # The big layers' frame puts the face frame 60 units in from its top-left corner.
    fx = 60 + H.FACE_W / 2
    fy = C.BIG_HAIR_SIZE[1] - (60 + H.FACE_H / 2)

    def layer(name, stem):
        return Sprite(name, f"zq_nv2/zq_zhuangban/{face}/zq_{stem}_big.png",
                      C.big_layer_centre(stem))

    node.add(layer("toufa_hou", "toufahou"), layer("shenti", "shenti"),
             C.face_node(face, (fx, fy)), layer("toufa", "toufa"))
    return node


def makeup_scene(cat):
    return Scene([makeup_face(1, MAKEUP_FACES["girl"][1]), makeup_face(2, MAKEUP_FACES["nv"][1])])


def makeup_tray_scene(cat):
    group = Node("tool1", (0, 0), (0, 0))
    # Each face's tools sit in a row under that face, led by a small picture of her; every
    # tool is a fingertip wide (64 units), so the two rows fill the tray. The two pictures share
    # a name, so their tags tell them apart when the tray puts its tools back.
    for face, x0 in ((1, 32), (2, 540)):
        suffix = "" if face == 1 else "_nv"
        group.add(Sprite("noclick", f"zq_nv2/shiyong/zq_lian{face}.png", (x0, 64), scale=0.62,
                         tag=face))
        for i, part in enumerate(TRAY_ORDER):
            group.add(Sprite(part + suffix, f"zq_nv2/shiyong/tool_{part}.png",
                             (x0 + 60 + i * 64, 62), scale=0.97))
    return Scene([Sprite("bg", "zq_nv2/shiyong/tray.png", (512, 66)),
                  Node("tool", (0, 0), (0, 0), children=[group])])


def list_scene(cat):
    # The list stands on the right edge below the next button's place and above the trays,
    # also above the make-up tray, which is scaled to the window's width and so grows to
    # 195 units high on a 20:9 window.
    return Scene([Sprite("bg", "common_ui/list_bg.png", (944, 352)),
                  Node("quyu", (872, 206), (0, 0), size=(144, 290))])


def draw_list_bg(ctx, w, h):
    P.panel(ctx, 0, 0, w + 40, h, (1.0, 0.95, 0.88), r=30, border=P.shade(P.PEACH, 0.6), lw=6)
    for k in range(5):
        P.circle(ctx, 24, 40 + k * (h - 80) / 4, 6)
        P.fill(ctx, P.variant(k + 1), lw=2)


def register_makeup(cat):
    cat.png("zq_nv2/bg.png", (1024, 680), draw_vanity_bg)
    cat.png("zq_nv2/shiyong/tray.png", (1024, 132), draw_tray, (1.0, 0.90, 0.93))
    for part in TRAY_ORDER:
        cat.png(f"zq_nv2/shiyong/tool_{part}.png", (66, 66), draw_tool_tile, part)
    cat.csb("nv2_bj.csb", lambda c: Scene([Sprite("bg", "zq_nv2/bg.png", (512, 340))]))
    cat.csb("nv2.csb", makeup_scene)
    cat.csb("nv2_ui.csb", makeup_tray_scene)
    cat.png("common_ui/list_bg.png", (160, 316), draw_list_bg)
    cat.csb("list.csb", list_scene)


# ---------------------------------------------------------------- dress-up

DRESS_TOOLS = ("toufa", "toushi", "xianglian", "erhuan", "wazi", "xiezi", "lianyiqun", "shouchi")


def draw_boutique_bg(ctx, w, h):
    Y.wallpaper(ctx, w, h, (0.98, 0.90, 1.0), (0.92, 0.82, 1.0), h)
    P.sunburst(ctx, w * 0.42, h * 0.9, w, 18, P.WHITE, 0.25)
    Y.stage_floor(ctx, w, h, h * 0.72, (1.0, 0.84, 0.74))
    P.ellipse(ctx, w * 0.42, h * 0.8, 380, 60)
    P.fill(ctx, (1.0, 0.92, 0.80), lw=5)
    Y.curtain(ctx, 0, 150, h * 0.8, P.ROSE, 1)
    Y.curtain(ctx, w, 150, h * 0.8, P.ROSE, -1)
    ctx.rectangle(0, 0, w, 40)
    P.fill(ctx, P.shade(P.ROSE, 0.85), lw=4)
    for k in range(16):
        ctx.arc(k * 66 + 33, 40, 33, 0, math.pi)
    P.fill(ctx, P.ROSE, lw=3)
    for k, x in enumerate((200, 430, 660)):
        P.star(ctx, x, 90 + (k % 2) * 30, 16)
        P.fill(ctx, P.LEMON, lw=2)


def draw_camera_button(ctx, w, h):
    P.round_button(ctx, w, h, P.CORAL)
    cx, cy = w / 2, h / 2 + 4
    P.rrect(ctx, cx - 32, cy - 20, 64, 44, 10)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.CORAL, 0.6))
    P.rrect(ctx, cx - 12, cy - 30, 24, 12, 4)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.CORAL, 0.6))
    P.circle(ctx, cx, cy + 2, 14)
    P.fill(ctx, P.NAVY, lw=3)
    P.circle(ctx, cx + 4, cy - 2, 4)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def draw_dress_tool(ctx, w, h, kind):
    """A tray tile for a garment kind: the kind's first item on a plate."""
    P.icon_badge(ctx, w, h, P.WHITE, P.shade(P.LAVENDER, 0.7))
    fig = H.FIGURES["girl"]
    fams = {f[0]: f for f in C.girl_families(fig)}
    layer = {"wazi": "wazi_you", "xiezi": "xiezi_you", "shouchi": "shouchi"}.get(kind, kind)
    _, _, _, box, fn, extra = fams[layer]
    n = {"shouchi": 3, "toushi": 1, "xianglian": 2, "erhuan": 3}.get(kind, 1)
    s = min((w - 16) / box[2], (h - 16) / box[3])
    ctx.save()
    ctx.translate(w / 2 - (box[0] + box[2] / 2) * s, h / 2 - (box[1] + box[3] / 2) * s)
    ctx.scale(s, s)
    if fn is C.draw_hair:
        fn(ctx, "girl", 1, True)
        fn(ctx, "girl", 1, False)
    else:
        fn(ctx, "girl", n, *extra)
    ctx.restore()


def girl_dress_scene(cat):
    return Scene([C.figure_node("girl", (250, 150), 0.82), C.figure_node("nv", (560, 150), 0.82),
                  Sprite("zhaoxiang", "zq_nv3/zhaoxiang.png", (900, 300))])


def dress_tray(cat, rows):
    """A two-row garment tray; each row starts with the face of the figure it dresses.
    rows: ((badge image, ((tool node name, tool image), ...)), ...)."""
    group = Node("tool1", (0, 0), (0, 0))
    for r, (badge, tools) in enumerate(rows):
        y = 108 - r * 70
        # Tagged apart: a tray puts each tool back to the place recorded for its name and tag.
        group.add(Sprite("noclick", badge, (214, y), scale=0.72, tag=r + 1))
        for i, (name, image) in enumerate(tools):
            group.add(Sprite(name, image, (290 + i * 68, y)))
    return Scene([Sprite("bg", "zq_nv3/tray.png", (512, 76)),
                  Node("tool", (0, 0), (0, 0), children=[group])])


def girl_tools(suffix):
    return tuple((kind + suffix, f"zq_nv3/zq_ui/tool_{kind}.png") for kind in DRESS_TOOLS)


def register_dressup(cat):
    cat.png("zq_nv3/bg.png", (1024, 680), draw_boutique_bg)
    cat.png("zq_nv3/zhaoxiang.png", (120, 120), draw_camera_button)
    cat.png("zq_nv3/tray.png", (1024, 152), draw_tray, (0.96, 0.90, 1.0))
    for kind in DRESS_TOOLS:
        cat.png(f"zq_nv3/zq_ui/tool_{kind}.png", (64, 64), draw_dress_tool, kind)
    cat.csb("nv3_bj.csb", lambda c: Scene([Sprite("bg", "zq_nv3/bg.png", (512, 340))]))
    cat.csb("nv3.csb", girl_dress_scene)
    cat.csb("nv3_ui.csb", dress_tray, (("zq_nv2/shiyong/zq_lian1.png", girl_tools("")),
                                       ("zq_nv2/shiyong/zq_lian2.png", girl_tools("_nv"))))


def register(cat):
    register_cafe(cat)
    register_makeup(cat)
    register_dressup(cat)
