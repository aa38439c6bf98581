"""Locks and rewarded video: the padlock badge and the two video prompts."""

import math

from . import paint as P
from .scene import Scene, Sprite


def draw_padlock(ctx, w, h):
    """A padlock with a play sign: watching a video opens it."""
    cx = w / 2
    ctx.arc(cx, h * 0.38, w * 0.26, math.pi, 2 * math.pi)
    P.stroke(ctx, P.shade(P.GREY, 0.6), 11)
    ctx.arc(cx, h * 0.38, w * 0.26, math.pi, 2 * math.pi)
    P.stroke(ctx, (0.85, 0.85, 0.88), 6)
    P.rrect(ctx, 4, h * 0.38, w - 8, h * 0.58, 10)
    P.fill(ctx, P.YELLOW, lw=3.5, line=P.shade(P.ORANGE, 0.7))
    P.circle(ctx, cx, h * 0.66, w * 0.2)
    P.fill(ctx, P.RED, lw=2.5)
    P.polygon(ctx, [(cx - 4, h * 0.66 - 7), (cx + 8, h * 0.66), (cx - 4, h * 0.66 + 7)])
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def draw_spinner(ctx, w, h):
    cx, cy = w / 2, h / 2
    for k in range(10):
        a = k * 2 * math.pi / 10
        P.circle(ctx, cx + math.cos(a) * w * 0.36, cy + math.sin(a) * h * 0.36, w * 0.07)
        ctx.set_source_rgba(*P.variant(k + 1), 0.35 + 0.065 * k)
        ctx.fill()
    P.circle(ctx, cx, cy, w * 0.2)
    P.fill(ctx, P.CREAM, lw=3)
    P.polygon(ctx, [(cx - 8, cy - 12), (cx + 14, cy), (cx - 8, cy + 12)])
    P.fill(ctx, P.CORAL, lw=2)


def draw_fail_panel(ctx, w, h):
    """No video yet: a little television with a sleeping face and a clock."""
    P.panel(ctx, 0, 0, w, h, P.CREAM, r=40, border=P.shade(P.SKY, 0.7), lw=7)
    tx, ty, tw, th = w / 2 - 120, 60, 240, 170
    P.rrect(ctx, tx, ty, tw, th, 26)
    P.fill(ctx, P.SKY, lw=5)
    P.rrect(ctx, tx + 20, ty + 20, tw - 40, th - 40, 16)
    P.fill(ctx, P.shade(P.SKY, 1.4), lw=3)
    for d in (-1, 1):
        ctx.arc(w / 2 + d * 36, ty + 80, 14, 0.1 * math.pi, 0.9 * math.pi)
        P.stroke(ctx, P.OUTLINE, 5)
    ctx.arc(w / 2, ty + 110, 16, 1.1 * math.pi, 1.9 * math.pi)
    P.stroke(ctx, P.OUTLINE, 4)
    for d in (-1, 1):
        ctx.move_to(w / 2 + d * 30, ty + th)
        ctx.line_to(w / 2 + d * 50, ty + th + 30)
    P.stroke(ctx, P.OUTLINE, 6)
    cx, cy = w / 2 + 150, ty + 40
    P.circle(ctx, cx, cy, 36)
    P.fill(ctx, P.WHITE, lw=4, line=P.shade(P.ORANGE, 0.7))
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - 24)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + 16, cy + 6)
    P.stroke(ctx, P.OUTLINE, 4)
    for k in range(3):
        P.label(ctx, "z", w / 2 - 150 + k * 18, ty + 40 - k * 22, 22 + k * 6, P.shade(P.SKY, 0.6))


def draw_ok(ctx, w, h):
    P.round_button(ctx, w, h, P.GREEN)
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.34)
    P.stroke(ctx, P.WHITE, 12)


def fail_scene(cat):
    return Scene([Sprite("bg", "ministore/videofail_bg.png", (512, 360)),
                  Sprite("ok", "ministore/ok.png", (512, 190))])


def register(cat):
    cat.png("lock_ad.png", (52, 60), draw_padlock)
    cat.png("ministore/video_loading.png", (160, 160), draw_spinner)
    cat.png("ministore/videofail_bg.png", (520, 380), draw_fail_panel)
    cat.png("ministore/ok.png", (110, 110), draw_ok)
    cat.csb("ministore/videofail.csb", fail_scene)
