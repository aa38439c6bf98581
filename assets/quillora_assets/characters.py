"""Characters: the layered dress-up figures, the make-up faces and their item icons.

Each garment family has one box on its figure's frame; every image of the family is that
box's size and is drawn in figure coordinates, so whichever item a layer node shows, it
sits exactly where the figure needs it. Scene files place the layer nodes at the box
centres (figure_node below).
"""

import math

from . import paint as P
from . import people as H
from .scene import Node, Scene, Sprite

# ---------------------------------------------------------------- drawing on a figure box

def on_box(ctx, box, draw, *args):
    """Draw in figure coordinates into an image that covers `box` of the figure."""
    ctx.save()
    ctx.translate(-box[0], -box[1])
    draw(ctx, *args)
    ctx.restore()


def face_region(fig, x, y, w, h):
    """A box given in face-frame coordinates, mapped onto the figure."""
    s = fig.face_scale
    return (fig.head[0] + (x - H.FACE_C[0]) * s, fig.head[1] + (y - H.FACE_C[1]) * s,
            w * s, h * s)


def int_box(b):
    x0, y0 = math.floor(b[0]), math.floor(b[1])
    return (x0, y0, math.ceil(b[0] + b[2]) - x0, math.ceil(b[1] + b[3]) - y0)


# ---------------------------------------------------------------- hair

HAIR_COLORS = {1: (0.58, 0.34, 0.20), 2: (0.20, 0.14, 0.12), 3: (0.98, 0.78, 0.35),
               4: (0.85, 0.40, 0.20), 5: (0.95, 0.55, 0.70), 6: (0.40, 0.26, 0.18),
               7: (0.55, 0.45, 0.85), 8: (0.96, 0.86, 0.55), 9: (0.30, 0.22, 0.35),
               10: (0.80, 0.30, 0.30)}


def draw_hair(ctx, fig_name, n, back):
    fig = H.FIGURES[fig_name]
    H.frame(ctx, fig.head[0], fig.head[1], fig.face_scale)
    if back:
        H.hair_back(ctx, n, HAIR_COLORS[n])
    else:
        H.hair_front(ctx, n, HAIR_COLORS[n])
    ctx.restore()


# ---------------------------------------------------------------- headwear, earrings, necklaces

def draw_toushi(ctx, fig_name, n):
    fig = H.FIGURES[fig_name]
    if n == 0:
        return
    H.frame(ctx, fig.head[0], fig.head[1], fig.face_scale)
    if n == 1:     # big bow
        for d in (-1, 1):
            P.polygon(ctx, [(150, 60), (150 + d * 80, 20), (150 + d * 90, 90)])
            P.fill(ctx, P.PINK, lw=4)
        P.circle(ctx, 150, 58, 18)
        P.fill(ctx, P.ROSE, lw=3)
    elif n == 2:   # crown
        P.polygon(ctx, [(80, 80), (90, 10), (120, 50), (150, -5), (180, 50), (210, 10),
                        (220, 80)])
        P.fill(ctx, P.YELLOW, lw=4)
        for x, col in ((115, P.RED), (150, P.BLUE), (185, P.MINT)):
            P.circle(ctx, x, 66, 9)
            P.fill(ctx, col, lw=2)
    elif n == 3:   # flower crown
        for k in range(7):
            a = math.pi * (1.1 + 0.8 * k / 6)
            x = 150 + math.cos(a) * 118
            y = 150 + math.sin(a) * 100
            for j in range(5):
                b = j * 2 * math.pi / 5
                P.circle(ctx, x + math.cos(b) * 12, y + math.sin(b) * 12, 10)
            P.fill(ctx, P.variant(k + 1), lw=2)
            P.circle(ctx, x, y, 7)
            P.fill(ctx, P.YELLOW, lw=1.5)
    elif n == 4:   # headband
        ctx.arc(150, 160, 124, math.pi * 1.08, math.pi * 1.92)
        P.stroke(ctx, P.shade(P.TEAL, 0.6), 24)
        ctx.arc(150, 160, 124, math.pi * 1.08, math.pi * 1.92)
        P.stroke(ctx, P.TEAL, 17)
    elif n == 5:   # sun hat
        P.ellipse(ctx, 150, 70, 170, 36)
        P.fill(ctx, P.LEMON, lw=4)
        P.ellipse(ctx, 150, 40, 84, 52)
        P.fill(ctx, P.LEMON, lw=4)
        ctx.rectangle(68, 52, 164, 18)
        P.fill(ctx, P.CORAL, lw=2)
    elif n == 6:   # tiara
        ctx.move_to(70, 96)
        ctx.curve_to(100, 40, 200, 40, 230, 96)
        P.stroke(ctx, (0.85, 0.85, 0.92), 10)
        P.polygon(ctx, [(130, 60), (150, 5), (170, 60)])
        P.fill(ctx, (0.85, 0.85, 0.95), lw=3)
        P.circle(ctx, 150, 46, 10)
        P.fill(ctx, P.PINK, lw=2)
    elif n == 7:   # star clips
        for x, y in ((70, 110), (230, 110), (110, 70)):
            P.star(ctx, x, y, 26)
            P.fill(ctx, P.YELLOW, lw=3)
    elif n == 8:   # cat-ear headband
        for d in (-1, 1):
            P.polygon(ctx, [(150 + d * 50, 60), (150 + d * 110, -10), (150 + d * 120, 80)])
            P.fill(ctx, P.CHOCOLATE, lw=3)
            P.polygon(ctx, [(150 + d * 66, 58), (150 + d * 106, 12), (150 + d * 110, 70)])
            P.fill(ctx, P.PINK, outline=False)
        ctx.arc(150, 160, 124, math.pi * 1.1, math.pi * 1.9)
        P.stroke(ctx, P.CHOCOLATE, 14)
    elif n == 9:   # beret
        P.ellipse(ctx, 170, 52, 130, 50)
        P.fill(ctx, P.RED, lw=4)
        P.circle(ctx, 170, 4, 10)
        P.fill(ctx, P.RED, lw=3)
    elif n == 10:  # flower clip
        for j in range(6):
            b = j * math.pi / 3
            P.ellipse(ctx, 225 + math.cos(b) * 22, 80 + math.sin(b) * 22, 18, 18)
        P.fill(ctx, P.LAVENDER, lw=3)
        P.circle(ctx, 225, 80, 14)
        P.fill(ctx, P.YELLOW, lw=2)
    ctx.restore()


def draw_erhuan(ctx, fig_name, n):
    if n == 0:
        return
    fig = H.FIGURES[fig_name]
    H.frame(ctx, fig.head[0], fig.head[1], fig.face_scale)
    for ex, ey in H.EARS:
        x, y = ex, ey + 26
        if n == 1:
            P.circle(ctx, x, y, 11)
            P.fill(ctx, P.WHITE, lw=3)
        elif n == 2:
            ctx.arc(x, y + 18, 20, 0, 2 * math.pi)
            P.stroke(ctx, P.shade(P.YELLOW, 0.7), 9)
            ctx.arc(x, y + 18, 20, 0, 2 * math.pi)
            P.stroke(ctx, P.YELLOW, 5)
        elif n == 3:
            P.heart(ctx, x, y + 24, 16)
            P.fill(ctx, P.RED, lw=3)
        elif n == 4:
            P.star(ctx, x, y + 22, 20)
            P.fill(ctx, P.YELLOW, lw=3)
        elif n == 5:
            P.drop(ctx, x, y + 32, 12)
            P.fill(ctx, P.SKY, lw=3)
        elif n == 6:
            for j in range(5):
                b = j * 2 * math.pi / 5
                P.circle(ctx, x + math.cos(b) * 9, y + 14 + math.sin(b) * 9, 8)
            P.fill(ctx, P.PINK, lw=2)
        elif n == 7:
            ctx.arc(x, y + 22, 18, math.pi * 0.3, math.pi * 1.7)
            ctx.arc_negative(x + 8, y + 20, 14, math.pi * 1.6, math.pi * 0.4)
            ctx.close_path()
            P.fill(ctx, P.LEMON, lw=3)
        elif n == 8:
            for d in (-1, 1):
                ctx.move_to(x, y)
                ctx.line_to(x + d * 10, y + 26)
                P.stroke(ctx, P.GREEN, 3)
                P.circle(ctx, x + d * 10, y + 32, 9)
                P.fill(ctx, P.RED, lw=2)
        elif n == 9:
            for k in range(3):
                P.circle(ctx, x, y + 8 + k * 16, 7)
                P.fill(ctx, P.variant(k + 4), lw=2)
        else:
            ctx.arc(x, y + 22, 22, 0, 2 * math.pi)
            P.stroke(ctx, P.PURPLE, 7)
    ctx.restore()


NECKLACES = {1: P.WHITE, 2: P.RED, 3: P.YELLOW, 4: None, 5: P.NAVY, 6: P.YELLOW,
             7: P.PINK, 8: P.CORAL, 9: P.SKY, 10: P.YELLOW}


def draw_xianglian(ctx, fig_name, n):
    if n == 0:
        return
    fig = H.FIGURES[fig_name]
    cx, y0 = fig.cx, fig.shoulder_y - 4
    w = fig.shoulder * 0.62
    pts = [(cx + w * math.cos(a), y0 + 22 * math.sin(a))
           for a in [math.pi * (0.05 + 0.9 * k / 12) for k in range(13)]]
    if n in (1, 4, 7):
        for k, (x, y) in enumerate(pts):
            col = P.variant(k + 1) if n == 4 else NECKLACES[n]
            if n == 7:
                for j in range(5):
                    b = j * 2 * math.pi / 5
                    P.circle(ctx, x + math.cos(b) * 4, y + math.sin(b) * 4, 3.5)
                P.fill(ctx, col, lw=1.5)
            else:
                P.circle(ctx, x, y, 5.5)
                P.fill(ctx, col, lw=2)
        return
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if n == 5:
        P.stroke(ctx, NECKLACES[n], 9)
    else:
        P.stroke(ctx, P.shade(P.YELLOW, 0.75), 3)
    px, py = cx, y0 + 30
    col = NECKLACES[n]
    if n == 2:
        P.heart(ctx, px, py, 11)
        P.fill(ctx, col, lw=2.5)
    elif n == 3:
        P.star(ctx, px, py, 13)
        P.fill(ctx, col, lw=2.5)
    elif n == 5:
        P.circle(ctx, px, y0 + 22, 7)
        P.fill(ctx, P.PINK, lw=2)
    elif n == 6:
        P.ellipse(ctx, px, py, 10, 13)
        P.fill(ctx, col, lw=2.5)
    elif n == 8:
        for d in (-1, 1):
            P.polygon(ctx, [(px, py), (px + d * 16, py - 9), (px + d * 16, py + 9)])
            P.fill(ctx, col, lw=2)
        P.circle(ctx, px, py, 5)
        P.fill(ctx, col, lw=2)
    elif n == 9:
        P.drop(ctx, px, py + 6, 9)
        P.fill(ctx, col, lw=2.5)
    elif n == 10:
        P.circle(ctx, px, py, 11)
        P.fill(ctx, col, lw=2.5)
        P.star(ctx, px, py, 6)
        P.fill(ctx, P.shade(col, 0.8), outline=False)


# ---------------------------------------------------------------- dresses

# colour, pattern, silhouette, sleeves, accent
DRESSES = {
    1: (P.PINK, "plain", "a", "puff", P.ROSE),
    2: (P.SKY, "dots", "ball", "none", P.WHITE),
    3: (P.YELLOW, "flowers", "tier", "puff", P.ORANGE),
    4: (P.LAVENDER, "stars", "a", "long", P.PURPLE),
    5: (P.MINT, "stripes", "straight", "none", P.TEAL),
    6: (P.CORAL, "hearts", "ball", "puff", P.WHITE),
    7: (P.ORANGE, "checks", "a", "none", P.YELLOW),
    8: (P.TEAL, "waves", "tier", "long", P.SKY),
    9: (P.ROSE, "dots", "straight", "puff", P.PINK),
    10: (P.BLUE, "stars", "ball", "none", P.YELLOW),
    11: (P.LEMON, "hstripes", "a", "puff", P.CORAL),
    12: (P.PURPLE, "flowers", "ball", "long", P.LAVENDER),
    13: (P.GREEN, "dots", "tier", "none", P.LEMON),
    14: (P.PEACH, "hearts", "straight", "long", P.ROSE),
    15: (P.RED, "plain", "ball", "puff", P.YELLOW),
    16: (P.NAVY, "stars", "a", "none", P.LEMON),
}


def dress_outline(ctx, fig, silhouette):
    cx = fig.cx
    sy, ss, wy, ww = fig.shoulder_y, fig.shoulder, fig.waist_y, fig.waist
    hem = fig.hem_y + (18 if silhouette == "ball" else 0)
    flare = {"a": fig.hip + 30, "ball": fig.hip + 58, "tier": fig.hip + 42,
             "straight": fig.hip + 10}[silhouette]
    ctx.move_to(cx - ss + 4, sy)
    ctx.curve_to(cx - 12, sy + 10, cx + 12, sy + 10, cx + ss - 4, sy)
    ctx.line_to(cx + ww, wy)
    ctx.curve_to(cx + ww + 20, wy + 30, cx + flare, hem - 40, cx + flare, hem)
    ctx.curve_to(cx + flare * 0.5, hem + 12, cx - flare * 0.5, hem + 12, cx - flare, hem)
    ctx.curve_to(cx - flare, hem - 40, cx - ww - 20, wy + 30, cx - ww, wy)
    ctx.close_path()
    return hem, flare


def draw_dress(ctx, fig_name, n):
    fig = H.FIGURES[fig_name]
    color, pat, sil, sleeve, accent = DRESSES[n]
    cx = fig.cx
    if sleeve == "long":
        for d in (-1, 1):
            hx, hy = fig.hands[0 if d < 0 else 1]
            sx = cx + d * (fig.shoulder - 8)
            ctx.move_to(sx, fig.shoulder_y + 8)
            ctx.curve_to(sx + d * 16, fig.shoulder_y + 60, hx - d * 2, hy - 70, hx, hy - 12)
            P.stroke(ctx, P.shade(color, 0.62), 23)
            ctx.move_to(sx, fig.shoulder_y + 8)
            ctx.curve_to(sx + d * 16, fig.shoulder_y + 60, hx - d * 2, hy - 70, hx, hy - 12)
            P.stroke(ctx, color, 18)
    hem, flare = dress_outline(ctx, fig, sil)
    P.fill(ctx, color, lw=4, preserve=True)
    ctx.save()
    ctx.clip()
    if pat != "plain":
        P.pattern(ctx, pat, P.shade(color, 1.45) if pat != "flowers" else P.WHITE,
                  cx - flare, fig.shoulder_y, flare * 2, hem - fig.shoulder_y + 20)
    if sil == "tier":
        for k in (1, 2):
            y = fig.waist_y + (hem - fig.waist_y) * k / 3
            ctx.move_to(cx - flare - 10, y)
            ctx.curve_to(cx - 30, y + 14, cx + 30, y + 14, cx + flare + 10, y)
            P.stroke(ctx, P.shade(color, 0.7), 4)
    ctx.restore()
    dress_outline(ctx, fig, sil)
    P.stroke(ctx, P.shade(color, 0.6), 4 / P.device_scale(ctx))
    # Sash and hem trim in the accent colour.
    P.rrect(ctx, cx - fig.waist - 3, fig.waist_y - 7, fig.waist * 2 + 6, 14, 6)
    P.fill(ctx, accent, lw=2.5)
    P.circle(ctx, cx, fig.waist_y, 8)
    P.fill(ctx, accent, lw=2.5)
    if sleeve == "puff":
        for d in (-1, 1):
            P.ellipse(ctx, cx + d * (fig.shoulder - 2), fig.shoulder_y + 10, 17, 15)
            P.fill(ctx, color, lw=3.5)
    P.highlight(ctx, cx - fig.waist * 0.5, fig.shoulder_y + 28, 8, 14, 0.35)


# ---------------------------------------------------------------- socks and shoes

SOCKS = {1: (P.WHITE, "frill", None), 2: (P.PINK, "knee", None), 3: (P.SKY, "knee", "hstripes"),
         4: (P.LEMON, "ankle", "dots"), 5: (P.MINT, "knee", "hearts"),
         6: (P.LAVENDER, "tights", None), 7: (P.RED, "ankle", None),
         8: (P.WHITE, "knee", "rainbow"), 9: (P.NAVY, "knee", None),
         10: (P.WHITE, "knee", "stars")}


def sock_top(fig, kind):
    return {"frill": fig.ankle_y - 26, "ankle": fig.ankle_y - 30,
            "knee": fig.hem_y + 24, "tights": fig.hem_y - 10}[kind]


def draw_sock(ctx, fig_name, n, leg):
    fig = H.FIGURES[fig_name]
    color, kind, pat = SOCKS[n]
    lx = fig.legs[leg]
    top = sock_top(fig, kind)
    w = fig.leg_w + 4
    P.rrect(ctx, lx - w / 2, top, w, fig.foot_y - top - 2, 9)
    P.fill(ctx, color, lw=3, preserve=True)
    ctx.save()
    ctx.clip()
    if pat == "rainbow":
        for k in range(8):
            ctx.rectangle(lx - w, top + k * 14, w * 2, 7)
            ctx.set_source_rgba(*P.variant(k + 1), 1)
            ctx.fill()
    elif pat:
        P.pattern(ctx, pat, P.shade(color, 0.7) if color != P.WHITE else P.CORAL,
                  lx - w, top, w * 2, fig.foot_y - top)
    ctx.restore()
    if kind == "frill":
        for k in range(4):
            P.circle(ctx, lx - w / 2 + 3 + k * (w - 6) / 3, top + 2, 5)
        P.fill(ctx, P.WHITE, lw=2)


SHOES = {1: (P.RED, "strap"), 2: (P.PINK, "sneaker"), 3: (P.BROWN, "boot"), 4: (P.YELLOW, "sandal"),
         5: (P.SKY, "flat"), 6: (P.PURPLE, "heel"), 7: (P.LEMON, "rainboot"),
         8: (P.MINT, "sneaker"), 9: (P.CHOCOLATE, "strap"), 10: (P.WHITE, "bow")}


def shoe_path(ctx, x, y0, y1, d, kind):
    """A shoe for the foot at x pointing to side d, from y0 (top) to y1 (sole)."""
    toe = x + d * 22
    heel = x - d * 12
    if kind in ("boot", "rainboot"):
        y0 -= 24
    ctx.move_to(heel, y0)
    ctx.line_to(x + d * 10, y0)
    ctx.curve_to(toe, y0 + 4, toe + d * 6, y1 - 2, toe, y1)
    ctx.line_to(heel, y1)
    ctx.close_path()


def draw_shoe(ctx, fig_name, n, foot):
    fig = H.FIGURES[fig_name]
    color, kind = SHOES[n]
    d = -1 if foot == 0 else 1
    x = fig.legs[foot]
    y0, y1 = fig.ankle_y + 4, fig.foot_y + 4
    shoe_path(ctx, x, y0, y1, d, kind)
    P.fill(ctx, color, lw=3.5)
    ctx.move_to(x - d * 14, y1)
    ctx.line_to(x + d * 24, y1)
    P.stroke(ctx, P.shade(color, 0.55), 6)
    if kind == "strap":
        ctx.move_to(x - 10, y0 + 6)
        ctx.line_to(x + 10, y0 + 6)
        P.stroke(ctx, P.shade(color, 0.6), 4)
        P.circle(ctx, x + d * 8, y0 + 6, 3)
        P.fill(ctx, P.YELLOW, lw=1)
    elif kind == "sneaker":
        for k in range(3):
            ctx.move_to(x - 4 + d * k * 5, y0 + 4 + k * 4)
            ctx.line_to(x + 6 + d * k * 5, y0 + 4 + k * 4)
        P.stroke(ctx, P.WHITE, 2.5)
    elif kind == "sandal":
        ctx.move_to(x - 12, y0 + 10)
        ctx.line_to(x + d * 18, y0 + 2)
        P.stroke(ctx, P.shade(color, 0.6), 3)
    elif kind == "heel":
        ctx.rectangle(x - d * 14 - 3, y1 - 2, 6, 8)
        P.fill(ctx, P.shade(color, 0.6), lw=1)
    elif kind == "bow":
        for s in (-1, 1):
            P.polygon(ctx, [(x + d * 8, y0 + 8), (x + d * 8 + s * 9, y0 + 2), (x + d * 8 + s * 9, y0 + 14)])
        P.fill(ctx, P.PINK, lw=1.5)
    elif kind == "rainboot":
        P.circle(ctx, x, y0 - 10, 4)
        P.fill(ctx, P.CORAL, lw=1)
    P.highlight(ctx, x + d * 8, y0 + 8, 5, 3, 0.45)


# ---------------------------------------------------------------- hand-held items

def held_box(fig, n):
    hx, hy = fig.hands[0 if n == 1 else 1]
    if n == 1:
        return (hx - 44, hy - 70, 88, 118)
    return (hx - 42, hy - 100, 84, 140)


def draw_shouchi(ctx, fig_name, n):
    if n == 0:
        return
    fig = H.FIGURES[fig_name]
    hx, hy = fig.hands[0 if n == 1 else 1]
    if n == 1:      # handbag on the arm
        ctx.arc(hx, hy - 8, 22, math.pi, 2 * math.pi)
        P.stroke(ctx, P.shade(P.CORAL, 0.6), 6)
        P.rrect(ctx, hx - 32, hy - 6, 64, 46, 12)
        P.fill(ctx, P.CORAL, lw=3.5)
        P.circle(ctx, hx, hy + 12, 6)
        P.fill(ctx, P.YELLOW, lw=2)
    elif n == 2:    # balloon
        ctx.move_to(hx, hy)
        ctx.curve_to(hx + 10, hy - 30, hx - 10, hy - 50, hx + 4, hy - 62)
        P.stroke(ctx, P.OUTLINE, 2)
        P.ellipse(ctx, hx + 4, hy - 80, 26, 30)
        P.fill(ctx, P.RED, lw=3)
        P.highlight(ctx, hx - 6, hy - 90, 6, 9)
    elif n == 3:    # bouquet
        P.polygon(ctx, [(hx - 12, hy - 10), (hx + 12, hy - 10), (hx + 4, hy + 30), (hx - 4, hy + 30)])
        P.fill(ctx, P.GREEN, lw=3)
        for k, (dx, dy) in enumerate(((-16, -24), (16, -24), (0, -40), (-8, -14), (10, -12))):
            P.circle(ctx, hx + dx, hy + dy, 12)
            P.fill(ctx, P.variant(k + 1), lw=2.5)
            P.circle(ctx, hx + dx, hy + dy, 4)
            P.fill(ctx, P.YELLOW, outline=False)
    elif n == 4:    # ice cream
        P.polygon(ctx, [(hx - 16, hy - 30), (hx + 16, hy - 30), (hx, hy + 14)])
        P.fill(ctx, P.PEACH, lw=3)
        P.circle(ctx, hx, hy - 40, 18)
        P.fill(ctx, P.PINK, lw=3)
        P.circle(ctx, hx, hy - 62, 14)
        P.fill(ctx, P.MINT, lw=3)
        P.circle(ctx, hx + 2, hy - 78, 6)
        P.fill(ctx, P.RED, lw=2)
    elif n == 5:    # teddy bear
        for dx in (-14, 14):
            P.circle(ctx, hx + dx, hy - 58, 9)
            P.fill(ctx, P.BROWN, lw=2.5)
        P.ellipse(ctx, hx, hy - 10, 22, 26)
        P.fill(ctx, P.BROWN, lw=3)
        P.circle(ctx, hx, hy - 44, 20)
        P.fill(ctx, P.BROWN, lw=3)
        P.ellipse(ctx, hx, hy - 38, 8, 6)
        P.fill(ctx, P.PEACH, lw=1.5)
        for dx in (-7, 7):
            P.circle(ctx, hx + dx, hy - 48, 2.5)
            ctx.set_source_rgb(*P.OUTLINE)
            ctx.fill()
    elif n == 6:    # lollipop
        ctx.move_to(hx, hy + 10)
        ctx.line_to(hx, hy - 40)
        P.stroke(ctx, P.WHITE, 6)
        P.circle(ctx, hx, hy - 58, 24)
        P.fill(ctx, P.PINK, lw=3)
        ctx.save()
        P.circle(ctx, hx, hy - 58, 24)
        ctx.clip()
        for k in range(4):
            ctx.arc(hx, hy - 58, 6 + k * 6, 0, math.pi * 1.5)
            P.stroke(ctx, P.WHITE, 3)
        ctx.restore()
    elif n == 7:    # magic wand
        ctx.move_to(hx, hy + 10)
        ctx.line_to(hx + 6, hy - 50)
        P.stroke(ctx, P.LAVENDER, 6)
        P.star(ctx, hx + 7, hy - 64, 22)
        P.fill(ctx, P.YELLOW, lw=3)
    elif n == 8:    # umbrella
        ctx.move_to(hx, hy + 12)
        ctx.line_to(hx, hy - 56)
        P.stroke(ctx, P.OUTLINE, 3)
        ctx.arc(hx, hy - 56, 38, math.pi, 2 * math.pi)
        ctx.close_path()
        P.fill(ctx, P.SKY, lw=3)
        for k in range(3):
            ctx.move_to(hx, hy - 94)
            ctx.line_to(hx - 38 + k * 38, hy - 56)
        P.stroke(ctx, P.shade(P.SKY, 0.6), 2)
    elif n == 9:    # pinwheel
        ctx.move_to(hx, hy + 12)
        ctx.line_to(hx, hy - 50)
        P.stroke(ctx, P.GREEN, 5)
        for k in range(4):
            a = k * math.pi / 2
            P.polygon(ctx, [(hx, hy - 56), (hx + 30 * math.cos(a), hy - 56 + 30 * math.sin(a)),
                            (hx + 30 * math.cos(a + 0.9), hy - 56 + 30 * math.sin(a + 0.9))])
            P.fill(ctx, P.variant(k + 1), lw=2.5)
    elif n == 10:   # cupcake
        P.polygon(ctx, [(hx - 20, hy - 20), (hx + 20, hy - 20), (hx + 14, hy + 8), (hx - 14, hy + 8)])
        P.fill(ctx, P.SKY, lw=3)
        P.ellipse(ctx, hx, hy - 28, 24, 16)
        P.fill(ctx, P.PINK, lw=3)
        P.circle(ctx, hx, hy - 46, 7)
        P.fill(ctx, P.RED, lw=2)


# ---------------------------------------------------------------- the boy

TOPS = {1: (P.SKY, "tee", None), 2: (P.WHITE, "shirt", P.RED), 3: (P.BROWN, "vest", P.WHITE),
        4: (P.NAVY, "jacket", P.WHITE), 5: (P.GREEN, "hoodie", None),
        6: (P.WHITE, "sailor", P.BLUE), 7: (P.YELLOW, "polo", None),
        8: (P.PINK, "bowtie", P.PURPLE), 9: (P.RED, "sweater", P.YELLOW),
        10: (P.TEAL, "checks", None)}


def top_outline(ctx, fig):
    cx = fig.cx
    sy, ss, wy, ww = fig.shoulder_y, fig.shoulder, fig.waist_y, fig.waist
    ctx.move_to(cx - ss, sy + 4)
    ctx.curve_to(cx - 14, sy - 4, cx + 14, sy - 4, cx + ss, sy + 4)
    ctx.line_to(cx + ss + 26, sy + 60)
    ctx.line_to(cx + ss + 10, sy + 70)
    ctx.line_to(cx + ww + 4, sy + 44)
    ctx.line_to(cx + ww + 4, wy + 14)
    ctx.line_to(cx - ww - 4, wy + 14)
    ctx.line_to(cx - ww - 4, sy + 44)
    ctx.line_to(cx - ss - 10, sy + 70)
    ctx.line_to(cx - ss - 26, sy + 60)
    ctx.close_path()


def draw_top(ctx, n):
    fig = H.FIGURES["nan"]
    color, kind, accent = TOPS[n]
    cx, sy, wy = fig.cx, fig.shoulder_y, fig.waist_y
    top_outline(ctx, fig)
    P.fill(ctx, color, lw=4, preserve=True)
    ctx.save()
    ctx.clip()
    if kind == "checks":
        P.pattern(ctx, "checks", P.shade(color, 0.7), cx - 90, sy - 10, 180, wy - sy + 40)
    elif kind == "sailor":
        P.pattern(ctx, "hstripes", P.BLUE, cx - 90, sy + 30, 180, wy - sy)
    elif kind == "sweater":
        P.star(ctx, cx, sy + 46, 20)
        P.fill(ctx, accent, lw=2.5)
    elif kind in ("jacket", "vest"):
        P.polygon(ctx, [(cx - 16, sy), (cx + 16, sy), (cx, wy + 14)])
        P.fill(ctx, accent, lw=2)
    elif kind == "hoodie":
        P.rrect(ctx, cx - 30, wy - 40, 60, 30, 10)
        P.fill(ctx, P.shade(color, 0.85), lw=2.5)
    ctx.restore()
    top_outline(ctx, fig)
    P.stroke(ctx, P.shade(color, 0.6), 4 / P.device_scale(ctx))
    if kind in ("shirt", "bowtie", "polo", "jacket", "vest"):
        for d in (-1, 1):
            P.polygon(ctx, [(cx, sy + 6), (cx + d * 22, sy - 2), (cx + d * 16, sy + 18)])
            P.fill(ctx, P.WHITE if kind != "polo" else P.shade(color, 1.3), lw=2.5)
    if kind == "shirt":
        P.polygon(ctx, [(cx - 6, sy + 10), (cx + 6, sy + 10), (cx + 9, sy + 56), (cx, sy + 66),
                        (cx - 9, sy + 56)])
        P.fill(ctx, accent, lw=2.5)
    elif kind == "bowtie":
        for d in (-1, 1):
            P.polygon(ctx, [(cx, sy + 12), (cx + d * 18, sy + 2), (cx + d * 18, sy + 22)])
        P.fill(ctx, accent, lw=2.5)
    elif kind == "sailor":
        P.polygon(ctx, [(cx - 30, sy), (cx + 30, sy), (cx, sy + 34)])
        P.fill(ctx, accent, lw=2.5)
    elif kind in ("jacket", "vest"):
        for k in range(2):
            P.circle(ctx, cx + 10, sy + 44 + k * 26, 4)
            P.fill(ctx, P.YELLOW, lw=1.5)
    elif kind == "hoodie":
        ctx.arc(cx, sy + 2, 30, 0, math.pi)
        P.stroke(ctx, P.shade(color, 0.7), 6)


BOTTOMS = {1: (P.BLUE, "long"), 2: (P.PEACH, "shorts"), 3: (P.NAVY, "long"), 4: (P.GREY, "long"),
           5: (P.GREEN, "shorts"), 6: (P.BROWN, "long"), 7: (P.TEAL, "checks"),
           8: (P.CHOCOLATE, "long"), 9: (P.RED, "shorts"), 10: (P.CREAM, "long")}


def draw_bottom(ctx, n):
    fig = H.FIGURES["nan"]
    color, kind = BOTTOMS[n]
    cx, wy = fig.cx, fig.waist_y
    end = fig.hem_y + 6 if kind == "shorts" else fig.ankle_y + 2
    ctx.move_to(cx - fig.waist - 6, wy)
    ctx.line_to(cx + fig.waist + 6, wy)
    ctx.line_to(cx + fig.hip + 8, fig.hip_y)
    ctx.line_to(fig.legs[1] + fig.leg_w / 2 + 6, end)
    ctx.line_to(fig.legs[1] - fig.leg_w / 2 - 4, end)
    ctx.line_to(cx + 2, fig.hip_y + 20)
    ctx.line_to(cx - 2, fig.hip_y + 20)
    ctx.line_to(fig.legs[0] + fig.leg_w / 2 + 4, end)
    ctx.line_to(fig.legs[0] - fig.leg_w / 2 - 6, end)
    ctx.line_to(cx - fig.hip - 8, fig.hip_y)
    ctx.close_path()
    P.fill(ctx, color, lw=4, preserve=True)
    if kind == "checks":
        ctx.save()
        ctx.clip()
        P.pattern(ctx, "checks", P.shade(color, 0.7), cx - 80, wy, 160, end - wy)
        ctx.restore()
    ctx.new_path()
    P.rrect(ctx, cx - fig.waist - 6, wy - 6, fig.waist * 2 + 12, 12, 4)
    P.fill(ctx, P.shade(color, 0.7), lw=2)


BOY_SHOES = {1: (P.BROWN, "strap"), 2: (P.WHITE, "sneaker"), 3: (P.CHOCOLATE, "boot"),
             4: (P.NAVY, "sneaker"), 5: (P.RED, "sneaker"), 6: (P.OUTLINE, "strap"),
             7: (P.YELLOW, "rainboot"), 8: (P.GREY, "flat"), 9: (P.GREEN, "sneaker"),
             10: (P.SKY, "boot")}


def draw_boy_shoes(ctx, n):
    fig = H.FIGURES["nan"]
    color, kind = BOY_SHOES[n]
    for foot in (0, 1):
        d = -1 if foot == 0 else 1
        x = fig.legs[foot]
        shoe_path(ctx, x, fig.ankle_y + 2, fig.foot_y + 4, d, kind)
        P.fill(ctx, color, lw=3.5)
        ctx.move_to(x - d * 14, fig.foot_y + 4)
        ctx.line_to(x + d * 24, fig.foot_y + 4)
        P.stroke(ctx, P.shade(color, 0.55), 6)
        if kind == "sneaker":
            ctx.move_to(x - 6, fig.ankle_y + 10)
            ctx.line_to(x + 6, fig.ankle_y + 10)
            P.stroke(ctx, P.WHITE if color != P.WHITE else P.SKY, 3)


FLOWERS = {1: P.RED, 2: P.WHITE, 3: P.PINK, 4: P.YELLOW, 5: P.BLUE, 6: P.ROSE, 7: P.LAVENDER,
           8: P.ORANGE, 9: P.RED, 10: P.YELLOW}


def draw_flower(ctx, n):
    if n == 0:
        return
    fig = H.FIGURES["nan"]
    x, y = fig.cx + 28, fig.shoulder_y + 26
    c = FLOWERS[n]
    if n == 9:
        P.heart(ctx, x, y, 12)
        P.fill(ctx, c, lw=2.5)
        return
    if n == 10:
        P.star(ctx, x, y, 14)
        P.fill(ctx, c, lw=2.5)
        return
    ctx.move_to(x, y + 6)
    ctx.line_to(x - 4, y + 20)
    P.stroke(ctx, P.GREEN, 4)
    petals = 5 + n % 3
    for j in range(petals):
        b = j * 2 * math.pi / petals
        P.ellipse(ctx, x + math.cos(b) * 8, y + math.sin(b) * 8, 7, 7)
    P.fill(ctx, c, lw=2)
    P.circle(ctx, x, y, 5)
    P.fill(ctx, P.YELLOW if c != P.YELLOW else P.BROWN, lw=1.5)


def draw_boy_body(ctx, w, h):
    fig = H.FIGURES["nan"]
    H.body(ctx, fig)
    H.head(ctx, H.LOOKS["nan"], fig.head[0], fig.head[1], fig.face_scale)


def draw_girl_body(ctx, w, h, fig_name):
    H.body(ctx, H.FIGURES[fig_name])


# ---------------------------------------------------------------- family tables

def girl_families(fig):
    """(layer node, file stem, items, box, drawer, extra drawer args) of a girl figure."""
    hands_l = held_box(fig, 1)
    hands_r = held_box(fig, 2)
    fams = [
        ("toufa_hou", "toufahou", H.HAS_BACK, face_region(fig, -70, 10, 440, 620), draw_hair, (True,)),
        ("wazi_zuo", "wazuo", range(1, 11), (fig.legs[0] - 16, fig.hem_y - 16, 32, fig.foot_y - fig.hem_y + 20), draw_sock, (0,)),
        ("wazi_you", "wayou", range(1, 11), (fig.legs[1] - 16, fig.hem_y - 16, 32, fig.foot_y - fig.hem_y + 20), draw_sock, (1,)),
        ("xiezi_zuo", "xiezuo", range(1, 11), (fig.legs[0] - 38, fig.ankle_y - 26, 66, fig.foot_y - fig.ankle_y + 38), draw_shoe, (0,)),
        ("xiezi_you", "xieyou", range(1, 11), (fig.legs[1] - 28, fig.ankle_y - 26, 66, fig.foot_y - fig.ankle_y + 38), draw_shoe, (1,)),
        ("lianyiqun", "yifu", range(1, 17), (fig.cx - fig.hip - 66, fig.shoulder_y - 16, (fig.hip + 66) * 2, fig.hem_y - fig.shoulder_y + 50), draw_dress, ()),
        ("xianglian", "xianglian", range(0, 11), (fig.cx - 40, fig.shoulder_y - 14, 80, 70), draw_xianglian, ()),
        ("erhuan", "erhuan", range(0, 11), face_region(fig, 0, 170, 300, 120), draw_erhuan, ()),
        ("toufa", "toufa", range(1, 11), face_region(fig, -10, -40, 320, 360), draw_hair, (False,)),
        ("toushi", "toushi", range(0, 11), face_region(fig, -40, -50, 380, 240), draw_toushi, ()),
        ("shouchi1", "shouna", (1,), hands_l, draw_shouchi, ()),
        ("shouchi", "shouna", (0, 2, 3, 4, 5, 6, 7, 8, 9, 10), hands_r, draw_shouchi, ()),
    ]
    return [(node, stem, items, int_box(box), fn, extra) for node, stem, items, box, fn, extra in fams]


def boy_families():
    fig = H.FIGURES["nan"]
    fams = [
        ("xiayi", "kuzi", range(1, 11), (fig.cx - fig.hip - 24, fig.waist_y - 12, (fig.hip + 24) * 2, fig.ankle_y - fig.waist_y + 20), draw_bottom),
        ("xiezi", "xiezi", range(1, 11), (fig.cx - 76, fig.ankle_y - 30, 152, fig.foot_y - fig.ankle_y + 42), draw_boy_shoes),
        ("shangyi", "yifu", range(1, 11), (fig.cx - fig.shoulder - 34, fig.shoulder_y - 16, (fig.shoulder + 34) * 2, fig.waist_y - fig.shoulder_y + 40), draw_top),
        ("xionghua", "xionghua", range(0, 11), (fig.cx + 4, fig.shoulder_y + 2, 48, 48), draw_flower),
    ]
    return [(node, stem, items, int_box(box), fn) for node, stem, items, box, fn in fams]


def girl_image(fig_name, stem, n):
    f = 1 if fig_name == "girl" else 2
    return f"zq_nv3/zq_zhuangban/{f}/zq_{stem}{f}_{n}.png"


def boy_image(stem, n):
    return f"zq_nan3/zq_zhuanban/zq_{stem}{n}.png"


def draw_family_item(ctx, w, h, box, fn, args):
    on_box(ctx, box, fn, *args)


# ---------------------------------------------------------------- make-up

MAKEUP_COLORS = {
    "meimao": (H.BROW, (0.35, 0.22, 0.15), (0.15, 0.12, 0.12), (0.90, 0.75, 0.45),
               (0.70, 0.30, 0.20), (0.55, 0.50, 0.48), P.PINK, P.PURPLE, P.BLUE, P.GREEN,
               P.ORANGE, (0.85, 0.68, 0.25)),
    "yanxian": (H.LINER, (0.12, 0.10, 0.12), P.NAVY, P.PURPLE, P.TEAL, P.GREEN, P.ROSE,
                (0.85, 0.68, 0.25), P.BLUE, P.RED, (0.65, 0.68, 0.75), P.SKY),
    "jiemao": ((0.12, 0.10, 0.12), (0.40, 0.25, 0.18), P.BLUE, P.PURPLE, P.ROSE, P.GREEN,
               P.TEAL, (0.85, 0.68, 0.25), P.RED, P.NAVY, P.ORANGE, P.SKY),
    "yanying": (P.PINK, P.LAVENDER, P.SKY, P.MINT, (0.95, 0.80, 0.40), P.PEACH, P.PURPLE,
                P.TEAL, P.CORAL, (0.75, 0.78, 0.85), P.GREEN, P.ROSE),
    "saihong": (P.PINK, P.PEACH, P.CORAL, P.ROSE, P.ORANGE, P.RED, P.LAVENDER,
                (0.75, 0.30, 0.50), (1.0, 0.70, 0.50), (0.98, 0.55, 0.50), (1.0, 0.80, 0.85),
                (0.85, 0.25, 0.60)),
    "kouhong": (H.LIP, P.RED, P.PINK, P.CORAL, (0.65, 0.20, 0.40), P.ORANGE, P.PURPLE,
                P.PEACH, (0.85, 0.25, 0.60), (0.65, 0.35, 0.35), (1.0, 0.75, 0.80),
                (0.80, 0.10, 0.20)),
}
EYE_COLORS = ((0.35, 0.55, 0.85), (0.45, 0.30, 0.18), (0.35, 0.65, 0.35), (0.55, 0.58, 0.62),
              (0.60, 0.50, 0.25), (0.55, 0.35, 0.75), P.TEAL, (0.80, 0.55, 0.15), P.ROSE,
              (0.18, 0.15, 0.15), P.SKY, (0.85, 0.70, 0.25))

# Boxes of the painted parts on the face frame: (x, y, w, h).
MAKEUP_BOXES = {
    "yanying": (58, 132, 184, 48),
    "yanjing": (66, 152, 168, 50),
    "yanxian": (56, 146, 196, 34),
    "jiemao": (50, 124, 200, 56),
    "meimao": (60, 106, 180, 40),
    "saihong": (40, 200, 220, 54),
    "kouhong": (110, 234, 80, 40),
}
# Drawing order on the face, bottom to top.
FACE_PARTS = ("yanying", "yanjing", "yanxian", "jiemao", "meimao", "saihong", "kouhong")
# Painted parts whose canvas starts as colour image 1; the others start empty (image 0).
STARTS_AT_ONE = ("meimao", "yanxian", "kouhong")


def draw_makeup_part(ctx, w, h, part, n):
    if n == 0:
        return
    box = MAKEUP_BOXES[part]
    ctx.translate(-box[0], -box[1])
    if part == "yanjing":
        H.irises(ctx, EYE_COLORS[n - 1])
    else:
        H.makeup(ctx, part, MAKEUP_COLORS[part][n - 1])


def draw_face(ctx, w, h, skin, freckles):
    H.face_base(ctx, skin, freckles=freckles)


def makeup_image(face, part, n):
    if part == "yanjing":
        return f"zq_nv2/zq_zhuangban/{face}/zq_tongkong{face}_{n}.png"
    return f"zq_nv2/zq_zhuangban/{face}/zq_{part}{face}_{n}.png"


def face_image(face):
    return f"zq_nv2/zq_zhuangban/{face}/zq_face{face}.png"


def start_item(part):
    return 1 if part in STARTS_AT_ONE or part == "yanjing" else 0


def face_node(face, pos, scale=1.0, name="face", items=None):
    """The face with every painted part as a child, each at its box on the face frame."""
    node = Sprite(name, face_image(face), pos, scale=scale)
    for part in FACE_PARTS:
        x, y, w, h = MAKEUP_BOXES[part]
        n = (items or {}).get(part, start_item(part))
        node.add(Sprite(part, makeup_image(face, part, n), (x + w / 2, H.FACE_H - (y + h / 2))))
    return node


# ---------------------------------------------------------------- figure nodes

def box_center(fig, box):
    """A figure-frame box's centre in the figure node's own (y up) space."""
    return (box[0] + box[2] / 2, fig.h - (box[1] + box[3] / 2))


def figure_node(fig_name, pos, scale=1.0, items=None):
    """A dress-up figure as the scene files hold it, anchored at its feet."""
    fig = H.FIGURES[fig_name]
    items = items or {}
    node = Node(fig_name, pos, (0.5, 0.02), size=(fig.w, fig.h), scale=scale)
    if fig.boy:
        node.add(Sprite("shenti", "zq_nan3/zq_zhuanban/zq_shenti.png", (fig.w / 2, fig.h / 2)))
        for layer, stem, rng, box, _ in boy_families():
            n = items.get(layer, 0 if 0 in rng else 1)
            node.add(Sprite(layer, boy_image(stem, n), box_center(fig, box)))
        return node
    f = 1 if fig_name == "girl" else 2
    fams = {fam[0]: fam for fam in girl_families(fig)}

    def layer(name):
        # Kinds that can be empty start empty, as the play state does; item 1 of the
        # hand-held kind has its own node ("shouchi1"), whose picture only the file sets.
        _, stem, rng, box, _, _ = fams[name]
        n = items.get(name, 0 if 0 in rng else 1)
        return Sprite(name, girl_image(fig_name, stem, n), box_center(fig, box))

    fx, fy, fw, fh = fig.face_box()
    node.add(layer("toufa_hou"),
             Sprite("shenti", f"zq_nv3/zq_zhuangban/{f}/zq_shenti{f}.png", (fig.w / 2, fig.h / 2)),
             layer("wazi_zuo"), layer("wazi_you"), layer("xiezi_zuo"), layer("xiezi_you"),
             layer("lianyiqun"), layer("xianglian"),
             face_node(f, (fx + fw / 2, fig.h - (fy + fh / 2)), fig.face_scale),
             layer("erhuan"), layer("toufa"), layer("toushi"), layer("shouchi1"),
             layer("shouchi"))
    return node


# ---------------------------------------------------------------- icons and tools

ICON = 84


def draw_item_icon(ctx, w, h, box, fn, args, fig_name, ring):
    """A list icon: the item drawn large on a round plate."""
    P.icon_badge(ctx, w, h, P.CREAM, ring)
    bw, bh = box[2], box[3]
    s = min((w - 18) / bw, (h - 18) / bh)
    ctx.save()
    ctx.translate(w / 2 - (box[0] + bw / 2) * s, h / 2 - (box[1] + bh / 2) * s)
    ctx.scale(s, s)
    if fn is draw_hair:
        # Hair alone reads badly at icon size: show it on a face.
        fig = H.FIGURES[fig_name]
        n = args[1]
        if n in H.HAS_BACK:
            draw_hair(ctx, fig_name, n, True)
        H.frame(ctx, fig.head[0], fig.head[1], fig.face_scale)
        H.face_base(ctx, fig.skin)
        H.irises(ctx, H.LOOKS["girl"].eyes)
        ctx.restore()
        draw_hair(ctx, fig_name, n, False)
    else:
        fn(ctx, *args)
    ctx.restore()


def draw_makeup_icon(ctx, w, h, part, n):
    P.icon_badge(ctx, w, h, P.CREAM, P.shade(P.PINK, 0.8))
    box = MAKEUP_BOXES[part]
    if part == "saihong":
        region = (40, 190, 110, 70)
    elif part == "kouhong":
        region = (108, 226, 84, 56)
    else:
        region = (box[0] - 4, box[1] - 6, 104, box[3] + 12)
    s = min((w - 20) / region[2], (h - 20) / region[3])
    ctx.save()
    ctx.translate(w / 2 - (region[0] + region[2] / 2) * s, h / 2 - (region[1] + region[3] / 2) * s)
    ctx.scale(s, s)
    ctx.save()
    P.circle(ctx, region[0] + region[2] / 2, region[1] + region[3] / 2, (min(w, h) / 2 - 8) / s)
    ctx.clip()
    H.face_oval(ctx)
    P.fill(ctx, H.SKIN_LIGHT, lw=2)
    if part in ("yanjing", "yanxian", "jiemao", "yanying"):
        ex, ey = H.EYES[0]
        P.ellipse(ctx, ex, ey, H.EYE_RX, H.EYE_RY)
        P.fill(ctx, P.WHITE, lw=2)
        if part != "yanjing":
            H.irises(ctx, EYE_COLORS[1])
    if part == "yanjing":
        H.irises(ctx, EYE_COLORS[n - 1])
    else:
        H.makeup(ctx, part, MAKEUP_COLORS[part][n - 1])
    ctx.restore()
    ctx.restore()


def draw_clear(ctx, w, h):
    """The eraser icon of every list."""
    P.icon_badge(ctx, w, h, P.WHITE, P.shade(P.CORAL, 0.8))
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.6)
    P.rrect(ctx, -24, -14, 48, 28, 7)
    P.fill(ctx, P.PINK, lw=3)
    P.rrect(ctx, 6, -14, 18, 28, 5)
    P.fill(ctx, P.SKY, lw=3)
    ctx.restore()
    for k in range(3):
        P.sparkle(ctx, 20 + k * 22, h - 20 - (k % 2) * 8, 6, P.YELLOW)


# Tools as the hand holds them: (image, size, tip position on the image (y up) or None).
TOOLS = {
    "meimao": ("zq_meibi.png", (110, 110), (5.3, 105.3), "zq_meibise"),
    "yanxian": ("zq_yanxian.png", (96, 96), (-1.6, 90), "zq_yanxianse"),
    "jiemao": ("zq_jiemao.png", (96, 96), None, None),
    "yanying": ("zq_yanying.png", (96, 52), (2.6, 46), "zq_yanyingse"),
    "saihong": ("zq_saihong.png", (100, 60), (6.7, 53.2), "zq_saihongse"),
    "kouhong": ("zq_kouhong.png", (92, 92), (3.2, 85.6), "zq_kouhongse"),
}


def draw_tool(ctx, w, h, part):
    """A make-up tool lying from its tip (top left) to its handle (bottom right)."""
    ang = math.atan2(h, w)
    length = math.hypot(w, h)
    ctx.save()
    ctx.translate(4, 4)
    ctx.rotate(ang)
    if part == "meimao":
        P.rrect(ctx, 14, -8, length - 26, 16, 6)
        P.fill(ctx, P.BROWN, lw=3)
        P.polygon(ctx, [(0, 0), (16, -8), (16, 8)])
        P.fill(ctx, P.PEACH, lw=2.5)
    elif part == "yanxian":
        P.rrect(ctx, 18, -7, length - 30, 14, 6)
        P.fill(ctx, P.NAVY, lw=3)
        P.polygon(ctx, [(0, 0), (20, -7), (20, 7)])
        P.fill(ctx, (0.8, 0.8, 0.85), lw=2)
    elif part == "jiemao":
        P.rrect(ctx, 30, -8, length - 40, 16, 7)
        P.fill(ctx, P.PURPLE, lw=3)
        ctx.move_to(4, 0)
        ctx.line_to(30, 0)
        P.stroke(ctx, P.OUTLINE, 3)
        for k in range(7):
            ctx.move_to(4 + k * 3.5, -7)
            ctx.line_to(4 + k * 3.5, 7)
        P.stroke(ctx, (0.15, 0.12, 0.12), 2)
    elif part == "yanying":
        P.rrect(ctx, 20, -5, length - 30, 10, 4)
        P.fill(ctx, P.LAVENDER, lw=2.5)
        P.ellipse(ctx, 9, 0, 11, 8)
        P.fill(ctx, P.WHITE, lw=2.5)
    elif part == "saihong":
        P.rrect(ctx, 32, -6, length - 42, 12, 5)
        P.fill(ctx, P.BROWN, lw=2.5)
        P.ellipse(ctx, 16, 0, 17, 13)
        P.fill(ctx, P.CREAM, lw=2.5)
    elif part == "kouhong":
        P.rrect(ctx, 34, -13, length - 44, 26, 6)
        P.fill(ctx, P.YELLOW, lw=3)
        P.rrect(ctx, 14, -9, 24, 18, 4)
        P.fill(ctx, (0.85, 0.85, 0.9), lw=2.5)
        P.polygon(ctx, [(2, -3), (16, -9), (16, 9), (6, 9)])
        P.fill(ctx, P.RED, lw=2)
    ctx.restore()


def draw_tip(ctx, w, h, part, n):
    """The coloured tip put on the held tool: it shows which colour will paint."""
    c = MAKEUP_COLORS[part][n - 1]
    P.circle(ctx, w / 2, h / 2, w / 2 - 2)
    P.fill(ctx, c, lw=2)
    P.highlight(ctx, w / 2 - 3, h / 2 - 3, 3, 2, 0.6)


def draw_eye_tool(ctx, w, h):
    """The eye-colour chooser of the tray: an eye with a rainbow iris."""
    P.ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 3)
    P.fill(ctx, P.WHITE, lw=3)
    for k in range(6):
        ctx.move_to(w / 2, h / 2)
        ctx.arc(w / 2, h / 2, h / 4, k * math.pi / 3, (k + 1) * math.pi / 3)
        ctx.close_path()
        ctx.set_source_rgb(*P.variant(k + 1))
        ctx.fill()
    P.circle(ctx, w / 2, h / 2, h / 9)
    ctx.set_source_rgb(*P.OUTLINE)
    ctx.fill()
    P.circle(ctx, w / 2 + 5, h / 2 - 5, 3)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def draw_face_badge(ctx, w, h, face):
    """The small face that labels a figure's row in a tray."""
    look = H.LOOKS["girl" if face == 1 else "nv"]
    P.icon_badge(ctx, w, h, P.CREAM)
    hair = HAIR_COLORS[1]
    fig = H.FIGURES["girl" if face == 1 else "nv"]
    s = (w - 14) / 300
    H.frame(ctx, w / 2, h / 2 + 4, s)
    H.hair_back(ctx, 1, hair)
    H.face_base(ctx, fig.skin)
    H.irises(ctx, look.eyes)
    H.makeup(ctx, "kouhong", H.LIP)
    H.hair_front(ctx, 1, hair)
    ctx.restore()


def draw_boy_badge(ctx, w, h):
    P.icon_badge(ctx, w, h, P.CREAM)
    H.head(ctx, H.LOOKS["nan"], w / 2, h / 2 + 4, (w - 14) / 300)


def draw_big_hair(ctx, w, h, face, back):
    """Hair for the large faces of the make-up screen (face frame at scale 1)."""
    ctx.translate(60, 60)
    if back:
        H.hair_back(ctx, 1, HAIR_COLORS[1])
    else:
        H.hair_front(ctx, 1, HAIR_COLORS[1])


BIG_HAIR_SIZE = (420, 560)
# Where each large make-up layer has paint in its 420 x 560 frame (x, y, w, h; y down): its
# picture covers that box alone, so the make-up screen decodes a third of those pixels.
BIG_LAYER_BOXES = {"toufa": (80, 60, 260, 202), "toufahou": (83, 164, 254, 364),
                   "shenti": (36, 324, 348, 236)}


def draw_big_layer(ctx, w, h, box, draw, *args):
    """A large make-up layer drawn on its frame, into a picture that covers `box` of it."""
    on_box(ctx, box, draw, *BIG_HAIR_SIZE, *args)


def big_layer_centre(stem):
    """The centre of a large layer's picture in its frame node's own (y up) space."""
    x, y, w, h = BIG_LAYER_BOXES[stem]
    return (x + w / 2, BIG_HAIR_SIZE[1] - (y + h / 2))


def draw_bust(ctx, w, h, face):
    """Neck and shoulders under a large make-up face (same frame as the big hair)."""
    fig = H.FIGURES["girl" if face == 1 else "nv"]
    top = (P.PINK, P.LAVENDER)[face - 1]
    ctx.translate(60, 60)
    P.rrect(ctx, 124, 270, 52, 90, 20)
    P.fill(ctx, fig.skin, lw=3.5)
    ctx.move_to(-20, h)
    ctx.curve_to(-20, 390, 30, 346, 150, 346)
    ctx.curve_to(270, 346, 320, 390, 320, h)
    ctx.close_path()
    P.fill(ctx, top, lw=4)
    ctx.move_to(104, 348)
    ctx.curve_to(122, 384, 178, 384, 196, 348)
    P.fill(ctx, fig.skin, lw=3)


def register(cat):
    # The make-up faces and every painted part in every colour.
    for face, fig_name in ((1, "girl"), (2, "nv")):
        fig = H.FIGURES[fig_name]
        cat.png(face_image(face), (H.FACE_W, H.FACE_H), draw_face, fig.skin, face == 2)
        for part in FACE_PARTS:
            box = MAKEUP_BOXES[part]
            first = 1 if part in STARTS_AT_ONE or part == "yanjing" else 0
            for n in range(first, 13):
                cat.png(makeup_image(face, part, n), box[2:], draw_makeup_part, part, n)
        for back in (True, False):
            stem = "toufahou" if back else "toufa"
            box = BIG_LAYER_BOXES[stem]
            cat.png(f"zq_nv2/zq_zhuangban/{face}/zq_{stem}_big.png", box[2:], draw_big_layer, box,
                    draw_big_hair, face, back)
        box = BIG_LAYER_BOXES["shenti"]
        cat.png(f"zq_nv2/zq_zhuangban/{face}/zq_shenti_big.png", box[2:], draw_big_layer, box,
                draw_bust, face)
        # Dress-up layers of this girl, drawn on her own frame.
        cat.png(f"zq_nv3/zq_zhuangban/{face}/zq_shenti{face}.png", (fig.w, fig.h),
                draw_girl_body, fig_name)
        for node, stem, items, box, fn, extra in girl_families(fig):
            for n in items:
                cat.png(girl_image(fig_name, stem, n), box[2:], draw_family_item, box, fn,
                        (fig_name, n) + extra)
        cat.png(f"zq_nv2/shiyong/zq_lian{face}.png", (ICON, ICON), draw_face_badge, face)
    cat.png("zq_nan3/zq_zhuanban/zq_shenti.png", (H.FIGURES["nan"].w, H.FIGURES["nan"].h),
            draw_boy_body)
    cat.png("zq_nan3/zq_ui/zq_lian.png", (ICON, ICON), draw_boy_badge)
    for node, stem, items, box, fn in boy_families():
        for n in items:
            cat.png(boy_image(stem, n), box[2:], draw_family_item, box, fn, (n,))

    # List icons of the make-up, girl's and boy's dress-up lists.
    for part, stem in (("yanjing", "tongkong"), ("meimao", "meimao"), ("yanying", "yanying"),
                       ("yanxian", "yanxian"), ("saihong", "saihong"), ("kouhong", "kouhong"),
                       ("jiemao", "jiemao")):
        for n in range(1, 13):
            cat.png(f"zq_nv2/zq_ui/zq_{stem}_ui{n}.png", (ICON, ICON), draw_makeup_icon, part, n)
    fams = {fam[0]: fam for fam in girl_families(H.FIGURES["girl"])}
    for layer, icon, count in (("toufa", "toufa", 10), ("toushi", "toushi", 10),
                               ("xianglian", "xianglian", 10), ("erhuan", "erhuan", 10),
                               ("wazi_you", "wayou", 10), ("xiezi_zuo", "xie", 10),
                               ("lianyiqun", "yifu", 16), ("shouchi", "shouna", 10)):
        for n in range(1, count + 1):
            fam = fams["shouchi1" if layer == "shouchi" and n == 1 else layer]
            _, _, _, box, fn, extra = fam
            if layer == "xiezi_zuo":
                fig = H.FIGURES["girl"]
                box = int_box((fig.legs[0] - 40, fig.ankle_y - 30, fig.legs[1] - fig.legs[0] + 80,
                               fig.foot_y - fig.ankle_y + 42))
                cat.png(f"zq_nv3/zq_ui/zq_{icon}_ui{n}.png", (ICON, ICON), draw_item_icon,
                        box, draw_pair, (draw_shoe, "girl", n), "girl", P.shade(P.PINK, 0.8))
                continue
            cat.png(f"zq_nv3/zq_ui/zq_{icon}_ui{n}.png", (ICON, ICON), draw_item_icon, box, fn,
                    ("girl", n) + extra, "girl", P.shade(P.PINK, 0.8))
    for layer, stem, items, box, fn in boy_families():
        icon = {"shangyi": "yifu", "xiayi": "kuzi", "xionghua": "xionghua", "xiezi": "xiezi"}[layer]
        for n in range(1, 11):
            cat.png(f"zq_nan3/zq_ui/zq_{icon}_ui{n}.png", (ICON, ICON), draw_item_icon, box, fn,
                    (n,), "nan", P.shade(P.SKY, 0.7))
    cat.png("clear.png", (ICON, ICON), draw_clear)

    # Make-up tools, their coloured tips and the eye chooser.
    for part, (image, size, tip, tip_stem) in TOOLS.items():
        cat.png(f"zq_nv2/shiyong/sy/{image}", size, draw_tool, part)
        if tip_stem:
            for n in range(1, 13):
                cat.png(f"zq_nv2/shiyong/shuatou/{tip_stem}{n}.png", (18, 18), draw_tip, part, n)
    cat.png("zq_nv2/shiyong/zq_yanjing.png", (76, 56), draw_eye_tool)
    register_hints_and_photo(cat)


def draw_pair(ctx, fn, fig_name, n):
    fn(ctx, fig_name, n, 0)
    fn(ctx, fig_name, n, 1)


# ---------------------------------------------------------------- hint pointers

def hand(ctx, tip_x, tip_y, s, angle=0.0, pressed=False):
    """A pointing hand whose index fingertip is at (tip_x, tip_y); it points up, turned by
    angle (radians, clockwise)."""
    ctx.save()
    ctx.translate(tip_x, tip_y)
    ctx.rotate(angle)
    ctx.scale(s, s)
    if pressed:
        ctx.translate(0, 6)
    P.rrect(ctx, -9, 0, 18, 52, 9)
    P.fill(ctx, P.WHITE, lw=3, line=P.OUTLINE)
    ctx.move_to(-16, 34)
    ctx.curve_to(-40, 40, -36, 96, -10, 104)
    ctx.line_to(30, 104)
    ctx.curve_to(44, 90, 44, 56, 34, 40)
    ctx.curve_to(28, 30, 18, 32, 9, 38)
    ctx.line_to(9, 44)
    ctx.line_to(-9, 44)
    ctx.close_path()
    P.fill(ctx, P.WHITE, lw=3, line=P.OUTLINE)
    for x in (16, 28):
        ctx.move_to(x, 44)
        ctx.line_to(x, 62)
    P.stroke(ctx, P.OUTLINE, 2)
    P.rrect(ctx, -14, 104, 48, 16, 6)
    P.fill(ctx, P.CORAL, lw=3, line=P.OUTLINE)
    ctx.restore()


def draw_click_hand(ctx, w, h, pressed):
    # The engine puts the pointer's anchor (0.25, 0.7) on the target: the fingertip.
    tip = (w * 0.25, h * 0.3)
    if pressed:
        P.circle(ctx, tip[0], tip[1], 18)
        P.stroke(ctx, P.LEMON, 5, 0.9)
    hand(ctx, tip[0], tip[1] + 2, 0.62, -0.35, pressed)


def draw_move_hand(ctx, w, h):
    # Anchor (0, 1): the fingertip is the picture's top-left corner.
    hand(ctx, 3, 3, 0.62, -0.6)


def draw_guide(ctx, w, h):
    # Anchor (0.5, 0): the arrow's tip is the middle of the bottom edge.
    P.polygon(ctx, [(w / 2, h - 2), (w - 6, h * 0.45), (w * 0.68, h * 0.45), (w * 0.68, 6),
                    (w * 0.32, 6), (w * 0.32, h * 0.45), (6, h * 0.45)])
    P.fill(ctx, P.LEMON, lw=4, line=P.ORANGE)


# ---------------------------------------------------------------- photo

def draw_photo_backdrop(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(0.20, 0.12, 0.10, 0.7)
    ctx.fill()
    r = P.rng("photo")
    for _ in range(30):
        P.sparkle(ctx, r.uniform(0, w), r.uniform(0, h), r.uniform(6, 14), P.LEMON, 0.5)


def draw_photo_frame(ctx, w, h):
    P.rrect(ctx, 4, 4, w - 8, h - 8, 28)
    ctx.rectangle(30, 30, w - 60, h - 60)
    ctx.set_fill_rule(1)
    P.fill(ctx, P.CREAM, lw=6, line=P.shade(P.CORAL, 0.8))
    ctx.set_fill_rule(0)
    for x, y in ((18, 18), (w - 18, 18), (18, h - 18), (w - 18, h - 18)):
        P.heart(ctx, x, y, 10)
        P.fill(ctx, P.ROSE, lw=2)


def draw_photo_button(ctx, w, h, kind):
    colors = {"close": P.CORAL, "email": P.SKY, "photo": P.GREEN}
    P.round_button(ctx, w, h, colors[kind])
    cx, cy = w / 2, h / 2
    if kind == "close":
        for a in (math.pi / 4, -math.pi / 4):
            ctx.move_to(cx - 22 * math.cos(a), cy - 22 * math.sin(a))
            ctx.line_to(cx + 22 * math.cos(a), cy + 22 * math.sin(a))
        P.stroke(ctx, P.WHITE, 10)
    elif kind == "email":
        P.rrect(ctx, cx - 30, cy - 20, 60, 40, 6)
        P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.SKY, 0.6))
        ctx.move_to(cx - 28, cy - 18)
        ctx.line_to(cx, cy + 4)
        ctx.line_to(cx + 28, cy - 18)
        P.stroke(ctx, P.shade(P.SKY, 0.6), 3)
        P.heart(ctx, cx + 22, cy + 16, 9)
        P.fill(ctx, P.ROSE, lw=2)
    else:
        P.rrect(ctx, cx - 28, cy - 24, 56, 44, 6)
        P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.GREEN, 0.6))
        P.polygon(ctx, [(cx - 24, cy + 16), (cx - 8, cy - 4), (cx + 4, cy + 8), (cx + 12, cy), (cx + 24, cy + 16)])
        P.fill(ctx, P.MINT, lw=2)
        P.circle(ctx, cx + 14, cy - 12, 6)
        P.fill(ctx, P.YELLOW, lw=2)
        P.polygon(ctx, [(cx - 10, cy + 24), (cx + 10, cy + 24), (cx, cy + 36)])
        P.fill(ctx, P.WHITE, lw=2, line=P.shade(P.GREEN, 0.6))


def photo_scene(cat):
    fw, fh = cat.size("printscreen/core.png")
    return Scene([Sprite("core", "printscreen/core.png", (340, 560)),
                  Node("png", (340, 560), (0.5, 0.5), size=(fw - 60, fh - 60)),
                  Sprite("close", "printscreen/close.png", (340 + fw / 2 - 20, 560 + fh / 2 - 20)),
                  Sprite("email", "printscreen/email.png", (220, 130)),
                  Sprite("photo", "printscreen/photo.png", (460, 130))], size=(680, 1024))


def register_hints_and_photo(cat):
    cat.png("head_click1.png", (96, 110), draw_click_hand, False)
    cat.png("head_click2.png", (96, 110), draw_click_hand, True)
    cat.png("head_move.png", (96, 96), draw_move_hand)
    cat.png("head_guide.png", (70, 90), draw_guide)
    cat.png("printscreen/printscreen_alpha_bg.png", (680, 1024), draw_photo_backdrop)
    cat.png("printscreen/effect.png", (32, 32), draw_white_flash)
    cat.png("printscreen/core.png", (580, 700), draw_photo_frame)
    for kind in ("close", "email", "photo"):
        cat.png(f"printscreen/{kind}.png", (120, 120), draw_photo_button, kind)
    cat.csb("printscreen/printscreen.csb", photo_scene)


def draw_white_flash(ctx, w, h):
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
