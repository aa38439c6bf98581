"""Shared drawing helpers: the palette, outlined flat shapes and common motifs.

Every picture of the game uses these, so the whole data set keeps one look: flat warm
fills, a soft outline in a darker shade of the fill (never black), rounded corners and a
light highlight on round things. Drawing functions get a cairo context whose origin is the
image's top-left corner with y downwards (cairo's own convention).
"""

import math
import random

import cairo

# Writing on pictures is shaped text, drawn in one place.
from .text import label  # noqa: F401

# A warm palette readable by small children: strong, friendly, never harsh.
CREAM = (1.0, 0.96, 0.88)
PEACH = (1.0, 0.78, 0.60)
CORAL = (0.98, 0.50, 0.42)
PINK = (1.0, 0.62, 0.73)
ROSE = (0.90, 0.36, 0.50)
RED = (0.90, 0.26, 0.24)
ORANGE = (1.0, 0.60, 0.20)
YELLOW = (1.0, 0.83, 0.30)
LEMON = (1.0, 0.93, 0.45)
MINT = (0.55, 0.85, 0.70)
GREEN = (0.42, 0.75, 0.35)
TEAL = (0.25, 0.70, 0.70)
SKY = (0.55, 0.80, 0.95)
BLUE = (0.30, 0.55, 0.90)
NAVY = (0.20, 0.28, 0.55)
LAVENDER = (0.73, 0.64, 0.91)
PURPLE = (0.55, 0.38, 0.78)
BROWN = (0.63, 0.40, 0.29)
COFFEE = (0.44, 0.30, 0.22)
CHOCOLATE = (0.33, 0.20, 0.14)
WHITE = (1.0, 1.0, 1.0)
GREY = (0.70, 0.68, 0.66)
OUTLINE = (0.36, 0.23, 0.18)

# Colours of numbered variants: neighbours differ in hue so item n and n + 1 never look alike.
VARIANTS = (CORAL, SKY, YELLOW, LAVENDER, MINT, PINK, ORANGE, TEAL, ROSE, BLUE, LEMON,
            PURPLE, GREEN, PEACH, RED, NAVY)


def variant(n):
    return VARIANTS[(n - 1) % len(VARIANTS)]


def shade(c, k):
    """k < 1 darkens, k > 1 lightens towards white."""
    if k <= 1:
        return tuple(v * k for v in c[:3])
    t = min(k - 1, 1)
    return tuple(v + (1 - v) * t for v in c[:3])


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rng(*seed):
    """A generator seeded from the picture's own parameters, so output is the same every run."""
    return random.Random("|".join(str(s) for s in seed))


def device_scale(ctx):
    dx, dy = ctx.user_to_device_distance(1, 0)
    return max(math.hypot(dx, dy), 1e-6)


def fill(ctx, color, alpha=1.0, outline=True, lw=3.0, line=None, preserve=False):
    """Fill the current path flat and stroke it with a darker shade of the same colour.
    Line widths are in output pixels, so a figure drawn small keeps the same outline."""
    ctx.set_source_rgba(*color[:3], alpha)
    if outline:
        ctx.fill_preserve()
        ctx.set_source_rgba(*(line or shade(color, 0.62)), alpha)
        ctx.set_line_width(lw / device_scale(ctx))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        if preserve:
            ctx.stroke_preserve()
        else:
            ctx.stroke()
    elif preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def stroke(ctx, color, lw, alpha=1.0, dash=None, device=False):
    """Stroke the current path; lw is in user units unless device is set."""
    ctx.set_source_rgba(*color[:3], alpha)
    ctx.set_line_width(lw / device_scale(ctx) if device else lw)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_dash(dash or [])
    ctx.stroke()
    ctx.set_dash([])


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in=None, n=5, rot=-math.pi / 2):
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, s):
    """A heart about 2s wide whose centre is (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 1.05, cy - s * 1.05, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 1.05, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.95)
    ctx.close_path()


def cloud(ctx, cx, cy, w, h):
    """A puffy cloud filling roughly w x h around (cx, cy)."""
    puffs = ((-0.32, 0.12, 0.26), (-0.08, -0.12, 0.34), (0.22, -0.02, 0.30), (0.36, 0.16, 0.2),
             (0.0, 0.18, 0.28))
    for dx, dy, r in puffs:
        ellipse(ctx, cx + dx * w, cy + dy * h, r * w, r * h * 1.6)


def drop(ctx, cx, cy, r):
    """A drop with its tip up; (cx, cy) is the centre of the round part."""
    ctx.move_to(cx, cy - r * 2.0)
    ctx.curve_to(cx + r * 0.4, cy - r * 1.2, cx + r, cy - r * 0.6, cx + r, cy)
    ctx.arc(cx, cy, r, 0, math.pi)
    ctx.curve_to(cx - r, cy - r * 0.6, cx - r * 0.4, cy - r * 1.2, cx, cy - r * 2.0)
    ctx.close_path()


def gear(ctx, cx, cy, r, teeth, hole=0.3, depth=0.2):
    """A toothed wheel outline (with its hole as a second sub-path for even-odd filling)."""
    r_in = r * (1 - depth)
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if i % 4 in (1, 2) else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    polygon(ctx, pts)
    if hole:
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, r * hole, 2 * math.pi, 0)


def highlight(ctx, cx, cy, rx, ry, alpha=0.45):
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def shadow(ctx, cx, cy, rx, ry, alpha=0.18):
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source_rgba(*OUTLINE, alpha)
    ctx.fill()


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=1.0):
    """A four-pointed twinkle."""
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def _offset_grid(x, y, w, h, step):
    """Points of a grid over the rectangle, every other row shifted by half a step."""
    for i in range(0, int(w / step) + 2):
        for j in range(0, int(h / step) + 2):
            yield x + i * step + (step / 2 if j % 2 else 0), y + j * step

def pattern(ctx, kind, color, x, y, w, h, seed=0):
    """Paint a pattern over (x, y, w, h) inside whatever clip is current."""
    c = color
    if kind == "dots":
        step = max(w, h) / 6
        for i in range(-1, int(w / step) + 2):
            for j in range(-1, int(h / step) + 2):
                off = step / 2 if j % 2 else 0
                circle(ctx, x + i * step + off, y + j * step, step * 0.18)
        ctx.set_source_rgba(*c, 0.9)
        ctx.fill()
    elif kind == "stripes":
        step = max(w, h) / 7
        ctx.set_source_rgba(*c, 0.85)
        for i in range(-10, 20):
            x0 = x + i * step
            polygon(ctx, [(x0, y), (x0 + step * 0.5, y), (x0 + step * 0.5 + h * 0.5, y + h),
                          (x0 + h * 0.5, y + h)])
        ctx.fill()
    elif kind == "hstripes":
        step = h / 6
        ctx.set_source_rgba(*c, 0.85)
        for j in range(0, 7):
            ctx.rectangle(x, y + j * step, w, step * 0.45)
        ctx.fill()
    elif kind == "checks":
        step = max(w, h) / 6
        ctx.set_source_rgba(*c, 0.55)
        for i in range(0, int(w / step) + 2):
            for j in range(0, int(h / step) + 2):
                if (i + j) % 2 == 0:
                    ctx.rectangle(x + i * step, y + j * step, step, step)
        ctx.fill()
    elif kind == "hearts":
        step = max(w, h) / 5
        ctx.set_source_rgba(*c, 0.9)
        for fx, fy in _offset_grid(x, y, w, h, step):
            heart(ctx, fx, fy, step * 0.2)
        ctx.fill()
    elif kind == "stars":
        step = max(w, h) / 5
        ctx.set_source_rgba(*c, 0.9)
        for fx, fy in _offset_grid(x, y, w, h, step):
            star(ctx, fx, fy, step * 0.24)
        ctx.fill()
    elif kind == "flowers":
        step = max(w, h) / 5
        for fx, fy in _offset_grid(x, y, w, h, step):
            for k in range(5):
                a = k * 2 * math.pi / 5
                circle(ctx, fx + math.cos(a) * step * 0.13, fy + math.sin(a) * step * 0.13,
                       step * 0.09)
            ctx.set_source_rgba(*c, 0.9)
            ctx.fill()
            circle(ctx, fx, fy, step * 0.06)
            ctx.set_source_rgba(*YELLOW, 1)
            ctx.fill()
    elif kind == "waves":
        step = h / 5
        ctx.set_source_rgba(*c, 0.8)
        for j in range(6):
            yy = y + j * step
            ctx.move_to(x, yy)
            for i in range(int(w / 10) + 2):
                ctx.line_to(x + i * 10, yy + math.sin(i * 0.9) * step * 0.18)
            ctx.set_line_width(step * 0.2)
            ctx.stroke()


PATTERNS = ("plain", "dots", "stripes", "hearts", "stars", "checks", "flowers", "hstripes",
            "waves")


def icon_badge(ctx, w, h, color, ring=None):
    """The round plate behind list icons and buttons."""
    r = min(w, h) / 2 - 3
    circle(ctx, w / 2, h / 2 + 2, r)
    ctx.set_source_rgba(*OUTLINE, 0.18)
    ctx.fill()
    circle(ctx, w / 2, h / 2, r)
    fill(ctx, color, lw=3, line=ring)
    highlight(ctx, w / 2 - r * 0.35, h / 2 - r * 0.45, r * 0.35, r * 0.2, 0.35)


def round_button(ctx, w, h, color):
    """A chunky round button face; the caller draws a symbol on top."""
    r = min(w, h) / 2 - 3
    circle(ctx, w / 2, h / 2 + 3, r)
    ctx.set_source_rgba(*shade(color, 0.6), 1)
    ctx.fill()
    circle(ctx, w / 2, h / 2, r)
    fill(ctx, color, lw=3)
    highlight(ctx, w / 2 - r * 0.3, h / 2 - r * 0.45, r * 0.45, r * 0.22, 0.4)


def panel(ctx, x, y, w, h, color=CREAM, r=28, border=None, lw=5):
    """A soft rounded panel with a drop shadow, for popups and trays."""
    rrect(ctx, x + 4, y + 7, w - 8, h - 8, r)
    ctx.set_source_rgba(*OUTLINE, 0.2)
    ctx.fill()
    rrect(ctx, x + 3, y + 3, w - 8, h - 9, r)
    fill(ctx, color, lw=lw, line=border or shade(color, 0.7))


def sky(ctx, w, h, top=(0.55, 0.80, 0.97), bottom=(1.0, 0.90, 0.78)):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def ground(ctx, w, h, y, color=(0.62, 0.82, 0.45), wave=14, seed=0):
    r = rng("ground", seed)
    ctx.move_to(0, h)
    ctx.line_to(0, y)
    steps = 16
    for i in range(steps + 1):
        ctx.line_to(w * i / steps, y + math.sin(i * 1.3 + seed) * wave * 0.5 + r.uniform(-2, 2))
    ctx.line_to(w, h)
    ctx.close_path()
    fill(ctx, color, lw=4)


def bunting(ctx, x0, y0, x1, y1, n, sag=30):
    """A garland of little flags between two points."""
    ctx.move_to(x0, y0)
    ctx.curve_to(x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1)
    stroke(ctx, OUTLINE, 2, 0.7)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t) * 0.75
        polygon(ctx, [(x - 10, y), (x + 10, y), (x, y + 20)])
        fill(ctx, variant(i + 1), lw=1.5)


def sunburst(ctx, cx, cy, r, rays, color, alpha=0.25):
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def arrow(ctx, cx, cy, size, direction=1):
    """A fat arrow pointing right (direction 1) or left (-1)."""
    s = size
    d = direction
    polygon(ctx, [(cx - d * s * 0.5, cy - s * 0.18), (cx + d * s * 0.05, cy - s * 0.18),
                  (cx + d * s * 0.05, cy - s * 0.42), (cx + d * s * 0.55, cy),
                  (cx + d * s * 0.05, cy + s * 0.42), (cx + d * s * 0.05, cy + s * 0.18),
                  (cx - d * s * 0.5, cy + s * 0.18)])
