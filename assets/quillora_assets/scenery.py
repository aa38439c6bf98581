"""Pieces of the amusement park that several screens draw: the Ferris wheel, the carousel,
trees, tents, balloons, clouds and buildings."""

import math

from . import paint as P

WHEEL_SCHEMES = {
    1: (P.CORAL, P.YELLOW, P.SKY, P.MINT, P.PINK, P.LAVENDER),   # rainbow
    2: (P.PINK, P.ROSE, P.PINK, P.ROSE, P.PINK, P.ROSE),
    3: (P.SKY, P.BLUE, P.SKY, P.BLUE, P.SKY, P.BLUE),
    4: (P.MINT, P.GREEN, P.MINT, P.GREEN, P.MINT, P.GREEN),
    5: (P.YELLOW, P.ORANGE, P.YELLOW, P.ORANGE, P.YELLOW, P.ORANGE),
    6: (P.LAVENDER, P.PURPLE, P.LAVENDER, P.PURPLE, P.LAVENDER, P.PURPLE),
}


def ferris_wheel(ctx, cx, cy, r, scheme=1, cabins=8, stand=True):
    colors = WHEEL_SCHEMES[scheme]
    rim = P.shade(colors[1], 0.8)
    if stand:
        for d in (-1, 1):
            ctx.move_to(cx, cy)
            ctx.line_to(cx + d * r * 0.55, cy + r * 1.18)
            P.stroke(ctx, P.shade(rim, 0.6), 16)
            ctx.move_to(cx, cy)
            ctx.line_to(cx + d * r * 0.55, cy + r * 1.18)
            P.stroke(ctx, P.CREAM, 10)
    for k in range(cabins):
        a = 2 * math.pi * k / cabins
        ctx.move_to(cx, cy)
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    P.stroke(ctx, P.shade(rim, 0.9), 5)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    P.stroke(ctx, P.shade(rim, 0.6), 14)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    P.stroke(ctx, rim, 9)
    ctx.arc(cx, cy, r * 0.82, 0, 2 * math.pi)
    P.stroke(ctx, P.shade(rim, 1.3), 4)
    P.circle(ctx, cx, cy, r * 0.12)
    P.fill(ctx, colors[0], lw=4)
    for k in range(cabins):
        a = 2 * math.pi * k / cabins
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        cw = r * 0.26
        P.rrect(ctx, x - cw / 2, y, cw, cw * 0.9, cw * 0.3)
        P.fill(ctx, colors[k % len(colors)], lw=3)
        P.rrect(ctx, x - cw * 0.32, y + cw * 0.15, cw * 0.64, cw * 0.35, 4)
        P.fill(ctx, P.shade(P.SKY, 1.3), lw=2)
        P.circle(ctx, x, y, 4)
        P.fill(ctx, rim, lw=1.5)


def carousel(ctx, cx, base_y, w, scheme=(P.CORAL, P.YELLOW), lit=True, horses=3, dirty=False):
    """A carousel seen from the front; base_y is where it stands."""
    h = w * 0.9
    top = base_y - h
    a, b = scheme
    # Platform.
    P.ellipse(ctx, cx, base_y - 18, w * 0.52, 26)
    P.fill(ctx, P.shade(a, 0.8), lw=4)
    P.rrect(ctx, cx - w * 0.52, base_y - 34, w * 1.04, 20, 8)
    P.fill(ctx, a, lw=4)
    # Centre pole and columns.
    P.rrect(ctx, cx - 16, top + h * 0.28, 32, h * 0.62, 8)
    P.fill(ctx, b, lw=4)
    for k in range(horses):
        x = cx - w * 0.36 + k * w * 0.72 / max(1, horses - 1)
        ctx.move_to(x, top + h * 0.3)
        ctx.line_to(x, base_y - 36)
        P.stroke(ctx, P.shade(P.YELLOW, 0.7), 7)
        ctx.move_to(x, top + h * 0.3)
        ctx.line_to(x, base_y - 36)
        P.stroke(ctx, P.LEMON, 4)
        horse(ctx, x, base_y - 36 - h * 0.24 + (k % 2) * 14, w * 0.2, P.variant(k + 2), -1 if k % 2 else 1)
    # Canopy with scallops and lamps.
    ctx.move_to(cx - w * 0.56, top + h * 0.3)
    ctx.line_to(cx, top)
    ctx.line_to(cx + w * 0.56, top + h * 0.3)
    ctx.close_path()
    P.fill(ctx, a, lw=4)
    stripes = 6
    for k in range(stripes):
        if k % 2:
            continue
        x0 = cx - w * 0.56 + k * w * 1.12 / stripes
        x1 = x0 + w * 1.12 / stripes
        P.polygon(ctx, [(cx, top), (x0, top + h * 0.3), (x1, top + h * 0.3)])
        P.fill(ctx, b, lw=2)
    for k in range(8):
        x = cx - w * 0.56 + (k + 0.5) * w * 1.12 / 8
        ctx.arc(x, top + h * 0.3, w * 1.12 / 16, 0, math.pi)
        P.fill(ctx, a if k % 2 else b, lw=3)
        P.circle(ctx, x, top + h * 0.3 + w * 0.07, 6)
        P.fill(ctx, P.LEMON if lit else P.GREY, lw=2)
    P.circle(ctx, cx, top - 6, 12)
    P.fill(ctx, P.YELLOW, lw=3)
    if dirty:
        r = P.rng("dirt", cx)
        for _ in range(10):
            P.ellipse(ctx, cx + r.uniform(-w * 0.4, w * 0.4), r.uniform(top + h * 0.2, base_y - 40),
                      r.uniform(10, 24), r.uniform(6, 14))
            ctx.set_source_rgba(0.45, 0.35, 0.25, 0.45)
            ctx.fill()


def horse(ctx, cx, cy, s, color, d=1):
    """A carousel horse facing d (1 right, -1 left), about 2s long."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(d, 1)
    P.ellipse(ctx, 0, 0, s * 0.75, s * 0.38)
    P.fill(ctx, P.WHITE, lw=3)
    for lx, ang in ((-s * 0.45, 0.5), (-s * 0.25, 0.1), (s * 0.3, -0.3), (s * 0.5, -0.6)):
        ctx.move_to(lx, s * 0.2)
        ctx.line_to(lx + math.sin(ang) * s * 0.45, s * 0.2 + math.cos(ang) * s * 0.45)
        P.stroke(ctx, P.shade(P.WHITE, 0.62), s * 0.16)
        ctx.move_to(lx, s * 0.2)
        ctx.line_to(lx + math.sin(ang) * s * 0.45, s * 0.2 + math.cos(ang) * s * 0.45)
        P.stroke(ctx, P.WHITE, s * 0.11)
    ctx.move_to(s * 0.5, -s * 0.1)
    ctx.curve_to(s * 0.7, -s * 0.6, s * 0.9, -s * 0.8, s * 1.05, -s * 0.7)
    ctx.line_to(s * 1.15, -s * 0.45)
    ctx.curve_to(s * 0.9, -s * 0.45, s * 0.8, -s * 0.2, s * 0.7, s * 0.15)
    ctx.close_path()
    P.fill(ctx, P.WHITE, lw=3)
    ctx.move_to(s * 0.55, -s * 0.3)
    ctx.curve_to(s * 0.6, -s * 0.7, s * 0.8, -s * 0.85, s * 0.95, -s * 0.8)
    P.stroke(ctx, color, s * 0.18)
    ctx.move_to(-s * 0.72, -s * 0.05)
    ctx.curve_to(-s * 1.0, 0, -s * 1.05, s * 0.3, -s * 0.95, s * 0.5)
    P.stroke(ctx, color, s * 0.14)
    P.circle(ctx, s * 0.92, -s * 0.62, s * 0.05)
    ctx.set_source_rgb(*P.OUTLINE)
    ctx.fill()
    P.ellipse(ctx, -s * 0.05, -s * 0.3, s * 0.3, s * 0.12)
    P.fill(ctx, color, lw=2)
    ctx.restore()


def tree(ctx, x, base_y, s, color=P.GREEN):
    P.rrect(ctx, x - s * 0.12, base_y - s * 0.9, s * 0.24, s * 0.9, s * 0.08)
    P.fill(ctx, P.BROWN, lw=3)
    for dx, dy, r in ((0, -1.25, 0.55), (-0.35, -0.95, 0.42), (0.35, -0.95, 0.42)):
        P.circle(ctx, x + dx * s, base_y + dy * s, r * s)
    P.fill(ctx, color, lw=3)
    P.highlight(ctx, x - s * 0.18, base_y - s * 1.45, s * 0.16, s * 0.1, 0.3)


def tent(ctx, x, base_y, w, a=P.CORAL, b=P.CREAM):
    h = w * 0.9
    P.rrect(ctx, x - w / 2, base_y - h * 0.55, w, h * 0.55, 6)
    P.fill(ctx, b, lw=3)
    for k in range(0, 6, 2):
        ctx.rectangle(x - w / 2 + k * w / 6, base_y - h * 0.55, w / 6, h * 0.55)
    ctx.set_source_rgba(*a, 1)
    ctx.fill()
    P.polygon(ctx, [(x - w * 0.6, base_y - h * 0.55), (x, base_y - h), (x + w * 0.6, base_y - h * 0.55)])
    P.fill(ctx, a, lw=3)
    P.rrect(ctx, x - w * 0.14, base_y - h * 0.38, w * 0.28, h * 0.38, w * 0.1)
    P.fill(ctx, P.shade(a, 0.6), lw=2)
    ctx.move_to(x, base_y - h)
    ctx.line_to(x, base_y - h - 22)
    P.stroke(ctx, P.OUTLINE, 3)
    P.polygon(ctx, [(x, base_y - h - 22), (x + 20, base_y - h - 16), (x, base_y - h - 10)])
    P.fill(ctx, P.YELLOW, lw=2)


def balloon(ctx, x, y, r, color, string=60):
    ctx.move_to(x, y + r * 1.15)
    ctx.curve_to(x + 8, y + r * 1.15 + string * 0.4, x - 8, y + r * 1.15 + string * 0.7,
                 x, y + r * 1.15 + string)
    P.stroke(ctx, P.OUTLINE, 2, 0.6)
    P.ellipse(ctx, x, y, r, r * 1.15)
    P.fill(ctx, color, lw=3)
    P.polygon(ctx, [(x - 5, y + r * 1.2), (x + 5, y + r * 1.2), (x, y + r * 1.05)])
    P.fill(ctx, color, lw=2)
    P.highlight(ctx, x - r * 0.35, y - r * 0.45, r * 0.2, r * 0.32)


def draw_cloud(ctx, w, h):
    P.cloud(ctx, w / 2, h / 2 + 4, w * 0.95, h * 0.55)
    ctx.set_source_rgba(*P.shade(P.SKY, 0.9), 0.5)
    ctx.fill()
    P.cloud(ctx, w / 2, h / 2, w * 0.95, h * 0.55)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def park_backdrop(ctx, w, h, seed=0, horizon=0.62, wheel=True, carousel_at=None):
    """Sky, hills, the park's silhouettes and a lawn: the outdoor look of every stage."""
    P.sky(ctx, w, h)
    r = P.rng("park", seed)
    P.circle(ctx, w * 0.86, h * 0.16, 46)
    P.fill(ctx, P.LEMON, lw=4, line=P.shade(P.YELLOW, 0.85))
    for _ in range(4):
        x, y = r.uniform(0, w), r.uniform(h * 0.06, h * 0.3)
        P.cloud(ctx, x, y, r.uniform(120, 200), r.uniform(40, 60))
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    y0 = h * horizon
    for k, col in enumerate(((0.70, 0.86, 0.62), (0.60, 0.80, 0.50))):
        ctx.move_to(0, h)
        for i in range(9):
            ctx.line_to(w * i / 8, y0 - 40 + k * 30 + math.sin(i * 1.7 + seed + k) * 22)
        ctx.line_to(w, h)
        ctx.close_path()
        P.fill(ctx, col, lw=3)
    if wheel:
        ferris_wheel(ctx, w * 0.16, y0 - 150, 110, 1 + seed % 6)
    if carousel_at is not None:
        carousel(ctx, w * carousel_at, y0 + 10, 170)
    tent(ctx, w * 0.72, y0 + 6, 110, P.CORAL)
    tent(ctx, w * 0.52, y0 + 2, 80, P.SKY)
    P.bunting(ctx, 0, h * 0.08, w * 0.4, h * 0.12, 10, 40)
    P.bunting(ctx, w * 0.55, h * 0.1, w, h * 0.06, 10, 40)
    P.ground(ctx, w, h, y0 + 20, (0.62, 0.84, 0.46), seed=seed)
    for _ in range(5):
        tree(ctx, r.uniform(0, w), y0 + r.uniform(26, 60), r.uniform(50, 70),
             (0.40, 0.72, 0.36))
    for _ in range(30):
        x, y = r.uniform(0, w), r.uniform(y0 + 70, h)
        P.circle(ctx, x, y, r.uniform(3, 5))
        ctx.set_source_rgba(*P.variant(r.randrange(1, 12)), 0.9)
        ctx.fill()


def stage_floor(ctx, w, h, y0, color=P.PEACH):
    """A checked floor for indoor screens."""
    ctx.rectangle(0, y0, w, h - y0)
    ctx.set_source_rgb(*color)
    ctx.fill()
    step = 64
    for i in range(int(w / step) + 1):
        for j in range(int((h - y0) / (step / 2)) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(i * step, y0 + j * step / 2, step, step / 2)
    ctx.set_source_rgba(*P.shade(color, 0.9), 1)
    ctx.fill()
    ctx.move_to(0, y0)
    ctx.line_to(w, y0)
    P.stroke(ctx, P.shade(color, 0.7), 4)


def wallpaper(ctx, w, h, color, stripe, y1):
    ctx.rectangle(0, 0, w, y1)
    ctx.set_source_rgb(*color)
    ctx.fill()
    for i in range(0, int(w / 40) + 1, 2):
        ctx.rectangle(i * 40, 0, 40, y1)
    ctx.set_source_rgba(*stripe, 0.5)
    ctx.fill()


def curtain(ctx, x, w, h, color, side):
    """A draped stage curtain on the left (side -1) or right (1)."""
    x0 = x
    ctx.move_to(x0, 0)
    ctx.line_to(x0 + w * side, 0)
    ctx.curve_to(x0 + w * 0.5 * side, h * 0.35, x0 + w * 0.2 * side, h * 0.6, x0 + w * 0.5 * side, h)
    ctx.line_to(x0, h)
    ctx.close_path()
    P.fill(ctx, color, lw=4)
    for k in range(1, 4):
        ctx.move_to(x0 + w * k * 0.22 * side, 0)
        ctx.curve_to(x0 + w * k * 0.12 * side, h * 0.4, x0 + w * k * 0.06 * side, h * 0.6,
                     x0 + w * k * 0.12 * side, h)
        P.stroke(ctx, P.shade(color, 0.8), 3)
