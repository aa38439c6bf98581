"""The boy's stages: the carousel (cleaning, repair, saddles, ride), the Ferris-wheel picnic
with its fruit salad, and the boy's dress-up."""

import math

import cairo

from . import characters as C
from . import paint as P
from . import people as H
from . import scenery as Y
from .girl import draw_camera_button, draw_stream, draw_tray, dress_tray, girl_tools
from .scene import Node, Progress, Scene, Sprite, Timeline
from .screens import draw_bubble

M = "zq_nan1/"
W2 = "zq_nan2/"

# ---------------------------------------------------------------- shared pieces

def draw_head(ctx, w, h, look_name, eyes="open"):
    """A head without back hair (the body picture carries it), face oval in the middle."""
    look = H.LOOKS[look_name]
    H.head(ctx, look, w / 2, h / 2 + h * 0.06, (w - 8) / 330, eyes, back=False)


def draw_lids(ctx, w, h, look_name, head_w):
    """The blinking lids of a head picture of width head_w, centred on its eyes."""
    look = H.LOOKS[look_name]
    s = (head_w - 8) / 330
    H.frame(ctx, w / 2, h / 2 - 10 * s, s)
    H.closed_eyes(ctx, look.skin)
    ctx.restore()


def lid_pos(head_w, head_h):
    """Where the lids go on a head picture (y up, node space)."""
    s = (head_w - 8) / 330
    return (head_w / 2, head_h - (head_h / 2 + head_h * 0.06 + 10 * s))


def draw_body(ctx, w, h, look_name, seated=False):
    """A body under a separate head picture; the neck ends at the top edge."""
    look = H.LOOKS[look_name]
    cx = w / 2
    if not look.boy:
        s = (w * 0.55) / 330
        H.frame(ctx, cx, 60 * s - 40, s)
        H.hair_back(ctx, look.hair_style, look.hair)
        ctx.restore()
    P.rrect(ctx, cx - 12, 0, 24, 30, 6)
    P.fill(ctx, look.skin, lw=3)
    top = 22
    if look.boy:
        P.rrect(ctx, cx - w * 0.3, top, w * 0.6, h * 0.42, 24)
        P.fill(ctx, look.outfit, lw=4)
        for d in (-1, 1):
            P.polygon(ctx, [(cx, top + 8), (cx + d * 18, top), (cx + d * 14, top + 22)])
            P.fill(ctx, P.WHITE, lw=2)
        P.polygon(ctx, [(cx - 7, top + 10), (cx + 7, top + 10), (cx, top + 46)])
        P.fill(ctx, P.RED, lw=2)
        if not seated:
            for d in (-1, 1):
                P.rrect(ctx, cx + d * w * 0.14 - w * 0.1, top + h * 0.4, w * 0.2, h * 0.5 - top, 10)
                P.fill(ctx, P.NAVY, lw=3)
                P.ellipse(ctx, cx + d * w * 0.18, h - 10, w * 0.14, 9)
                P.fill(ctx, P.BROWN, lw=3)
    else:
        ctx.move_to(cx - w * 0.22, top)
        ctx.line_to(cx + w * 0.22, top)
        ctx.line_to(cx + w * 0.42, h * (0.55 if seated else 0.62))
        ctx.curve_to(cx + w * 0.2, h * 0.66, cx - w * 0.2, h * 0.66, cx - w * 0.42, h * (0.55 if seated else 0.62))
        ctx.close_path()
        P.fill(ctx, look.outfit, lw=4)
        P.rrect(ctx, cx - w * 0.2, top + h * 0.22, w * 0.4, 10, 4)
        P.fill(ctx, P.ROSE, lw=2)
        if not seated:
            for d in (-1, 1):
                P.rrect(ctx, cx + d * w * 0.1 - 8, h * 0.62, 16, h * 0.34, 7)
                P.fill(ctx, look.skin, lw=3)
                P.ellipse(ctx, cx + d * w * 0.12, h - 10, w * 0.1, 8)
                P.fill(ctx, P.RED, lw=3)
    for d in (-1, 1):
        ctx.move_to(cx + d * w * 0.26, top + 14)
        ctx.curve_to(cx + d * w * 0.42, top + h * 0.2, cx + d * w * 0.36, top + h * 0.34,
                     cx + d * w * 0.24, top + h * 0.4)
        P.stroke(ctx, P.shade(look.outfit, 0.62), 18)
        ctx.move_to(cx + d * w * 0.26, top + 14)
        ctx.curve_to(cx + d * w * 0.42, top + h * 0.2, cx + d * w * 0.36, top + h * 0.34,
                     cx + d * w * 0.24, top + h * 0.4)
        P.stroke(ctx, look.outfit, 13)
        P.circle(ctx, cx + d * w * 0.24, top + h * 0.4, 9)
        P.fill(ctx, look.skin, lw=2.5)


def person_node(name, look, pos, size, head_size, body_name="shenti", face_name="face",
                anchor=(0.5, 0), folder=M, seated=False, scale=None):
    """A character made of a body and a head with blinking lids, as the stages need them."""
    w, h = size
    hw, hh = head_size
    kind = "seated" if seated else "standing"
    node = Node(name, pos, anchor, size=size, scale=scale)
    node.add(Sprite(body_name, f"{folder}ren/{look}_{kind}.png", (w / 2, (h - hh * 0.75) / 2),
                    anchor=(0.5, 0.5)))
    face = Sprite(face_name, f"{folder}ren/{look}_tou.png", (w / 2, h - hh / 2))
    face.add(Sprite("yanpi", f"{folder}ren/{look}_yanpi.png", lid_pos(hw, hh), visible=False))
    node.add(face)
    return node


def register_people(cat, folder, people):
    """people: (look, (w, h) of the whole character, head size, seated)."""
    for look, (w, h), (hw, hh), seated in people:
        kind = "seated" if seated else "standing"
        cat.png(f"{folder}ren/{look}_{kind}.png", (w, h - hh * 0.75), draw_body, look, seated)
        cat.png(f"{folder}ren/{look}_tou.png", (hw, hh), draw_head, look)
        cat.png(f"{folder}ren/{look}_yanpi.png", (hw * 0.62, hh * 0.24), draw_lids, look, hw)


def draw_meter(ctx, w, h):
    P.rrect(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2)
    P.fill(ctx, P.CREAM, lw=5, line=P.shade(P.ROSE, 0.7))


def draw_meter_fill(ctx, w, h, color):
    P.rrect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    P.fill(ctx, color, lw=2)
    P.rrect(ctx, 10, 5, w - 20, 5, 2)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()


def meter_node(pos, fill):
    bar = Sprite("jindu", "zq_nan1/jindu.png", pos)
    bar.add(Progress("pro", fill, 0, (250, 27)))
    return bar


def draw_heart_big(ctx, w, h, color):
    P.heart(ctx, w / 2, h / 2 + 3, w * 0.42)
    P.fill(ctx, color, lw=4)
    P.highlight(ctx, w * 0.34, h * 0.34, w * 0.08, w * 0.06)


# ---------------------------------------------------------------- carousel

HORSES = {1: (170, 190), 2: (450, 190)}
RIDE_HORSE_SCALE = 0.72
RIDE_METER_Y = 378
SADDLES = {1: P.RED, 2: P.PURPLE, 3: P.SKY, 4: P.YELLOW, 5: P.GREEN, 6: P.PINK}
DIRT = ((150, 470), (330, 520), (470, 430), (110, 250), (520, 170), (320, 90))
GEAR_SLOTS = {1: ((140, 250), 55, P.CORAL), 2: ((265, 170), 75, P.SKY), 3: ((445, 255), 95, P.YELLOW)}
OIL_POINTS = ((140, 250), (265, 170), (445, 255), (590, 110))
KUANG_SIZE = (660, 440)


def draw_carousel_body(ctx, w, h):
    """The carousel without its two saddled horses, which are scene nodes of their own."""
    cx, base = w / 2, h - 10
    P.ellipse(ctx, cx, base - 30, w * 0.49, 40)
    P.fill(ctx, P.shade(P.CORAL, 0.85), lw=5)
    P.rrect(ctx, cx - w * 0.49, base - 62, w * 0.98, 34, 12)
    P.fill(ctx, P.CORAL, lw=5)
    for k in range(12):
        P.circle(ctx, cx - w * 0.45 + k * w * 0.9 / 11, base - 45, 6)
        P.fill(ctx, P.LEMON, lw=2)
    P.rrect(ctx, cx - 34, 150, 68, base - 210, 12)
    P.fill(ctx, P.YELLOW, lw=5, preserve=True)
    ctx.save()
    ctx.clip()
    P.pattern(ctx, "stripes", P.ORANGE, cx - 34, 150, 68, base - 210)
    ctx.restore()
    for x in (w * 0.27, w * 0.73):
        ctx.move_to(x, 170)
        ctx.line_to(x, base - 64)
        P.stroke(ctx, P.shade(P.YELLOW, 0.65), 11)
        ctx.move_to(x, 170)
        ctx.line_to(x, base - 64)
        P.stroke(ctx, P.LEMON, 6)
    for x, col in ((w * 0.08, P.MINT), (w * 0.92, P.LAVENDER)):
        ctx.move_to(x, 170)
        ctx.line_to(x, base - 64)
        P.stroke(ctx, P.shade(P.YELLOW, 0.65), 9)
        Y.horse(ctx, x, base - 180, 44, col, 1 if x < cx else -1)
    ctx.move_to(cx - w * 0.5, 170)
    ctx.line_to(cx, 20)
    ctx.line_to(cx + w * 0.5, 170)
    ctx.close_path()
    P.fill(ctx, P.CORAL, lw=5)
    for k in range(0, 8, 2):
        x0 = cx - w * 0.5 + k * w / 8
        P.polygon(ctx, [(cx, 20), (x0, 170), (x0 + w / 8, 170)])
        P.fill(ctx, P.CREAM, lw=2)
    for k in range(10):
        x = cx - w * 0.5 + (k + 0.5) * w / 10
        ctx.arc(x, 170, w / 20, 0, math.pi)
        P.fill(ctx, P.YELLOW if k % 2 else P.SKY, lw=3)
    P.circle(ctx, cx, 14, 16)
    P.fill(ctx, P.YELLOW, lw=4)
    ctx.move_to(cx, 0)
    ctx.line_to(cx, -10)


def draw_horse_sprite(ctx, w, h, color, d):
    Y.horse(ctx, w / 2, h * 0.55, w * 0.42, color, d)


def draw_saddle(ctx, w, h, n):
    c = SADDLES[n]
    ctx.move_to(8, h * 0.45)
    ctx.curve_to(w * 0.2, h * 0.95, w * 0.8, h * 0.95, w - 8, h * 0.45)
    ctx.curve_to(w * 0.75, h * 0.6, w * 0.25, h * 0.6, 8, h * 0.45)
    P.fill(ctx, P.shade(c, 0.8), lw=3)
    ctx.move_to(w * 0.12, h * 0.5)
    ctx.curve_to(w * 0.2, h * 0.05, w * 0.8, h * 0.05, w * 0.88, h * 0.5)
    ctx.curve_to(w * 0.7, h * 0.4, w * 0.3, h * 0.4, w * 0.12, h * 0.5)
    ctx.close_path()
    P.fill(ctx, c, lw=3.5)
    deco = ("star", "heart", "dots", "flower", "star", "heart")[n - 1]
    if deco == "star":
        P.star(ctx, w / 2, h * 0.3, 11)
        P.fill(ctx, P.YELLOW if c != P.YELLOW else P.ORANGE, lw=2)
    elif deco == "heart":
        P.heart(ctx, w / 2, h * 0.3, 9)
        P.fill(ctx, P.WHITE, lw=2)
    elif deco == "dots":
        for k in range(3):
            P.circle(ctx, w * 0.35 + k * w * 0.15, h * 0.3, 4)
            P.fill(ctx, P.WHITE, lw=1.5)
    else:
        for j in range(5):
            b = j * 2 * math.pi / 5
            P.circle(ctx, w / 2 + math.cos(b) * 6, h * 0.3 + math.sin(b) * 6, 5)
        P.fill(ctx, P.WHITE, lw=1.5)
    P.circle(ctx, 12, h * 0.5, 6)
    P.fill(ctx, P.YELLOW, lw=2)
    P.circle(ctx, w - 12, h * 0.5, 6)
    P.fill(ctx, P.YELLOW, lw=2)


def draw_lamp(ctx, w, h, lit):
    if lit:
        g = cairo.RadialGradient(w / 2, h / 2, 4, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, 1, 1, 0.7, 0.9)
        g.add_color_stop_rgba(1, 1, 0.9, 0.4, 0)
        P.circle(ctx, w / 2, h / 2, w / 2)
        ctx.set_source(g)
        ctx.fill()
    P.circle(ctx, w / 2, h / 2, w * 0.24)
    P.fill(ctx, P.LEMON if lit else (0.75, 0.74, 0.72), lw=3)
    P.highlight(ctx, w / 2 - 4, h / 2 - 5, 4, 3, 0.7)


def draw_dirt(ctx, w, h, seed):
    r = P.rng("dirt spot", seed)
    for _ in range(6):
        P.ellipse(ctx, w / 2 + r.uniform(-w * 0.2, w * 0.2), h / 2 + r.uniform(-h * 0.15, h * 0.15),
                  r.uniform(w * 0.18, w * 0.3), r.uniform(h * 0.18, h * 0.32))
        ctx.set_source_rgba(0.42, 0.30, 0.20, 0.8)
        ctx.fill()
    for _ in range(5):
        P.circle(ctx, r.uniform(6, w - 6), r.uniform(6, h - 6), r.uniform(3, 6))
        ctx.set_source_rgba(0.42, 0.30, 0.20, 0.8)
        ctx.fill()


def draw_towel(ctx, w, h):
    P.rrect(ctx, 8, 10, w - 16, h - 20, 18)
    P.fill(ctx, P.SKY, lw=4)
    P.pattern(ctx, "checks", P.WHITE, 8, 10, w - 16, h - 20)
    P.rrect(ctx, 8, 10, w - 16, h - 20, 18)
    P.stroke(ctx, P.shade(P.SKY, 0.6), 4)
    for k in range(6):
        ctx.move_to(14 + k * (w - 28) / 5, h - 10)
        ctx.line_to(14 + k * (w - 28) / 5, h - 2)
    P.stroke(ctx, P.shade(P.SKY, 0.6), 3)


def draw_kuang(ctx, w, h):
    """The carousel's machinery: a panel with the outline of every missing gear."""
    P.panel(ctx, 0, 0, w, h, (0.86, 0.90, 0.96), r=30, border=P.shade(P.NAVY, 1.1), lw=7)
    for x, y in ((24, 24), (w - 24, 24), (24, h - 24), (w - 24, h - 24)):
        P.circle(ctx, x, y, 8)
        P.fill(ctx, P.GREY, lw=2)
    for tag, ((x, y), r, col) in GEAR_SLOTS.items():
        yy = h - y
        P.circle(ctx, x, yy, r + 4)
        ctx.set_source_rgba(*col, 0.25)
        ctx.fill()
        P.gear(ctx, x, yy, r, 8 + tag * 2, hole=0)
        P.stroke(ctx, P.shade(col, 0.7), 4, dash=[10, 8])
        P.circle(ctx, x, yy, 10)
        P.fill(ctx, P.GREY, lw=2)
    ctx.move_to(590, h - 110)
    ctx.line_to(445, h - 255)
    P.stroke(ctx, P.GREY, 12)
    P.circle(ctx, 590, h - 110, 26)
    P.fill(ctx, P.GREY, lw=3)


def draw_gear_image(ctx, w, h, tag, broken):
    (_, _), r, col = GEAR_SLOTS[tag]
    c = (0.62, 0.60, 0.58) if broken else col
    P.gear(ctx, w / 2, h / 2, r, 8 + tag * 2, hole=0.22)
    ctx.set_fill_rule(1)
    P.fill(ctx, c, lw=4)
    ctx.set_fill_rule(0)
    P.circle(ctx, w / 2, h / 2, r * 0.5)
    P.stroke(ctx, P.shade(c, 0.75), 4)
    if broken:
        ctx.move_to(w / 2 - r * 0.3, h / 2 - r * 0.9)
        ctx.line_to(w / 2 - r * 0.05, h / 2 - r * 0.4)
        ctx.line_to(w / 2 - r * 0.25, h / 2)
        ctx.line_to(w / 2 + r * 0.1, h / 2 + r * 0.5)
        P.stroke(ctx, P.CHOCOLATE, 5)
        P.polygon(ctx, [(w / 2 + r * 0.6, h / 2 - r * 0.8), (w / 2 + r, h / 2 - r * 0.5),
                        (w / 2 + r * 0.7, h / 2 - r * 0.3)])
        ctx.set_source_rgba(0.86, 0.90, 0.96, 1)
        ctx.fill()
    else:
        P.highlight(ctx, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.18, r * 0.1)


def draw_oil_point(ctx, w, h):
    P.circle(ctx, w / 2, h / 2, w / 2 - 4)
    P.fill(ctx, P.LEMON, lw=4, line=P.ORANGE, alpha=0.85)
    P.drop(ctx, w / 2, h / 2 + 6, 9)
    P.fill(ctx, P.ORANGE, lw=2)


def draw_oil_can(ctx, w, h):
    """The oil can; its spout ends at the left edge, 35 % down, where the stage oils."""
    P.rrect(ctx, w * 0.42, h * 0.3, w * 0.5, h * 0.6, 18)
    P.fill(ctx, P.RED, lw=4)
    ctx.move_to(w * 0.46, h * 0.55)
    ctx.line_to(6, h * 0.35)
    P.stroke(ctx, P.shade(P.GREY, 0.6), 12)
    ctx.move_to(w * 0.46, h * 0.55)
    ctx.line_to(6, h * 0.35)
    P.stroke(ctx, P.GREY, 7)
    ctx.arc(w * 0.9, h * 0.6, 22, -math.pi / 2, math.pi / 2)
    P.stroke(ctx, P.shade(P.RED, 0.6), 8)
    P.rrect(ctx, w * 0.58, h * 0.2, w * 0.18, h * 0.12, 4)
    P.fill(ctx, P.shade(P.RED, 0.8), lw=3)
    P.drop(ctx, w * 0.67, h * 0.66, 12)
    P.fill(ctx, P.LEMON, lw=2)


def draw_oil_drop(ctx, w, h):
    P.drop(ctx, w / 2, h * 0.62, w * 0.36)
    P.fill(ctx, P.ORANGE, lw=2.5)
    P.highlight(ctx, w * 0.42, h * 0.58, 3, 5, 0.6)


def draw_white(ctx, w, h):
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()


def draw_sure(ctx, w, h):
    P.round_button(ctx, w, h, P.GREEN)
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.34)
    P.stroke(ctx, P.WHITE, 12)


def draw_rider(ctx, w, h, look_name):
    """A rider sitting on a horse (the horse is drawn under it)."""
    look = H.LOOKS[look_name]
    cx = w / 2
    seat = h * 0.78
    for d in (-1, 1):
        ctx.move_to(cx + d * 10, seat)
        ctx.line_to(cx + d * 22, h - 6)
        P.stroke(ctx, P.shade(look.skin if not look.boy else P.NAVY, 0.62), 18)
        ctx.move_to(cx + d * 10, seat)
        ctx.line_to(cx + d * 22, h - 6)
        P.stroke(ctx, look.skin if not look.boy else P.NAVY, 13)
    if look.boy:
        P.rrect(ctx, cx - 30, h * 0.42, 60, seat - h * 0.42 + 10, 16)
    else:
        ctx.move_to(cx - 24, h * 0.42)
        ctx.line_to(cx + 24, h * 0.42)
        ctx.line_to(cx + 46, seat + 8)
        ctx.line_to(cx - 46, seat + 8)
        ctx.close_path()
    P.fill(ctx, look.outfit, lw=4)
    for d in (-1, 1):
        ctx.move_to(cx + d * 24, h * 0.46)
        ctx.line_to(cx + d * 36, h * 0.66)
        P.stroke(ctx, look.skin, 12)
    H.head(ctx, look, cx, h * 0.25, (w * 0.8) / 330)


def carousel_scene(cat):
    # The couple stands right of the gear's column; their bubbles float above them, below
    # the banner strip. The carousel is scaled so its canopy (and the dirt on it) stays
    # below the strip too.
    ren = Node("ren", (235, 60), (0.5, 0), size=(280, 380))
    bw, bh = cat.size(f"{M}ren/couple.png")
    ren.add(Sprite("shenti", f"{M}ren/couple.png", (140, bh / 2)))
    for i, look in ((1, "girl"), (2, "nan")):
        hw, hh = cat.size(f"{M}ren/{look}_tou.png")
        face = Sprite(f"face{i}", f"{M}ren/{look}_tou.png", (80 if i == 1 else 200, bh + hh / 2 - 22))
        face.add(Sprite("yanpi", f"{M}ren/{look}_yanpi.png", lid_pos(hw, hh), visible=False))
        ren.add(face)
    muma = Node("muma", (585, 30), (0.5, 0), size=(620, 580), scale=0.92)
    muma.add(Sprite("dipan", f"{M}zq_muma/dipan.png", (310, 290)))
    for k, rider in ((1, "girl"), (2, "nan")):
        x, y = HORSES[k]
        horse = Node(f"muma{k}", (x + 0, y), (0.5, 0.5), size=(220, 200))
        horse.add(Sprite("ma", f"{M}zq_muma/ma{k}.png", (110, 90)),
                  Sprite(rider, f"{M}zq_muma/qi_{rider}.png", (110, 150)),
                  Sprite("maan", f"{M}zq_muma/zq_maan1.png", (100, 112)),
                  Sprite("dengmei", f"{M}zq_muma/dengmei.png", (110, 330)),
                  Sprite("dengliang", f"{M}zq_muma/dengliang.png", (110, 330)))
        muma.add(horse)
    dirt = Node("zangwu", (0, 0), (0, 0))
    for i, (x, y) in enumerate(DIRT):
        # Each spot's own tag: its marker is found again by it when the spot is clean.
        dirt.add(Sprite("wu", f"{M}zq_muma/wu{i % 3 + 1}.png", (x, y), tag=i + 1))
    muma.add(dirt)
    return Scene([muma, ren,
                  Sprite("duihua1", f"{M}duihua1.png", (190, 510)),
                  Sprite("duihua2", f"{M}duihua2.png", (340, 510)),
                  Sprite("maojin", f"{M}maojin.png", (920, 120))])


def repair_scene(cat):
    kuang = Sprite("kuang", f"{M}xiuli/kuang.png", (580, 380))
    for tag, ((x, y), r, _) in GEAR_SLOTS.items():
        slot = Node("chilun", (x, y), (0.5, 0.5), size=(2 * r, 2 * r), tag=tag)
        slot.add(Sprite("huai", f"{M}xiuli/huai{tag}.png", (r, r)),
                 Sprite("hao", f"{M}xiuli/chilun{tag}.png", (r, r)))
        kuang.add(slot)
    for x, y in OIL_POINTS:
        kuang.add(Sprite("quan", f"{M}xiuli/quan.png", (x, y)))
    # The oil can waits right of the column where the global buttons rest.
    return Scene([kuang, Sprite("you", f"{M}xiuli/you.png", (180, 220))])


def gear_tray_scene(cat):
    group = Node("tool1", (0, 0), (0, 0))
    for i, tag in enumerate((3, 1, 2)):
        group.add(Sprite("chilun", f"{M}xiuli/chilun{tag}.png", (330 + i * 180, 76), tag=tag,
                         scale=0.62))
    return Scene([Sprite("bg", f"{M}tray.png", (512, 76)), Node("tool", (0, 0), (0, 0), children=[group])])


def saddle_tray_scene(cat):
    group = Node("tool1", (0, 0), (0, 0))
    for n in SADDLES:
        group.add(Sprite("maan", f"{M}zq_muma/zq_maan{n}.png", (130 + (n - 1) * 122, 76), tag=n))
    group.add(Sprite("sure", f"{M}sure.png", (900, 76)))
    return Scene([Sprite("bg", f"{M}tray.png", (512, 76)), Node("tool", (0, 0), (0, 0), children=[group])])


def ride_scene(cat):
    # On a 20:9 window the ride, scaled to the window's width, shows only its lowest 460
    # units, and the banner covers the top 44 of them: the horses, their bobbing riders, the
    # meter and the hearts all fit below that.
    lane = Node("lu", (1180, 40), (0, 0))
    for k in range(1, 6):
        horse = Node(f"muma{k}", (0, 0), (0.5, 0), size=(240, 380), scale=RIDE_HORSE_SCALE)
        horse.add(Sprite("ma", f"{M}youxi/ma{k}.png", (120, 130)))
        if k in (1, 2):
            rider = "girl" if k == 1 else "nan"
            horse.add(Sprite("maan", f"{M}zq_muma/zq_maan1.png", (112, 152)))
            person = Node(rider, (120, 250), (0.5, 0.5), size=(150, 200))
            person.add(Sprite("shenti", f"{M}youxi/qi_{rider}.png", (75, 100)))
            horse.add(person)
            horse.add(Node("head", (120, 250), (0.5, 0.5), size=(100, 100)))
        lane.add(horse)
    return Scene([Sprite("taizi", f"{M}youxi/taizi.png", (512, 60)), lane,
                  meter_node((512, RIDE_METER_Y), f"{M}jindu_pro.png"),
                  Sprite("xin1", f"{M}youxi/xin1.png", (300, RIDE_METER_Y)),
                  Sprite("xin2", f"{M}youxi/xin2.png", (724, RIDE_METER_Y))])


def draw_ride_floor(ctx, w, h):
    ctx.rectangle(0, 20, w, h - 20)
    ctx.set_source_rgb(*P.shade(P.CORAL, 0.9))
    ctx.fill()
    ctx.rectangle(0, 0, w, 30)
    P.fill(ctx, P.CORAL, lw=4)
    for k in range(int(w / 50) + 1):
        P.circle(ctx, 25 + k * 50, 15, 6)
        P.fill(ctx, P.LEMON, lw=2)


def draw_couple(ctx, w, h):
    """The carousel couple's bodies; their heads are separate nodes (they blink)."""
    for look, x in (("girl", w * 0.29), ("nan", w * 0.71)):
        ctx.save()
        ctx.translate(x - 70, 0)
        draw_body(ctx, 140, h, look)
        ctx.restore()


def register_carousel(cat):
    cat.png(f"{M}bg.png", (1024, 680), draw_park, 7)
    register_people(cat, M, (("girl", (140, 320), (120, 130), False),
                             ("nan", (140, 320), (120, 130), False)))
    cat.png(f"{M}ren/couple.png", (280, 260), draw_couple)
    cat.png(f"{M}duihua1.png", (170, 140), draw_bubble, "carousel", "down")
    cat.png(f"{M}duihua2.png", (170, 140), draw_bubble, "gear", "down")
    cat.png(f"{M}maojin.png", (130, 100), draw_towel)
    cat.png(f"{M}zq_muma/dipan.png", (620, 580), draw_carousel_body)
    for k, (col, d) in ((1, (P.PINK, 1)), (2, (P.SKY, -1))):
        cat.png(f"{M}zq_muma/ma{k}.png", (220, 170), draw_horse_sprite, col, d)
        rider = "girl" if k == 1 else "nan"
        cat.png(f"{M}zq_muma/qi_{rider}.png", (110, 150), draw_rider, rider)
    for n in SADDLES:
        cat.png(f"{M}zq_muma/zq_maan{n}.png", (100, 70), draw_saddle, n)
    cat.png(f"{M}zq_muma/dengmei.png", (70, 70), draw_lamp, False)
    cat.png(f"{M}zq_muma/dengliang.png", (70, 70), draw_lamp, True)
    for i in range(1, 4):
        cat.png(f"{M}zq_muma/wu{i}.png", (86, 62), draw_dirt, i)
    cat.png(f"{M}xiuli/kuang.png", KUANG_SIZE, draw_kuang)
    for tag, ((_, _), r, _) in GEAR_SLOTS.items():
        cat.png(f"{M}xiuli/huai{tag}.png", (2 * r + 4, 2 * r + 4), draw_gear_image, tag, True)
        cat.png(f"{M}xiuli/chilun{tag}.png", (2 * r + 4, 2 * r + 4), draw_gear_image, tag, False)
    cat.png(f"{M}xiuli/quan.png", (60, 60), draw_oil_point)
    cat.png(f"{M}xiuli/you.png", (150, 120), draw_oil_can)
    cat.png(f"{M}you.png", (24, 34), draw_oil_drop)
    cat.png(f"{M}bai.png", (16, 16), draw_white)
    cat.png(f"{M}tray.png", (1024, 152), draw_tray, (0.90, 0.94, 1.0))
    cat.png(f"{M}sure.png", (100, 100), draw_sure)
    cat.png(f"{M}jindu.png", (520, 54), draw_meter)
    cat.png(f"{M}jindu_pro.png", (496, 32), draw_meter_fill, P.ROSE)
    cat.png(f"{M}youxi/taizi.png", (1024, 120), draw_ride_floor)
    for k in range(1, 6):
        cat.png(f"{M}youxi/ma{k}.png", (240, 200), draw_horse_sprite, P.variant(k + 3), -1)
    for rider in ("girl", "nan"):
        cat.png(f"{M}youxi/qi_{rider}.png", (150, 200), draw_rider, rider)
    cat.png(f"{M}youxi/xin1.png", (72, 66), draw_heart_big, P.PINK)
    cat.png(f"{M}youxi/xin2.png", (72, 66), draw_heart_big, P.ROSE)
    cat.csb("nan1_bj.csb", lambda c: Scene([Sprite("bg", f"{M}bg.png", (512, 340))]))
    cat.csb("nan1.csb", carousel_scene)
    cat.csb("nan1_xiuli.csb", repair_scene)
    cat.csb("nan1_xiuli_ui.csb", gear_tray_scene)
    cat.csb("nan1_maan.csb", saddle_tray_scene)
    cat.csb("nan1_youxi.csb", ride_scene)


def draw_park(ctx, w, h, seed):
    Y.park_backdrop(ctx, w, h, seed=seed, horizon=0.55)


# ---------------------------------------------------------------- Ferris wheel

DISHES = ("spaghetti", "pizza", "burger", "sushi", "pancakes", "cake", "drumstick", "sandwich")
ZHUOZI = (512, 130)
ZHUOZI_SIZE = (420, 300)
GLASSES = {1: (150, 150), 2: (270, 150)}
PLACES = ((80, 100), (210, 86), (340, 100))


def draw_wheel(ctx, w, h, scheme):
    Y.ferris_wheel(ctx, w / 2, w / 2 - 10, w / 2 - 70, scheme, 10)


def draw_ferris_sky(ctx, w, h):
    P.sky(ctx, w, h, (0.50, 0.76, 0.97), (1.0, 0.88, 0.80))
    P.ground(ctx, w, h, h - 70, (0.60, 0.82, 0.46), seed=9)


def draw_cabin(ctx, w, h):
    """The gondola's front: a frame round a big open window, roof and floor."""
    P.rrect(ctx, 10, 60, w - 20, h - 70, 60)
    ctx.rectangle(50, 120, w - 100, h - 230)
    ctx.set_fill_rule(1)
    P.fill(ctx, P.CORAL, lw=6)
    ctx.set_fill_rule(0)
    ctx.move_to(30, 80)
    ctx.curve_to(w * 0.3, -10, w * 0.7, -10, w - 30, 80)
    ctx.close_path()
    P.fill(ctx, P.YELLOW, lw=5)
    P.rrect(ctx, w / 2 - 14, 0, 28, 40, 8)
    P.fill(ctx, P.GREY, lw=3)
    for k in range(8):
        P.circle(ctx, 70 + k * (w - 140) / 7, 96, 7)
        P.fill(ctx, P.LEMON, lw=2)
    P.rrect(ctx, 50, h - 110, w - 100, 24, 8)
    P.fill(ctx, P.shade(P.CORAL, 0.8), lw=3)


def draw_table2(ctx, w, h):
    P.rrect(ctx, 10, 6, w - 20, 40, 16)
    P.fill(ctx, P.CREAM, lw=4, line=P.shade(P.BROWN, 0.8))
    ctx.move_to(16, 30)
    for k in range(16):
        ctx.line_to(24 + k * (w - 48) / 15, 50 + (k % 2) * 10)
    ctx.line_to(w - 16, 30)
    P.fill(ctx, P.PINK, lw=3)
    P.rrect(ctx, w / 2 - 18, 56, 36, h - 60, 8)
    P.fill(ctx, P.BROWN, lw=3)


def draw_plate(ctx, w, h):
    P.ellipse(ctx, w / 2, h / 2 + 4, w / 2 - 3, h / 2 - 6)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.SKY, 0.6))
    P.ellipse(ctx, w / 2, h / 2 + 4, w / 2 - 16, h / 2 - 14)
    P.stroke(ctx, P.shade(P.SKY, 1.1), 2)


def food(ctx, name, cx, cy, s):
    """A dish about 2s wide, sitting on (cx, cy)."""
    if name == "spaghetti":
        P.ellipse(ctx, cx, cy - s * 0.2, s * 0.8, s * 0.4)
        P.fill(ctx, P.LEMON, lw=3)
        for k in range(5):
            ctx.arc(cx - s * 0.4 + k * s * 0.2, cy - s * 0.2, s * 0.18, 0, math.pi * 1.5)
            P.stroke(ctx, P.shade(P.YELLOW, 0.8), 2)
        for dx in (-0.3, 0.1, 0.35):
            P.circle(ctx, cx + dx * s, cy - s * 0.35, s * 0.13)
            P.fill(ctx, P.BROWN, lw=2)
    elif name == "pizza":
        P.polygon(ctx, [(cx - s * 0.7, cy - s * 0.5), (cx + s * 0.7, cy - s * 0.5), (cx, cy + s * 0.3)])
        P.fill(ctx, P.LEMON, lw=3)
        ctx.rectangle(cx - s * 0.72, cy - s * 0.62, s * 1.44, s * 0.16)
        P.fill(ctx, P.ORANGE, lw=2)
        for dx, dy in ((-0.3, -0.3), (0.25, -0.3), (0, -0.05)):
            P.circle(ctx, cx + dx * s, cy + dy * s, s * 0.1)
            P.fill(ctx, P.RED, lw=1.5)
    elif name == "burger":
        ctx.arc(cx, cy - s * 0.3, s * 0.6, math.pi, 0)
        ctx.close_path()
        P.fill(ctx, P.ORANGE, lw=3)
        P.rrect(ctx, cx - s * 0.65, cy - s * 0.32, s * 1.3, s * 0.16, 4)
        P.fill(ctx, P.GREEN, lw=2)
        P.rrect(ctx, cx - s * 0.6, cy - s * 0.18, s * 1.2, s * 0.2, 5)
        P.fill(ctx, P.CHOCOLATE, lw=2)
        P.rrect(ctx, cx - s * 0.6, cy, s * 1.2, s * 0.18, 6)
        P.fill(ctx, P.ORANGE, lw=2)
    elif name == "sushi":
        for dx in (-0.45, 0.45):
            P.rrect(ctx, cx + dx * s - s * 0.35, cy - s * 0.4, s * 0.7, s * 0.4, 6)
            P.fill(ctx, P.WHITE, lw=2.5)
            P.rrect(ctx, cx + dx * s - s * 0.38, cy - s * 0.55, s * 0.76, s * 0.2, 6)
            P.fill(ctx, P.CORAL, lw=2.5)
    elif name == "pancakes":
        for k in range(3):
            P.ellipse(ctx, cx, cy - s * 0.1 - k * s * 0.16, s * 0.7, s * 0.2)
            P.fill(ctx, (0.92, 0.70, 0.40), lw=2.5)
        P.rrect(ctx, cx - s * 0.15, cy - s * 0.65, s * 0.3, s * 0.16, 3)
        P.fill(ctx, P.LEMON, lw=2)
    elif name == "cake":
        P.rrect(ctx, cx - s * 0.55, cy - s * 0.6, s * 1.1, s * 0.6, 8)
        P.fill(ctx, P.PINK, lw=3)
        ctx.rectangle(cx - s * 0.55, cy - s * 0.4, s * 1.1, s * 0.1)
        ctx.set_source_rgb(*P.WHITE)
        ctx.fill()
        P.circle(ctx, cx, cy - s * 0.72, s * 0.14)
        P.fill(ctx, P.RED, lw=2)
    elif name == "drumstick":
        ctx.move_to(cx + s * 0.2, cy - s * 0.2)
        ctx.line_to(cx + s * 0.75, cy - s * 0.05)
        P.stroke(ctx, P.CREAM, s * 0.16)
        P.ellipse(ctx, cx - s * 0.15, cy - s * 0.3, s * 0.5, s * 0.32)
        P.fill(ctx, P.ORANGE, lw=3)
    elif name == "sandwich":
        P.polygon(ctx, [(cx - s * 0.7, cy), (cx + s * 0.7, cy), (cx, cy - s * 0.7)])
        P.fill(ctx, P.LEMON, lw=3)
        ctx.move_to(cx - s * 0.55, cy - s * 0.12)
        ctx.line_to(cx + s * 0.55, cy - s * 0.12)
        P.stroke(ctx, P.GREEN, 5)


def draw_food(ctx, w, h, n):
    food(ctx, DISHES[n - 1], w / 2, h - 8, w * 0.42)


def draw_menu_dish(ctx, w, h, n):
    P.rrect(ctx, 4, 4, w - 8, h - 8, 20)
    P.fill(ctx, P.WHITE, lw=4, line=P.shade(P.PEACH, 0.6))
    P.ellipse(ctx, w / 2, h * 0.66, w * 0.4, h * 0.16)
    P.fill(ctx, P.shade(P.SKY, 1.3), lw=2)
    food(ctx, DISHES[n - 1], w / 2, h * 0.68, w * 0.3)


def draw_tick(ctx, w, h):
    P.circle(ctx, w / 2, h / 2, min(w, h) / 2 - 3)
    P.fill(ctx, P.GREEN, lw=3)
    ctx.move_to(w * 0.28, h * 0.5)
    ctx.line_to(w * 0.45, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.32)
    P.stroke(ctx, P.WHITE, 6)


def draw_menu_card(ctx, w, h):
    P.panel(ctx, 0, 0, w, h, (1.0, 0.95, 0.86), r=40, border=P.shade(P.CORAL, 0.8), lw=8)
    for k in range(3):
        P.star(ctx, w / 2 + (k - 1) * 60, 44, 16)
        P.fill(ctx, P.YELLOW, lw=2)
    for k in range(3):
        P.circle(ctx, 60 + k * 12, h - 40, 4)
        P.circle(ctx, w - 60 - k * 12, h - 40, 4)
    ctx.set_source_rgb(*P.CORAL)
    ctx.fill()


def draw_color_choice(ctx, w, h, scheme):
    P.round_button(ctx, w, h, P.CREAM)
    Y.ferris_wheel(ctx, w / 2, h / 2 - 6, w * 0.3, scheme, 6, stand=False)


def draw_glass(ctx, w, h):
    ctx.move_to(8, 6)
    ctx.curve_to(8, h * 0.6, w - 8, h * 0.6, w - 8, 6)
    ctx.close_path()
    P.fill(ctx, (0.90, 0.96, 1.0), lw=3, line=P.shade(P.SKY, 0.55), alpha=0.85)
    ctx.move_to(w / 2, h * 0.5)
    ctx.line_to(w / 2, h - 10)
    P.stroke(ctx, P.shade(P.SKY, 0.55), 6)
    P.ellipse(ctx, w / 2, h - 8, w * 0.34, 6)
    P.fill(ctx, (0.90, 0.96, 1.0), lw=3, line=P.shade(P.SKY, 0.55))


def draw_juice(ctx, w, h):
    ctx.move_to(4, 4)
    ctx.curve_to(4, h, w - 4, h, w - 4, 4)
    ctx.close_path()
    ctx.set_source_rgba(0.60, 0.20, 0.45, 0.95)
    ctx.fill()


def draw_bottle(ctx, w, h, tilt=0.0):
    """The juice bottle; tilted, its mouth sits at the picture's top-left corner, the
    point the stage pours from."""
    ctx.save()
    ctx.translate(*((52, 51) if tilt else (w / 2, h / 2)))
    ctx.rotate(tilt)
    bh = 150 if not tilt else 130
    P.rrect(ctx, -24, -bh * 0.1, 48, bh * 0.58, 14)
    P.fill(ctx, (0.45, 0.20, 0.40), lw=4)
    P.rrect(ctx, -10, -bh * 0.48, 20, bh * 0.42, 6)
    P.fill(ctx, (0.45, 0.20, 0.40), lw=4)
    P.rrect(ctx, -18, bh * 0.02, 36, bh * 0.22, 6)
    P.fill(ctx, P.CREAM, lw=2)
    P.heart(ctx, 0, bh * 0.12, 8)
    P.fill(ctx, P.ROSE, outline=False)
    ctx.restore()


def draw_salad_bowl(ctx, w, h, stirred=True):
    ctx.move_to(6, h * 0.35)
    ctx.curve_to(10, h + 8, w - 10, h + 8, w - 6, h * 0.35)
    ctx.close_path()
    P.fill(ctx, P.SKY, lw=4)
    r = P.rng("salad", w)
    for _ in range(18):
        col = (P.RED, P.GREEN, P.ORANGE, P.YELLOW, P.PINK)[r.randrange(5)]
        P.circle(ctx, r.uniform(w * 0.2, w * 0.8), r.uniform(h * 0.18, h * 0.42), r.uniform(6, 10))
        P.fill(ctx, col, lw=2)
    if stirred:
        P.ellipse(ctx, w / 2, h * 0.33, w * 0.3, h * 0.08)
        ctx.set_source_rgba(1, 1, 0.9, 0.7)
        ctx.fill()


def draw_cart(ctx, w, h):
    P.rrect(ctx, 10, 60, w - 20, 24, 8)
    P.fill(ctx, P.CREAM, lw=4, line=P.shade(P.BROWN, 0.7))
    P.rrect(ctx, 20, 84, w - 40, h - 130, 10)
    P.fill(ctx, P.shade(P.CORAL, 1.2), lw=4)
    for x in (44, w - 44):
        P.circle(ctx, x, h - 26, 20)
        P.fill(ctx, P.GREY, lw=4)
    ctx.move_to(w - 10, 70)
    ctx.line_to(w + 0, 20)
    P.stroke(ctx, P.BROWN, 8)


def ferris_bg_scene(cat):
    clouds = Node("yuncai", (0, 0), (0, 0))
    for k, (x, y) in enumerate(((120, 560), (380, 620), (640, 520), (900, 600), (240, 380),
                                (800, 360))):
        clouds.add(Sprite("yun", f"ditu/yun{k % 2 + 1}.png", (x, y)))
    return Scene([Sprite("bg", f"{W2}bg.png", (512, 340)),
                  Sprite("motianlun", f"{W2}zq_motianlun/ps_motlun1.png", (512, 360)), clouds])


def ferris_scene(cat):
    zw, zh = ZHUOZI_SIZE
    zhuozi = Node("zhuozi", ZHUOZI, (0.5, 0), size=ZHUOZI_SIZE)
    zhuozi.add(person_node("nan", "nan", (110, 130), (150, 230), (120, 130), seated=True, folder=W2),
               person_node("girl", "girl", (310, 130), (150, 230), (120, 130), seated=True,
                           folder=W2),
               Sprite("zhuo", f"{W2}zhuo.png", (zw / 2, 70)))
    for n, (x, y) in GLASSES.items():
        glass = Node(f"jiu{n}", (x, y), (0.5, 0.5), size=(60, 90))
        glass.add(Sprite("bei", f"{W2}guocheng/jiu/bei.png", (30, 45)),
                  Sprite("jiu", f"{W2}guocheng/jiu/jiu.png", (30, 64)))
        zhuozi.add(glass)
    places = Node("cai", (0, 0), (0, 0))
    for i, (x, y) in enumerate(PLACES):
        plate = Sprite("panzi", f"{W2}guocheng/panzi.png", (x, y))
        plate.add(Sprite("cai", f"{W2}guocheng/cai/zq_cai{i * 2 + 1}.png", (60, 40)))
        places.add(plate)
    zhuozi.add(places, Sprite("jiuping", f"{W2}guocheng/jiu/jiuping.png", (zw / 2, 150)),
               Sprite("sala", f"{W2}guocheng/sala.png", (zw / 2, 120)))
    cart = Node("shangcai", (160, 40), (0.5, 0), size=(240, 220))
    cart.add(Sprite("che", f"{W2}guocheng/che.png", (120, 90)))
    for i in range(3):
        plate = Sprite("panzi", f"{W2}guocheng/panzi.png", (56 + i * 64, 170 - (i % 2) * 26))
        plate.add(Sprite("cai", f"{W2}guocheng/cai/zq_cai1.png", (60, 40)))
        cart.add(plate)
    # The standing couple comes before the table, so a name looked up at any depth
    # ("nan", "girl") finds them rather than their seated selves.
    return Scene([Sprite("xiangzi", f"{W2}xiangzi.png", (512, 300)),
                  person_node("nan", "nan", (150, 60), (160, 320), (120, 130), folder=W2),
                  person_node("girl", "girl", (874, 60), (160, 320), (120, 130), folder=W2),
                  zhuozi, cart, meter_node((512, 560), f"{W2}jindu_pro.png"),
                  Sprite("xiangfa", f"{W2}xiangfa.png", (330, 500))])


def select_scene(cat):
    kids = []
    for n in range(1, 7):
        row, col = divmod(n - 1, 3)
        kids.append(Sprite("yanse", f"{W2}zq_motianlun/xuanze{n}.png", (312 + col * 200, 430 - row * 200),
                           tag=n))
    return Scene(kids)


def menu_scene(cat):
    kids = [Sprite("bg", f"{W2}guocheng/caidan/card.png", (512, 340))]
    for n in range(1, 9):
        row, col = divmod(n - 1, 4)
        kids.append(Sprite("cai", f"{W2}guocheng/caidan/cai{n}.png", (287 + col * 150, 440 - row * 170),
                           tag=n))
    kids.append(Sprite("sure", f"{M}sure.png", (512, 120)))
    return Scene(kids)


def pour_wine_scene(cat, n):
    gx, gy = GLASSES[n]
    ox = ZHUOZI[0] - ZHUOZI_SIZE[0] / 2
    x, y = ox + gx, ZHUOZI[1] + gy
    tl = Timeline(60)
    bottle = Sprite("jiuping", f"{W2}guocheng/jiu/jiuping.png", (x + 50, y + 110))
    stream = Sprite("liu", f"{W2}guocheng/jiu/liu.png", (x + 4, y + 56), opacity=0)
    tl.track(bottle, "rotation", (0, 0), (15, -110, "sineOut"), (48, -110), (60, -60))
    tl.track(stream, "opacity", (12, 0), (16, 240), (48, 240), (54, 0))
    return Scene([stream, bottle], timeline=tl)


def register_ferris(cat):
    cat.png(f"{W2}bg.png", (1024, 680), draw_ferris_sky)
    for n in Y.WHEEL_SCHEMES:
        cat.png(f"{W2}zq_motianlun/ps_motlun{n}.png", (640, 660), draw_wheel, n)
        cat.png(f"{W2}zq_motianlun/xuanze{n}.png", (150, 150), draw_color_choice, n)
    cat.png(f"{W2}xiangzi.png", (680, 540), draw_cabin)
    cat.png(f"{W2}zhuo.png", (420, 130), draw_table2)
    register_people(cat, W2, (("girl", (150, 230), (120, 130), True),
                              ("nan", (150, 230), (120, 130), True),
                              ("girl", (160, 320), (120, 130), False),
                              ("nan", (160, 320), (120, 130), False)))
    cat.png(f"{W2}guocheng/jiu/bei.png", (56, 90), draw_glass)
    cat.png(f"{W2}guocheng/jiu/jiu.png", (40, 28), draw_juice)
    cat.png(f"{W2}guocheng/jiu/jiuping.png", (64, 160), draw_bottle)
    cat.png(f"{W2}guocheng/jiu/zq_jiu1.png", (130, 130), draw_bottle, -0.8)
    cat.png(f"{W2}guocheng/jiu/liu.png", (30, 80), draw_stream, (0.60, 0.20, 0.45), 0.9)
    cat.png(f"{W2}guocheng/panzi.png", (120, 64), draw_plate)
    for n in range(1, len(DISHES) + 1):
        cat.png(f"{W2}guocheng/cai/zq_cai{n}.png", (90, 60), draw_food, n)
        cat.png(f"{W2}guocheng/caidan/cai{n}.png", (130, 130), draw_menu_dish, n)
    cat.png(f"{W2}guocheng/caidan/zq_duigou.png", (56, 56), draw_tick)
    cat.png(f"{W2}guocheng/caidan/card.png", (700, 580), draw_menu_card)
    cat.png(f"{W2}guocheng/sala.png", (150, 90), draw_salad_bowl)
    cat.png(f"{W2}guocheng/che.png", (240, 180), draw_cart)
    cat.png(f"{W2}jindu_pro.png", (496, 32), draw_meter_fill, P.ORANGE)
    cat.png(f"{W2}xiangfa.png", (190, 160), draw_bubble, "salad", "think")
    cat.csb("nan2_bj.csb", ferris_bg_scene)
    cat.csb("nan2.csb", ferris_scene)
    cat.csb("nan2_select.csb", select_scene)
    cat.csb("nan2_caidan.csb", menu_scene)
    for n in GLASSES:
        cat.csb(f"nan2_daojiu_{n}_animate.csb", pour_wine_scene, n)


# ---------------------------------------------------------------- fruit salad

S = f"{W2}shuiguo/"
# tag: name, lines (1 or 2). Tags 2, 3, 7 and 8 follow the special part rules.
FRUITS = {1: ("apple", 2), 2: ("banana", 2), 3: ("strawberry", 1), 4: ("pear", 1),
          5: ("watermelon", 2), 6: ("lemon", 2), 7: ("orange", 2), 8: ("pineapple", 2)}
FRUIT_COLORS = {"apple": P.RED, "banana": P.LEMON, "strawberry": (0.95, 0.25, 0.35),
                "pear": (0.70, 0.85, 0.35), "watermelon": P.GREEN, "lemon": P.YELLOW,
                "orange": P.ORANGE, "pineapple": (0.95, 0.75, 0.25)}
FLESH = {"apple": (1.0, 0.96, 0.80), "banana": (1.0, 0.96, 0.78), "strawberry": (1.0, 0.55, 0.60),
         "pear": (1.0, 0.97, 0.85), "watermelon": (1.0, 0.40, 0.45), "lemon": (1.0, 0.96, 0.60),
         "orange": (1.0, 0.72, 0.35), "pineapple": (1.0, 0.90, 0.45)}
BOARD = (360, 290)
FRUIT_BOX = (200, 170)
PILE = (790, 300)
BOWL = (250, 230)


def whole_fruit(ctx, name, cx, cy, s):
    """A whole fruit about 2s across."""
    c = FRUIT_COLORS[name]
    if name == "apple":
        P.circle(ctx, cx - s * 0.3, cy, s * 0.7)
        P.circle(ctx, cx + s * 0.3, cy, s * 0.7)
        P.fill(ctx, c, lw=4)
        ctx.move_to(cx, cy - s * 0.6)
        ctx.line_to(cx + s * 0.1, cy - s * 0.95)
        P.stroke(ctx, P.BROWN, 5)
        P.ellipse(ctx, cx + s * 0.3, cy - s * 0.85, s * 0.22, s * 0.1)
        P.fill(ctx, P.GREEN, lw=2)
    elif name == "banana":
        ctx.move_to(cx - s, cy - s * 0.3)
        ctx.curve_to(cx - s * 0.5, cy + s * 0.6, cx + s * 0.5, cy + s * 0.6, cx + s, cy - s * 0.3)
        ctx.curve_to(cx + s * 0.4, cy + s * 0.15, cx - s * 0.4, cy + s * 0.15, cx - s, cy - s * 0.3)
        ctx.close_path()
        P.fill(ctx, c, lw=4)
    elif name == "strawberry":
        ctx.move_to(cx - s * 0.7, cy - s * 0.4)
        ctx.curve_to(cx - s * 0.8, cy + s * 0.4, cx - s * 0.1, cy + s * 0.9, cx, cy + s * 0.9)
        ctx.curve_to(cx + s * 0.1, cy + s * 0.9, cx + s * 0.8, cy + s * 0.4, cx + s * 0.7, cy - s * 0.4)
        ctx.curve_to(cx + s * 0.3, cy - s * 0.7, cx - s * 0.3, cy - s * 0.7, cx - s * 0.7, cy - s * 0.4)
        ctx.close_path()
        P.fill(ctx, c, lw=4)
    elif name == "pear":
        P.circle(ctx, cx, cy + s * 0.3, s * 0.6)
        P.circle(ctx, cx, cy - s * 0.3, s * 0.4)
        P.fill(ctx, c, lw=4)
        ctx.move_to(cx, cy - s * 0.65)
        ctx.line_to(cx + s * 0.05, cy - s * 0.95)
        P.stroke(ctx, P.BROWN, 5)
    elif name == "watermelon":
        P.ellipse(ctx, cx, cy, s, s * 0.7)
        P.fill(ctx, c, lw=4)
        for k in range(-2, 3):
            ctx.move_to(cx + k * s * 0.3, cy - s * 0.65)
            ctx.curve_to(cx + k * s * 0.36, cy, cx + k * s * 0.36, cy, cx + k * s * 0.3, cy + s * 0.65)
        P.stroke(ctx, P.shade(c, 0.6), 5)
    elif name == "lemon":
        P.ellipse(ctx, cx, cy, s * 0.9, s * 0.62)
        P.fill(ctx, c, lw=4)
        P.circle(ctx, cx - s * 0.9, cy, s * 0.1)
        P.circle(ctx, cx + s * 0.9, cy, s * 0.1)
        P.fill(ctx, c, lw=3)
    elif name == "orange":
        P.circle(ctx, cx, cy, s * 0.8)
        P.fill(ctx, c, lw=4)
        P.circle(ctx, cx, cy - s * 0.72, s * 0.08)
        P.fill(ctx, P.GREEN, lw=2)
    elif name == "pineapple":
        P.ellipse(ctx, cx, cy + s * 0.2, s * 0.55, s * 0.7)
        P.fill(ctx, c, lw=4)
        for k in range(-2, 3):
            ctx.move_to(cx - s * 0.5, cy + k * s * 0.25)
            ctx.line_to(cx + s * 0.5, cy + k * s * 0.25 + s * 0.3)
            ctx.move_to(cx + s * 0.5, cy + k * s * 0.25)
            ctx.line_to(cx - s * 0.5, cy + k * s * 0.25 + s * 0.3)
        P.stroke(ctx, P.shade(c, 0.7), 2.5)
    P.highlight(ctx, cx - s * 0.3, cy - s * 0.3, s * 0.12, s * 0.08, 0.5)


def fruit_part(ctx, name, part, cx, cy, s):
    """The board pictures of a fruit: "shuiguo", "shuiguo1", "shuiguo2" (see FRUITS)."""
    c = FRUIT_COLORS[name]
    fl = FLESH[name]
    if name == "banana":           # peeled banana under two peel halves
        if part == "shuiguo":
            ctx.move_to(cx - s * 0.9, cy - s * 0.2)
            ctx.curve_to(cx - s * 0.5, cy + s * 0.5, cx + s * 0.5, cy + s * 0.5, cx + s * 0.9, cy - s * 0.2)
            ctx.curve_to(cx + s * 0.4, cy + s * 0.12, cx - s * 0.4, cy + s * 0.12, cx - s * 0.9, cy - s * 0.2)
            ctx.close_path()
            P.fill(ctx, fl, lw=3)
        else:
            ctx.save()
            ctx.rectangle(cx - s * 1.1 if part == "shuiguo1" else cx, cy - s, s * 1.1, s * 2)
            ctx.clip()
            whole_fruit(ctx, name, cx, cy, s)
            ctx.restore()
        return
    if name == "strawberry":
        if part == "shuiguo":
            whole_fruit(ctx, name, cx, cy, s)
        elif part == "shuiguo1":   # the leafy top, cut off by the line
            for k in range(5):
                a = math.pi * (1.1 + 0.2 * k)
                P.polygon(ctx, [(cx, cy - s * 0.5), (cx + math.cos(a) * s * 0.7, cy - s * 0.5 + math.sin(a) * s * 0.4),
                                (cx + math.cos(a + 0.2) * s * 0.5, cy - s * 0.5 + math.sin(a + 0.2) * s * 0.3)])
                P.fill(ctx, P.GREEN, lw=2)
        else:                      # seeds
            r = P.rng("seeds")
            for _ in range(12):
                P.ellipse(ctx, cx + r.uniform(-s * 0.5, s * 0.5), cy + r.uniform(-s * 0.3, s * 0.6), 3, 5)
                ctx.set_source_rgb(*P.LEMON)
                ctx.fill()
        return
    if name == "orange":           # halves of flesh under the whole peel, then the right half
        if part == "shuiguo":
            for d in (-1, 1):
                P.circle(ctx, cx + d * s * 0.42, cy, s * 0.4)
                P.fill(ctx, fl, lw=3, line=c)
                for k in range(6):
                    a = k * math.pi / 3
                    ctx.move_to(cx + d * s * 0.42, cy)
                    ctx.line_to(cx + d * s * 0.42 + math.cos(a) * s * 0.36, cy + math.sin(a) * s * 0.36)
                P.stroke(ctx, P.WHITE, 2)
        elif part == "shuiguo1":
            whole_fruit(ctx, name, cx, cy, s)
        else:
            P.circle(ctx, cx + s * 0.42, cy, s * 0.44)
            P.fill(ctx, c, lw=3)
        return
    if name == "pineapple":        # body, crown (cut first), base (cut second)
        if part == "shuiguo":
            P.ellipse(ctx, cx, cy + s * 0.15, s * 0.52, s * 0.55)
            P.fill(ctx, c, lw=4)
            ctx.save()
            P.ellipse(ctx, cx, cy + s * 0.15, s * 0.52, s * 0.55)
            ctx.clip()
            P.pattern(ctx, "checks", P.shade(c, 0.8), cx - s, cy - s, 2 * s, 2 * s)
            ctx.restore()
        elif part == "shuiguo1":
            for k in range(5):
                a = math.pi * (1.2 + 0.15 * k)
                P.polygon(ctx, [(cx - s * 0.12, cy - s * 0.4), (cx + s * 0.12, cy - s * 0.4),
                                (cx + math.cos(a) * s * 0.2, cy - s * 0.4 + math.sin(a) * s * 0.6)])
                P.fill(ctx, P.GREEN, lw=2)
        else:
            P.rrect(ctx, cx - s * 0.42, cy + s * 0.55, s * 0.84, s * 0.22, 6)
            P.fill(ctx, P.shade(c, 0.8), lw=3)
        return
    # Every other fruit: the whole fruit, with a cut mark appearing at each cut.
    if part == "shuiguo":
        whole_fruit(ctx, name, cx, cy, s)
    elif part == "shuiguo1":
        P.rrect(ctx, cx - s * 0.07, cy - s * 0.75, s * 0.14, s * 1.5, 4)
        P.fill(ctx, fl, lw=2, line=P.shade(fl, 0.7))
    else:
        P.rrect(ctx, cx - s * 0.75, cy - s * 0.07, s * 1.5, s * 0.14, 4)
        P.fill(ctx, fl, lw=2, line=P.shade(fl, 0.7))


def draw_fruit_part(ctx, w, h, tag, part):
    fruit_part(ctx, FRUITS[tag][0], part, w / 2, h / 2, min(w, h) * 0.42)


def draw_fruit_choice(ctx, w, h, tag):
    P.icon_badge(ctx, w, h, P.WHITE, P.shade(P.MINT, 0.7))
    whole_fruit(ctx, FRUITS[tag][0], w / 2, h / 2 + 2, w * 0.3)


def draw_dashes(ctx, w, h, vertical):
    # A wide white dash under a narrow red one, so the line reads on any fruit.
    for colour, width in ((P.WHITE, 8), (P.RED, 4)):
        if vertical:
            ctx.move_to(w / 2, 4)
            ctx.line_to(w / 2, h - 4)
        else:
            ctx.move_to(4, h / 2)
            ctx.line_to(w - 4, h / 2)
        P.stroke(ctx, colour, width, dash=[14, 10])


# Where the dashed lines of a fruit lie on its board picture: (vertical, x, y, w, h).
def fruit_lines(tag):
    name = FRUITS[tag][0]
    fw, fh = FRUIT_BOX
    if name == "pineapple":
        return ((False, fw / 2, fh * 0.64, 150, 40), (False, fw / 2, fh * 0.14, 150, 40))
    if name == "strawberry":
        return ((False, fw / 2, fh * 0.66, 150, 40),)
    if name == "orange":
        return ((True, fw / 2, fh / 2, 40, 160), (True, fw * 0.7, fh / 2, 40, 130))
    if name == "banana":
        return ((True, fw * 0.4, fh / 2, 40, 120), (True, fw * 0.6, fh / 2, 40, 120))
    if FRUITS[tag][1] == 1:
        return ((True, fw / 2, fh / 2, 40, 160),)
    return ((True, fw / 2, fh / 2, 40, 160), (False, fw / 2, fh / 2, 170, 40))


def draw_slices(ctx, w, h, tag, which):
    name = FRUITS[tag][0]
    c, fl = FRUIT_COLORS[name], FLESH[name]
    r = P.rng("slices", tag, which)
    for k in range(3):
        x = w / 2 + (k - 1) * w * 0.25 + r.uniform(-4, 4)
        y = h / 2 + (which - 1.5) * h * 0.3 + r.uniform(-4, 4)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(r.uniform(-0.6, 0.6))
        ctx.arc(0, 0, w * 0.14, 0, math.pi)
        ctx.close_path()
        P.fill(ctx, fl, lw=3, line=c)
        ctx.restore()


def draw_board(ctx, w, h):
    P.rrect(ctx, 6, 6, w - 12, h - 12, 26)
    P.fill(ctx, (0.92, 0.75, 0.52), lw=5)
    P.circle(ctx, w - 30, 30, 10)
    P.fill(ctx, P.CREAM, lw=3)
    for k in range(4):
        ctx.move_to(30, 40 + k * (h - 70) / 3)
        ctx.line_to(w - 60, 46 + k * (h - 70) / 3)
    P.stroke(ctx, P.shade((0.92, 0.75, 0.52), 0.85), 3)


def draw_knife(ctx, w, h):
    """A knife with its blade tip at the picture's top-left corner."""
    ang = math.atan2(h, w)
    ctx.save()
    ctx.translate(2, 2)
    ctx.rotate(ang)
    length = math.hypot(w, h) - 6
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.2, -16, length * 0.5, -18, length * 0.58, -16)
    ctx.line_to(length * 0.58, 6)
    ctx.line_to(0, 0)
    ctx.close_path()
    P.fill(ctx, (0.88, 0.90, 0.95), lw=3.5, line=P.shade(P.SKY, 0.5))
    P.rrect(ctx, length * 0.58, -14, length * 0.42, 22, 8)
    P.fill(ctx, P.CORAL, lw=3.5)
    for k in range(2):
        P.circle(ctx, length * (0.7 + k * 0.15), -3, 3)
        P.fill(ctx, P.CREAM, lw=1.5)
    ctx.restore()


def draw_big_bowl(ctx, w, h):
    ctx.move_to(8, h * 0.3)
    ctx.curve_to(14, h + 6, w - 14, h + 6, w - 8, h * 0.3)
    ctx.close_path()
    P.fill(ctx, P.WHITE, lw=5, line=P.shade(P.SKY, 0.6), preserve=True)
    ctx.save()
    ctx.clip()
    P.pattern(ctx, "dots", P.SKY, 20, h * 0.5, w - 40, h * 0.3)
    ctx.restore()
    P.ellipse(ctx, w / 2, h * 0.3, w / 2 - 8, h * 0.1)
    P.fill(ctx, P.shade(P.SKY, 1.3), lw=3, line=P.shade(P.SKY, 0.6))


def draw_dressing(ctx, w, h, stirred):
    P.ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    if stirred:
        draw_salad_bowl_top(ctx, w, h)
    else:
        ctx.set_source_rgba(1.0, 0.97, 0.80, 0.9)
        ctx.fill()


def draw_salad_bowl_top(ctx, w, h):
    ctx.set_source_rgba(1.0, 0.95, 0.75, 0.7)
    ctx.fill()
    r = P.rng("stirred")
    for _ in range(22):
        col = (P.RED, P.GREEN, P.ORANGE, P.YELLOW, P.PINK, P.LEMON)[r.randrange(6)]
        P.circle(ctx, r.uniform(w * 0.15, w * 0.85), r.uniform(h * 0.2, h * 0.8), r.uniform(6, 11))
        P.fill(ctx, col, lw=2)


def draw_dressing_bottle(ctx, w, h):
    P.rrect(ctx, w / 2 - 30, 50, 60, h - 56, 20)
    P.fill(ctx, P.LEMON, lw=4)
    P.polygon(ctx, [(w / 2 - 14, 52), (w / 2 + 14, 52), (w / 2 + 6, 10), (w / 2 - 6, 10)])
    P.fill(ctx, P.RED, lw=3)
    P.rrect(ctx, w / 2 - 22, h / 2, 44, 30, 8)
    P.fill(ctx, P.WHITE, lw=2)
    P.heart(ctx, w / 2, h / 2 + 15, 8)
    P.fill(ctx, P.GREEN, outline=False)


def draw_big_spoon(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.8)
    P.rrect(ctx, -h * 0.5, -6, h * 0.65, 12, 6)
    P.fill(ctx, P.BROWN, lw=3)
    P.ellipse(ctx, h * 0.28, 0, h * 0.2, h * 0.12)
    P.fill(ctx, P.BROWN, lw=3)
    ctx.restore()


def draw_salad_panel(ctx, w, h):
    P.panel(ctx, 0, 0, w, h, (0.95, 0.98, 0.92), r=40, border=P.shade(P.GREEN, 0.9), lw=7)
    ctx.rectangle(24, 150, w - 48, 16)
    ctx.set_source_rgb(*P.shade(P.MINT, 0.9))
    ctx.fill()
    P.ellipse(ctx, PILE[0] - 56, h - PILE[1] + 30, 130, 60)
    P.fill(ctx, P.WHITE, lw=4, line=P.shade(P.SKY, 0.6))


def salad_scene(cat):
    fw, fh = FRUIT_BOX
    choices = Node("shuiguo", (0, 0), (0, 0))
    for tag in FRUITS:
        # The row of fruits keeps clear of the gear at the left and the next button at the right.
        choices.add(Sprite("shuiguo", f"{S}guo{tag}.png", (160 + (tag - 1) * 100, 560), tag=tag))
    board = Sprite("panzi", f"{S}panzi.png", BOARD)
    qie = Node("shuiguo_qie", (0, 0), (0, 0))
    for tag in FRUITS:
        # Board fruits start transparent and slices hidden, as the popup sets them.
        fruit = Node("shuiguo", (BOARD[0], BOARD[1] + 10), (0.5, 0.5), size=FRUIT_BOX, tag=tag,
                     opacity=0)
        for part in ("shuiguo", "shuiguo1", "shuiguo2"):
            fruit.add(Sprite(part, f"{S}qie{tag}_{part}.png", (fw / 2, fh / 2)))
        for i, (vertical, x, y, w, h) in enumerate(fruit_lines(tag)):
            fruit.add(Sprite(f"xuxian{i + 1}", f"{S}xuxian_{'v' if vertical else 'h'}{int(w if not vertical else h)}.png",
                             (x, y)))
        qie.add(fruit)
    pw, ph = 240, 180
    pile = Node("shuiguo_pian", PILE, (0.5, 0.5), size=(pw, ph))
    for tag in FRUITS:
        # Each kind covers the whole pile from its corner: the dragged copy of the pile keeps the
        # slices' own places but not their kind's, so the slices stay where the pile shows them.
        kind = Node("shuiguo", (0, 0), (0, 0), size=(pw, ph), tag=tag)
        kind.add(Sprite("pian1", f"{S}pian{tag}_1.png", (pw / 2, ph / 2), visible=False),
                 Sprite("pian2", f"{S}pian{tag}_2.png", (pw / 2, ph / 2), visible=False))
        pile.add(kind)
    bw, bh = cat.size(f"{S}wan.png")
    bowl = Sprite("wan", f"{S}wan.png", BOWL)
    for tag in FRUITS:
        kind = Node("shuiguo", (bw / 2 + ((tag % 4) - 1.5) * 30, bh * 0.72), (0.5, 0.5),
                    size=(180, 140), tag=tag, scale=0.7)
        kind.add(Sprite("pian1", f"{S}pian{tag}_1.png", (90, 70), visible=False),
                 Sprite("pian2", f"{S}pian{tag}_2.png", (90, 70), visible=False))
        bowl.add(kind)
    bowl.add(Sprite("jiang", f"{S}jiang.png", (bw / 2, bh * 0.7)),
             Sprite("jiaobanhao", f"{S}jiaobanhao.png", (bw / 2, bh * 0.7)))
    return Scene([Sprite("bg", f"{S}bg.png", (512, 340)), choices, board, qie, pile,
                  Sprite("dao", f"{S}dao.png", (640, 190)), bowl,
                  Sprite("shala", f"{S}shala.png", (840, 230)),
                  Sprite("shaozi", f"{S}shaozi.png", (840, 230))])


def salad_anim_scene(cat, what):
    bw, bh = cat.size(f"{S}wan.png")
    x, y = 512, BOWL[1]
    if what == "shala":
        tl = Timeline(120)
        bottle = Sprite("shala", f"{S}shala.png", (x + 70, y + 150))
        stream = Sprite("liu", f"{S}liu.png", (x + 10, y + 80), opacity=0)
        tl.track(bottle, "rotation", (0, 0), (20, -120, "sineOut"), (100, -120), (120, -60))
        tl.track(stream, "opacity", (16, 0), (22, 240), (100, 240), (108, 0))
        return Scene([stream, bottle], timeline=tl)
    tl = Timeline(60)
    spoon = Sprite("shaozi", f"{S}shaozi.png", (x, y + 60))
    keys = [(f * 15, (x + 50 * math.cos(f * math.pi / 2), y + 60 + 16 * math.sin(f * math.pi / 2)))
            for f in range(5)]
    tl.track(spoon, "position", *keys)
    tl.track(spoon, "rotation", (0, -10), (30, 10, "sineInOut"), (60, -10))
    return Scene([spoon], timeline=tl)


def register_salad(cat):
    fw, fh = FRUIT_BOX
    cat.png(f"{S}bg.png", (960, 620), draw_salad_panel)
    cat.png(f"{S}panzi.png", (320, 210), draw_board)
    for tag in FRUITS:
        cat.png(f"{S}guo{tag}.png", (92, 92), draw_fruit_choice, tag)
        for part in ("shuiguo", "shuiguo1", "shuiguo2"):
            cat.png(f"{S}qie{tag}_{part}.png", FRUIT_BOX, draw_fruit_part, tag, part)
        for vertical, x, y, w, h in fruit_lines(tag):
            if vertical:
                cat.png(f"{S}xuxian_v{int(h)}.png", (w, h), draw_dashes, True)
            else:
                cat.png(f"{S}xuxian_h{int(w)}.png", (w, h), draw_dashes, False)
        for which in (1, 2):
            cat.png(f"{S}pian{tag}_{which}.png", (180, 140), draw_slices, tag, which)
    cat.png(f"{S}dao.png", (220, 120), draw_knife)
    cat.png(f"{S}wan.png", (280, 170), draw_big_bowl)
    cat.png(f"{S}jiang.png", (220, 60), draw_dressing, False)
    cat.png(f"{S}jiaobanhao.png", (220, 60), draw_dressing, True)
    cat.png(f"{S}shala.png", (100, 170), draw_dressing_bottle)
    cat.png(f"{S}liu.png", (30, 100), draw_stream, (1.0, 0.95, 0.70), 0.9)
    cat.png(f"{S}shaozi.png", (150, 150), draw_big_spoon)
    cat.csb("nan2_shuiguo.csb", salad_scene)
    cat.csb("nan2_shala_animate.csb", salad_anim_scene, "shala")
    cat.csb("nan2_jiaoban_animate.csb", salad_anim_scene, "jiaoban")


# ---------------------------------------------------------------- boy's dress-up

BOY_TOOLS = ("shangyi", "xiayi", "xionghua", "xiezi")


def draw_photo_stage(ctx, w, h):
    Y.park_backdrop(ctx, w, h, seed=11, horizon=0.6)
    P.ellipse(ctx, w * 0.45, h * 0.84, 360, 56)
    P.fill(ctx, (1.0, 0.92, 0.80), lw=5)
    for d in (-1, 1):
        x = w * 0.45 + d * 330
        P.rrect(ctx, x - 12, h * 0.2, 24, h * 0.66, 8)
        P.fill(ctx, P.CORAL, lw=4)
        P.circle(ctx, x, h * 0.2, 22)
        P.fill(ctx, P.YELLOW, lw=3)
    P.bunting(ctx, w * 0.45 - 330, h * 0.22, w * 0.45 + 330, h * 0.22, 14, 50)


def draw_boy_tool(ctx, w, h, kind):
    P.icon_badge(ctx, w, h, P.WHITE, P.shade(P.SKY, 0.7))
    for layer, stem, items, box, fn in C.boy_families():
        if layer != kind:
            continue
        s = min((w - 16) / box[2], (h - 16) / box[3])
        ctx.save()
        ctx.translate(w / 2 - (box[0] + box[2] / 2) * s, h / 2 - (box[1] + box[3] / 2) * s)
        ctx.scale(s, s)
        fn(ctx, 1)
        ctx.restore()


def boy_dress_scene(cat):
    return Scene([C.figure_node("girl", (330, 150), 0.82), C.figure_node("nan", (640, 150), 0.82),
                  Sprite("zhaoxiang", "zq_nan3/zhaoxiang.png", (900, 300))])


def register_boy_dressup(cat):
    cat.png("zq_nan3/bg.png", (1024, 680), draw_photo_stage)
    cat.png("zq_nan3/zhaoxiang.png", (120, 120), draw_camera_button)
    for kind in BOY_TOOLS:
        cat.png(f"zq_nan3/zq_ui/tool_{kind}.png", (64, 64), draw_boy_tool, kind)
    cat.csb("nan3_bj.csb", lambda c: Scene([Sprite("bg", "zq_nan3/bg.png", (512, 340))]))
    cat.csb("nan3.csb", boy_dress_scene)
    boy_tools = tuple((kind + "_nan", f"zq_nan3/zq_ui/tool_{kind}.png") for kind in BOY_TOOLS)
    cat.csb("nan3_ui.csb", dress_tray, (("zq_nv2/shiyong/zq_lian1.png", girl_tools("")),
                                       ("zq_nan3/zq_ui/zq_lian.png", boy_tools)))


def register(cat):
    register_carousel(cat)
    register_ferris(cat)
    register_salad(cat)
    register_boy_dressup(cat)
