"""Trophies: the four stage cups, their grey places in the trophy room and the celebration."""

from . import paint as P
from . import scenery as Y
from .scene import Scene, Sprite
from .screens import pictogram, trophy

# id: cup colour, emblem (the stage that awards it)
TROPHIES = {1: (P.YELLOW, "cup"), 2: (P.PINK, "lipstick"), 3: (P.SKY, "carousel"),
            4: (P.ORANGE, "wheel")}
# Shelf places in the room (y up); trophies keep them until dragged elsewhere.
PLACES = {1: (230, 392), 2: (420, 392), 3: (610, 392), 4: (800, 392)}
SIZE = (150, 124)


def draw_trophy(ctx, w, h, tid, grey):
    color, emblem = TROPHIES[tid]
    # The cup stands on the picture's bottom edge, so a trophy placed on a shelf sits on it.
    s = w * 0.42
    cy = h - s * 0.85
    if grey:
        trophy(ctx, w / 2, cy, s, (0.78, 0.76, 0.74))
        P.circle(ctx, w / 2, cy - s * 0.3, w * 0.16)
        P.fill(ctx, (0.86, 0.84, 0.82), lw=3)
        P.label(ctx, "?", w / 2, cy - s * 0.3, w * 0.2, (0.6, 0.58, 0.56))
        return
    trophy(ctx, w / 2, cy, s, color)
    P.circle(ctx, w / 2, cy - s * 0.3, w * 0.17)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(color, 0.6))
    pictogram(ctx, emblem, w / 2, cy - s * 0.28, w * 0.13)


def draw_room(ctx, w, h):
    Y.wallpaper(ctx, w, h, (0.90, 0.94, 1.0), (0.82, 0.88, 1.0), h)
    Y.stage_floor(ctx, w, h, h * 0.78, (0.90, 0.78, 0.62))
    for y in (h - 330, h - 150):
        P.rrect(ctx, 110, y, w - 220, 26, 8)
        P.fill(ctx, P.BROWN, lw=4)
        for x in (140, w - 140):
            P.rrect(ctx, x - 8, y + 20, 16, 40, 4)
            P.fill(ctx, P.shade(P.BROWN, 0.8), lw=3)
    P.rrect(ctx, w / 2 - 170, 40, 340, 110, 40)
    P.fill(ctx, P.CREAM, lw=5, line=P.shade(P.YELLOW, 0.7))
    for k in range(3):
        P.star(ctx, w / 2 + (k - 1) * 90, 95, 28)
        P.fill(ctx, P.YELLOW, lw=3)
    P.bunting(ctx, 0, 20, w, 20, 18, 40)


def draw_rays(ctx, w, h):
    P.sunburst(ctx, w / 2, h / 2, w / 2, 16, P.LEMON, 0.7)
    P.circle(ctx, w / 2, h / 2, w * 0.22)
    ctx.set_source_rgba(1, 1, 0.85, 0.6)
    ctx.fill()


def room_scene(cat):
    kids = []
    for tid, pos in PLACES.items():
        kids.append(Sprite("jiangbeihui", f"jiangbei/hui{tid}.png", pos, tag=tid))
    for tid, pos in PLACES.items():
        kids.append(Sprite("jiangbei", f"jiangbei/jiangbei{tid}.png", pos, tag=tid))
    return Scene(kids)


def open_scene(cat):
    kids = [Sprite("guang", "jiangbei/guang.png", (512, 360))]
    for tid in TROPHIES:
        kids.append(Sprite("jiangbei", f"jiangbei/jiangbei{tid}.png", (512, 360), tag=tid,
                           scale=1.4))
    return Scene(kids)


def register(cat):
    for tid in TROPHIES:
        cat.png(f"jiangbei/jiangbei{tid}.png", SIZE, draw_trophy, tid, False)
        cat.png(f"jiangbei/hui{tid}.png", SIZE, draw_trophy, tid, True)
    cat.png("jiangbei/bg.png", (1024, 680), draw_room)
    cat.png("jiangbei/guang.png", (560, 560), draw_rays)
    cat.csb("jiangbei_bj.csb", lambda c: Scene([Sprite("bg", "jiangbei/bg.png", (512, 340))]))
    cat.csb("jiangbei.csb", room_scene)
    cat.csb("jiangbei_open.csb", open_scene)
