"""Navigation screens: the home screen, the role selection with its comics and the two maps."""

import math

from . import paint as P
from . import people as H
from . import scenery as Y
from .scene import Node, Scene, Sprite, Timeline

# ---------------------------------------------------------------- shared pictures

def draw_person(ctx, w, h, look_name, arms="down", scale=1.0):
    """A standing small character (not a dress-up figure), feet at the bottom."""
    look = H.LOOKS[look_name]
    s = scale
    cx = w / 2
    feet = h - 6
    P.shadow(ctx, cx, feet - 2, 46 * s, 9 * s)
    body_top = feet - 210 * s
    if not look.boy:
        H.frame(ctx, cx, body_top - 46 * s, 0.4 * s)
        H.hair_back(ctx, look.hair_style, look.hair)
        ctx.restore()
    for d in (-1, 1):
        P.rrect(ctx, cx + d * 16 * s - 9 * s, feet - 80 * s, 18 * s, 76 * s, 8 * s)
        P.fill(ctx, look.skin, lw=3)
        P.ellipse(ctx, cx + d * 20 * s, feet - 6 * s, 17 * s, 9 * s)
        P.fill(ctx, P.shade(look.outfit, 0.6) if not look.boy else P.BROWN, lw=3)
    for d in (-1, 1):
        up = arms == "up" and d == 1
        ctx.move_to(cx + d * 30 * s, body_top + 26 * s)
        if up:
            ctx.line_to(cx + d * 58 * s, body_top - 30 * s)
        else:
            ctx.line_to(cx + d * 46 * s, body_top + 100 * s)
        P.stroke(ctx, P.shade(look.skin, 0.62), 18 * s)
        ctx.move_to(cx + d * 30 * s, body_top + 26 * s)
        if up:
            ctx.line_to(cx + d * 58 * s, body_top - 30 * s)
        else:
            ctx.line_to(cx + d * 46 * s, body_top + 100 * s)
        P.stroke(ctx, look.skin, 13 * s)
    if look.boy:
        P.rrect(ctx, cx - 30 * s, feet - 130 * s, 60 * s, 56 * s, 10 * s)
        P.fill(ctx, P.NAVY, lw=3)
        P.rrect(ctx, cx - 34 * s, body_top + 10 * s, 68 * s, 92 * s, 18 * s)
        P.fill(ctx, look.outfit, lw=3.5)
    else:
        ctx.move_to(cx - 26 * s, body_top + 12 * s)
        ctx.line_to(cx + 26 * s, body_top + 12 * s)
        ctx.line_to(cx + 54 * s, feet - 70 * s)
        ctx.curve_to(cx + 20 * s, feet - 60 * s, cx - 20 * s, feet - 60 * s, cx - 54 * s, feet - 70 * s)
        ctx.close_path()
        P.fill(ctx, look.outfit, lw=3.5)
    H.head(ctx, look, cx, body_top - 46 * s, 0.4 * s, back=False)


def draw_bubble(ctx, w, h, symbol, tail="down", color=P.WHITE, side="left"):
    """A speech or thought bubble holding a pictogram, never words. Its tail leaves the
    bubble at the bottom on the given side, towards whoever speaks or thinks."""
    bh = h - 26

    def x(v):
        return v if side == "left" else w - v

    if tail == "think":
        P.ellipse(ctx, w / 2, bh / 2 + 2, w / 2 - 6, bh / 2 - 6)
        P.fill(ctx, color, lw=4, line=P.shade(P.PEACH, 0.7))
        for k, r in enumerate((9, 6)):
            P.circle(ctx, x(w * 0.3 - k * 14), bh + 6 + k * 10, r)
            P.fill(ctx, color, lw=3, line=P.shade(P.PEACH, 0.7))
    else:
        P.rrect(ctx, 5, 5, w - 10, bh - 6, bh * 0.35)
        P.fill(ctx, color, lw=4, line=P.shade(P.PEACH, 0.7))
        P.polygon(ctx, [(x(w * 0.3), bh - 4), (x(w * 0.42), bh - 4), (x(w * 0.28), h - 4)])
        P.fill(ctx, color, lw=4, line=P.shade(P.PEACH, 0.7))
        P.rrect(ctx, min(x(w * 0.3 + 2), x(w * 0.42 - 2)), bh - 12, w * 0.12 - 4, 10, 2)
        ctx.set_source_rgb(*color)
        ctx.fill()
    pictogram(ctx, symbol, w / 2, bh / 2 + 2, min(w, bh) * 0.36)


def pictogram(ctx, symbol, cx, cy, s):
    """The little pictures speech bubbles and buttons talk with."""
    if symbol == "heart":
        P.heart(ctx, cx, cy, s * 0.8)
        P.fill(ctx, P.ROSE, lw=3)
    elif symbol == "hearts":
        P.heart(ctx, cx - s * 0.5, cy, s * 0.55)
        P.fill(ctx, P.ROSE, lw=3)
        P.heart(ctx, cx + s * 0.5, cy - s * 0.2, s * 0.45)
        P.fill(ctx, P.PINK, lw=3)
    elif symbol == "question":
        H.head(ctx, H.LOOKS["nan"], cx - s * 0.7, cy, s / 190)
        H.head(ctx, H.LOOKS["girl"], cx + s * 0.7, cy, s / 190)
        P.circle(ctx, cx, cy - s * 0.2, s * 0.3)
        P.fill(ctx, P.YELLOW, lw=3)
        P.star(ctx, cx, cy - s * 0.2, s * 0.2)
        P.fill(ctx, P.WHITE, outline=False)
    elif symbol == "cup":
        P.rrect(ctx, cx - s * 0.5, cy - s * 0.4, s, s * 0.9, s * 0.2)
        P.fill(ctx, P.WHITE, lw=3)
        ctx.arc(cx + s * 0.5, cy, s * 0.22, -math.pi / 2, math.pi / 2)
        P.stroke(ctx, P.shade(P.WHITE, 0.6), 5)
        P.ellipse(ctx, cx, cy - s * 0.4, s * 0.45, s * 0.12)
        P.fill(ctx, P.COFFEE, lw=2)
        for k in range(2):
            ctx.move_to(cx - s * 0.15 + k * s * 0.3, cy - s * 0.6)
            ctx.curve_to(cx - s * 0.3 + k * s * 0.3, cy - s * 0.8, cx + k * s * 0.3, cy - s * 0.9,
                         cx - s * 0.15 + k * s * 0.3, cy - s * 1.05)
            P.stroke(ctx, P.GREY, 3)
    elif symbol == "gear":
        P.gear(ctx, cx, cy, s * 0.7, 9, hole=0.3)
        ctx.set_fill_rule(1)
        P.fill(ctx, P.SKY, lw=3)
        ctx.set_fill_rule(0)
    elif symbol == "wheel":
        Y.ferris_wheel(ctx, cx, cy - s * 0.15, s * 0.6, 1, 6, stand=False)
    elif symbol == "carousel":
        Y.carousel(ctx, cx, cy + s * 0.75, s * 1.5, horses=2)
    elif symbol == "bowtie":
        P.rrect(ctx, cx - s * 0.6, cy - s * 0.2, s * 1.2, s * 1.0, s * 0.2)
        P.fill(ctx, P.SKY, lw=3)
        for d in (-1, 1):
            P.polygon(ctx, [(cx, cy - s * 0.2), (cx + d * s * 0.3, cy - s * 0.45),
                            (cx + d * s * 0.18, cy + s * 0.05)])
            P.fill(ctx, P.WHITE, lw=2.5)
            P.polygon(ctx, [(cx, cy - s * 0.05), (cx + d * s * 0.42, cy - s * 0.3),
                            (cx + d * s * 0.42, cy + s * 0.2)])
            P.fill(ctx, P.RED, lw=2.5)
        P.circle(ctx, cx, cy - s * 0.05, s * 0.1)
        P.fill(ctx, P.RED, lw=2)
    elif symbol == "lipstick":
        P.rrect(ctx, cx - s * 0.22, cy - s * 0.1, s * 0.44, s * 0.7, 5)
        P.fill(ctx, P.YELLOW, lw=3)
        P.polygon(ctx, [(cx - s * 0.16, cy - s * 0.1), (cx - s * 0.16, cy - s * 0.5),
                        (cx + s * 0.16, cy - s * 0.7), (cx + s * 0.16, cy - s * 0.1)])
        P.fill(ctx, P.RED, lw=3)
    elif symbol == "dress":
        P.polygon(ctx, [(cx - s * 0.25, cy - s * 0.7), (cx + s * 0.25, cy - s * 0.7),
                        (cx + s * 0.2, cy - s * 0.2), (cx + s * 0.6, cy + s * 0.7),
                        (cx - s * 0.6, cy + s * 0.7), (cx - s * 0.2, cy - s * 0.2)])
        P.fill(ctx, P.PINK, lw=3)
    elif symbol == "star":
        P.star(ctx, cx, cy, s * 0.8)
        P.fill(ctx, P.YELLOW, lw=3)
    elif symbol == "cup_trophy":
        trophy(ctx, cx, cy, s * 0.9, P.YELLOW)
    elif symbol == "salad":
        ctx.arc(cx, cy - s * 0.1, s * 0.7, 0, math.pi)
        ctx.close_path()
        P.fill(ctx, P.WHITE, lw=3)
        for k, col in enumerate((P.RED, P.GREEN, P.ORANGE, P.YELLOW)):
            P.circle(ctx, cx - s * 0.45 + k * s * 0.3, cy - s * 0.2, s * 0.2)
            P.fill(ctx, col, lw=2)


def trophy(ctx, cx, cy, s, color):
    """A trophy cup about 2s tall centred on (cx, cy)."""
    c = color
    for d in (-1, 1):
        ctx.new_sub_path()
        # The outer half circle of each handle.
        turn = (1 - d) / 2 * math.pi
        ctx.arc(cx + d * s * 0.55, cy - s * 0.45, s * 0.28, -math.pi / 2 + turn, math.pi / 2 + turn)
        P.stroke(ctx, P.shade(c, 0.7), s * 0.12)
    ctx.move_to(cx - s * 0.62, cy - s * 0.85)
    ctx.line_to(cx + s * 0.62, cy - s * 0.85)
    ctx.curve_to(cx + s * 0.6, cy - s * 0.05, cx + s * 0.3, cy + s * 0.15, cx, cy + s * 0.2)
    ctx.curve_to(cx - s * 0.3, cy + s * 0.15, cx - s * 0.6, cy - s * 0.05, cx - s * 0.62, cy - s * 0.85)
    ctx.close_path()
    P.fill(ctx, c, lw=4)
    P.rrect(ctx, cx - s * 0.1, cy + s * 0.15, s * 0.2, s * 0.4, 3)
    P.fill(ctx, P.shade(c, 0.85), lw=3)
    P.rrect(ctx, cx - s * 0.45, cy + s * 0.52, s * 0.9, s * 0.3, 6)
    P.fill(ctx, P.BROWN, lw=3)
    P.star(ctx, cx, cy - s * 0.42, s * 0.22)
    P.fill(ctx, P.shade(c, 1.4), outline=False)
    P.highlight(ctx, cx - s * 0.32, cy - s * 0.55, s * 0.08, s * 0.2, 0.5)


# ---------------------------------------------------------------- home

def draw_home_bg(ctx, w, h):
    Y.park_backdrop(ctx, w, h, seed=1, horizon=0.6, carousel_at=0.84)
    for i, (x, y) in enumerate(((330, 150), (700, 110), (880, 200))):
        Y.balloon(ctx, x, y, 26, P.variant(i + 4), 70)


def draw_title(ctx, w, h):
    P.panel(ctx, 10, 10, w - 20, h - 20, P.CREAM, r=h * 0.4, border=P.shade(P.CORAL, 0.8), lw=7)
    P.label(ctx, "Quillora", w * 0.54, h / 2 + 6, h * 0.38, P.CORAL, P.shade(P.CORAL, 0.55))
    P.heart(ctx, w * 0.13, h / 2, h * 0.17)
    P.fill(ctx, P.ROSE, lw=4)
    P.star(ctx, w - w * 0.1, h / 2 - h * 0.18, h * 0.12)
    P.fill(ctx, P.YELLOW, lw=3)
    P.sparkle(ctx, w - w * 0.14, h / 2 + h * 0.19, h * 0.065, P.YELLOW)


def draw_start(ctx, w, h):
    P.round_button(ctx, w, h, P.GREEN)
    cx, cy = w / 2 + 8, h / 2
    P.polygon(ctx, [(cx - 30, cy - 42), (cx + 44, cy), (cx - 30, cy + 42)])
    P.fill(ctx, P.WHITE, lw=5, line=P.shade(P.GREEN, 0.6))


# The children stand outside the title's width (also while it swells in the greeting) and
# above the promotion strip and the buttons that the home screen adds along the bottom.
HOME_NAN = (180, 150)
HOME_NV = (844, 150)


def home_scene(cat):
    nan = Sprite("nan", "kaichang/nan.png", HOME_NAN, (0.5, 0))
    nv = Sprite("nv", "kaichang/nv.png", HOME_NV, (0.5, 0))
    title = Sprite("title", "kaichang/title.png", (512, 520))
    start = Sprite("start", "kaichang/start.png", (512, 250))
    heart = Sprite("xin", "kaichang/xin.png", (512, 390))
    tl = Timeline(60)
    # The file's own state is the finished layout: the entrance is a greeting that starts
    # and ends there, so nothing jumps when the timeline begins.
    for who, start_frame in ((nan, 0), (nv, 6)):
        x, y = who.pos
        tl.track(who, "position", (start_frame, (x, y)), (start_frame + 12, (x, y + 60), "sineOut"),
                 (start_frame + 24, (x, y)), (start_frame + 34, (x, y + 30), "sineOut"),
                 (start_frame + 44, (x, y)))
    tl.track(title, "scale", (0, (1, 1)), (15, (1.15, 1.15), "backOut"), (35, (1, 1)))
    tl.track(heart, "scale", (0, (1, 1)), (20, (1.5, 1.5), "backOut"), (40, (1, 1)))
    tl.track(start, "rotation", (30, 0), (40, -12), (50, 12), (60, 0))
    return Scene([nan, nv, heart, title, start], timeline=tl)


# ---------------------------------------------------------------- role selection

def draw_select_bg(ctx, w, h):
    Y.park_backdrop(ctx, w, h, seed=2, horizon=0.66, wheel=True)
    # The park gate framing the stage.
    for d in (-1, 1):
        x = w / 2 + d * 420
        P.rrect(ctx, x - 28, 120, 56, h - 160, 10)
        P.fill(ctx, P.CORAL, lw=4)
        P.circle(ctx, x, 112, 34)
        P.fill(ctx, P.YELLOW, lw=4)
    ctx.move_to(w / 2 - 420, 150)
    ctx.curve_to(w / 2 - 200, 40, w / 2 + 200, 40, w / 2 + 420, 150)
    P.stroke(ctx, P.shade(P.CORAL, 0.6), 40)
    ctx.move_to(w / 2 - 420, 150)
    ctx.curve_to(w / 2 - 200, 40, w / 2 + 200, 40, w / 2 + 420, 150)
    P.stroke(ctx, P.CORAL, 32)
    for k in range(9):
        t = k / 8
        x = (1 - t) ** 3 * (w / 2 - 420) + 3 * (1 - t) ** 2 * t * (w / 2 - 200) + \
            3 * (1 - t) * t ** 2 * (w / 2 + 200) + t ** 3 * (w / 2 + 420)
        y = (1 - t) ** 3 * 150 + 3 * (1 - t) ** 2 * t * 40 + 3 * (1 - t) * t ** 2 * 40 + t ** 3 * 150
        P.circle(ctx, x, y, 7)
        P.fill(ctx, P.LEMON, lw=2)


def draw_couple(ctx, w, h):
    P.shadow(ctx, w / 2, h - 10, w * 0.4, 16)
    draw_person_at(ctx, w * 0.3, h, "nan", 1.25)
    draw_person_at(ctx, w * 0.7, h, "girl", 1.25)
    P.heart(ctx, w / 2, h * 0.18, 26)
    P.fill(ctx, P.ROSE, lw=4)


def draw_person_at(ctx, cx, bottom, look_name, scale, arms="down"):
    ctx.save()
    w = 200 * scale
    h = 320 * scale
    ctx.translate(cx - w / 2, bottom - h)
    draw_person(ctx, w, h, look_name, arms, scale)
    ctx.restore()


def draw_flag(ctx, w, h, who):
    ctx.rectangle(w * 0.14, 8, 10, h - 16)
    P.fill(ctx, P.BROWN, lw=3)
    P.circle(ctx, w * 0.14 + 5, 10, 9)
    P.fill(ctx, P.YELLOW, lw=3)
    color = P.SKY if who == "nan" else P.PINK
    ctx.move_to(w * 0.14 + 10, 24)
    ctx.curve_to(w * 0.5, 10, w * 0.7, 40, w - 8, 28)
    ctx.line_to(w - 14, h * 0.62)
    ctx.curve_to(w * 0.7, h * 0.7, w * 0.5, h * 0.56, w * 0.14 + 10, h * 0.66)
    ctx.close_path()
    P.fill(ctx, color, lw=4)
    H.head(ctx, H.LOOKS[who], w * 0.58, h * 0.36, 0.36)


COMICS = {
    "nan": (("nan", "heart"), ("nan", "gear"), ("both", "wheel")),
    "nv": (("girl", "cup"), ("girl", "lipstick"), ("both", "dress")),
}
COMIC_BUBBLES = {"nan": ("heart", "carousel", "wheel"), "nv": ("cup", "lipstick", "hearts")}


def draw_comic_panel(ctx, w, h, who, k):
    """One panel of a role's comic: what the character looks forward to."""
    actor, thing = COMICS[who][k]
    tints = ((1.0, 0.92, 0.80), (0.90, 0.95, 1.0), (1.0, 0.90, 0.95))
    P.panel(ctx, 0, 0, w, h, tints[k], r=18, border=P.shade(P.PEACH, 0.6), lw=6)
    ctx.save()
    P.rrect(ctx, 12, 12, w - 28, h - 30, 12)
    ctx.clip()
    ctx.rectangle(0, h * 0.72, w, h)
    ctx.set_source_rgb(*((0.70, 0.86, 0.60) if k != 1 or who == "nan" else (0.95, 0.80, 0.75)))
    ctx.fill()
    if actor == "both":
        draw_person_at(ctx, w * 0.3, h * 0.97, "nan", 0.78)
        draw_person_at(ctx, w * 0.7, h * 0.97, "girl", 0.78)
    else:
        draw_person_at(ctx, w * 0.4, h * 0.97, actor, 0.86, "up")
    # What the character dreams of, in a thought cloud above the head.
    P.ellipse(ctx, w * 0.72, h * 0.2, w * 0.22, h * 0.13)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.PEACH, 0.7))
    for k, r in enumerate((9, 6)):
        P.circle(ctx, w * 0.56 - k * 12, h * 0.34 + k * 12, r)
        P.fill(ctx, P.WHITE, lw=2.5, line=P.shade(P.PEACH, 0.7))
    pictogram(ctx, thing, w * 0.72, h * 0.2, 34)
    ctx.restore()


def register_home(cat):
    cat.png("kaichang/bg.png", (1024, 680), draw_home_bg)
    cat.png("kaichang/title.png", (500, 170), draw_title)
    cat.png("kaichang/start.png", (180, 180), draw_start)
    # Taller than the child, so the top of the hair is not cut off.
    cat.png("kaichang/nan.png", (200, 350), draw_person, "nan", "up")
    cat.png("kaichang/nv.png", (200, 350), draw_person, "girl", "up")
    cat.png("kaichang/xin.png", (70, 64), draw_heart_picture)
    cat.csb("kaichang_bj.csb", lambda c: Scene([Sprite("bg", "kaichang/bg.png", (512, 340))]))
    cat.csb("kaichang.csb", home_scene)


def draw_heart_picture(ctx, w, h):
    P.heart(ctx, w / 2, h / 2 + 2, w * 0.42)
    P.fill(ctx, P.ROSE, lw=4)
    P.highlight(ctx, w * 0.34, h * 0.34, 7, 5)


def select_scene(cat):
    # Everything the child reads or taps stays below the banner strip at the top.
    root = [Sprite("ren", "xuanze/ren.png", (512, 30), (0.5, 0)),
            Sprite("duihua", "xuanze/duihua.png", (512, 525)),
            Sprite("flag_nan", "xuanze/flag_nan.png", (200, 330)),
            Sprite("flag_nv", "xuanze/flag_nv.png", (824, 330))]
    for who in ("nan", "nv"):
        comic = Node(f"manhua_{who}", (0, 0), (0, 0), size=(1024, 680))
        for k in range(3):
            x = 190 + k * 322
            comic.add(Sprite(f"manhua{k + 1}", f"xuanze/manhua_{who}{k + 1}.png", (x, 280)))
        for k in range(3):
            x = 190 + k * 322
            comic.add(Sprite(f"duihua{k + 1}", f"xuanze/duihua_{who}{k + 1}.png", (x + 60, 540)))
        root.append(comic)
    return Scene(root)


def register_select(cat):
    cat.png("xuanze/bg.png", (1024, 680), draw_select_bg)
    cat.png("xuanze/ren.png", (440, 420), draw_couple)
    cat.png("xuanze/duihua.png", (280, 170), draw_bubble, "question", "down")
    for who in ("nan", "nv"):
        cat.png(f"xuanze/flag_{who}.png", (170, 230), draw_flag, "nan" if who == "nan" else "girl")
        for k in range(3):
            cat.png(f"xuanze/manhua_{who}{k + 1}.png", (300, 380), draw_comic_panel, who, k)
            cat.png(f"xuanze/duihua_{who}{k + 1}.png", (150, 120), draw_bubble,
                    COMIC_BUBBLES[who][k], "down")
    cat.csb("xuanze_bj.csb", lambda c: Scene([Sprite("bg", "xuanze/bg.png", (512, 340))]))
    cat.csb("xuanze.csb", select_scene)


# ---------------------------------------------------------------- maps

def draw_map_ground(ctx, w, h, seed, lake=True):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(0.66, 0.86, 0.50)
    ctx.fill()
    r = P.rng("map", seed)
    for _ in range(int(w / 8)):
        x, y = r.uniform(0, w), r.uniform(0, h)
        P.circle(ctx, x, y, r.uniform(2, 4))
        ctx.set_source_rgba(0.55, 0.78, 0.42, 0.8)
        ctx.fill()
    if lake:
        P.ellipse(ctx, w * 0.5, h * 0.78, 150, 60)
        P.fill(ctx, P.SKY, lw=5)
        P.ellipse(ctx, w * 0.46, h * 0.76, 40, 8)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()


def draw_path(ctx, points, width=46):
    ctx.move_to(*points[0])
    for i in range(1, len(points) - 1, 2):
        ctx.curve_to(points[i][0], points[i][1], points[i][0], points[i][1], *points[i + 1])
    P.stroke(ctx, P.shade(P.PEACH, 0.8), width + 8)
    ctx.move_to(*points[0])
    for i in range(1, len(points) - 1, 2):
        ctx.curve_to(points[i][0], points[i][1], points[i][0], points[i][1], *points[i + 1])
    P.stroke(ctx, (1.0, 0.88, 0.70), width)
    ctx.move_to(*points[0])
    for i in range(1, len(points) - 1, 2):
        ctx.curve_to(points[i][0], points[i][1], points[i][0], points[i][1], *points[i + 1])
    P.stroke(ctx, P.WHITE, 4, 0.7, dash=[14, 16])


# Stage buttons of the boy's map, in design coordinates (y up): below the banner strip, to
# the right of the gear and the promotion button, and clear of the map's promotion strip.
NAN_STEPS = {1: (330, 190), 2: (560, 450), 3: (800, 230), 4: (900, 460)}
# Stage buttons along the girl's 2048-wide panorama.
NV_STEPS = {1: (300, 240), 2: (780, 240), 3: (1270, 240), 4: (1760, 240)}


def draw_nan_map(ctx, w, h):
    draw_map_ground(ctx, w, h, 1, lake=False)
    # From the left edge through every stage sign in turn, each leg bent by a control point.
    pts = [(0, h - 80)] + [(x, h - y) for x, y in ((160, 110), NAN_STEPS[1], (430, 360),
                                                  NAN_STEPS[2], (700, 300), NAN_STEPS[3],
                                                  (900, 330), NAN_STEPS[4])]
    draw_path(ctx, pts)
    P.ellipse(ctx, 150, 120, 130, 55)
    P.fill(ctx, P.SKY, lw=5)
    r = P.rng("nan map trees")
    for _ in range(14):
        x, y = r.uniform(20, w - 20), r.uniform(60, h - 30)
        if any(math.hypot(x - sx, (h - y) - sy) < 130 for sx, sy in NAN_STEPS.values()):
            continue
        Y.tree(ctx, x, y, r.uniform(34, 46), (0.38, 0.70, 0.34))
    Y.tent(ctx, 640, 620, 90, P.LAVENDER)
    Y.tent(ctx, 130, 640, 70, P.CORAL)


def draw_nv_map(ctx, w, h):
    """The girl's panorama: a sunny boulevard of shops, 2048 units wide."""
    P.sky(ctx, w, h, (0.60, 0.82, 0.97), (1.0, 0.92, 0.82))
    r = P.rng("nv map")
    for _ in range(7):
        P.cloud(ctx, r.uniform(0, w), r.uniform(40, 150), r.uniform(140, 220), 50)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    ctx.rectangle(0, h - 150, w, 150)
    ctx.set_source_rgb(1.0, 0.86, 0.68)
    ctx.fill()
    for i in range(0, int(w / 60) + 1):
        ctx.rectangle(i * 60, h - 150, 30, 12)
    ctx.set_source_rgba(*P.shade(P.PEACH, 0.85), 1)
    ctx.fill()
    colors = (P.PINK, P.MINT, P.LEMON, P.LAVENDER, P.PEACH, P.SKY)
    shop_x = [x for x, _ in NV_STEPS.values()]
    for i in range(10):
        x = i * 210 + 20
        if any(abs(x + 95 - sx) < 200 for sx in shop_x):
            continue
        bh = 260 + (i % 3) * 50
        P.rrect(ctx, x, h - 150 - bh, 190, bh, 14)
        P.fill(ctx, colors[i % len(colors)], lw=4)
        for row in range(2):
            for col in range(2):
                P.rrect(ctx, x + 30 + col * 80, h - 150 - bh + 40 + row * 80, 50, 56, 10)
                P.fill(ctx, P.shade(P.SKY, 1.3), lw=3)
        for k in range(6):
            ctx.move_to(x + k * 32, h - 150 - bh + 4)
            ctx.arc(x + k * 32 + 16, h - 150 - bh + 4, 16, math.pi, 0)
        ctx.set_source_rgba(*P.shade(colors[i % len(colors)], 0.8), 1)
        ctx.fill()
    # The four shops the stages happen in, each behind its sign.
    awnings = {1: P.CORAL, 2: P.PINK, 3: P.LAVENDER, 4: P.YELLOW}
    symbols = {1: "cup", 2: "lipstick", 3: "dress", 4: "cup_trophy"}
    for tag, (sx, _) in NV_STEPS.items():
        top = h - 150 - 380
        P.rrect(ctx, sx - 180, top, 360, 380, 18)
        P.fill(ctx, P.CREAM, lw=5, line=P.shade(awnings[tag], 0.7))
        for k in range(9):
            P.rrect(ctx, sx - 190 + k * 42, top + 120, 42, 50, 6)
            ctx.set_source_rgb(*(awnings[tag] if k % 2 == 0 else P.WHITE))
            ctx.fill()
        for k in range(9):
            ctx.arc(sx - 169 + k * 42, top + 170, 21, 0, math.pi)
        P.fill(ctx, P.shade(awnings[tag], 0.95), lw=2)
        P.rrect(ctx, sx - 150, top + 20, 300, 80, 30)
        P.fill(ctx, P.WHITE, lw=4, line=P.shade(awnings[tag], 0.7))
        for d in (-1, 1):
            pictogram(ctx, symbols[tag], sx + d * 90, top + 60, 30)
        P.star(ctx, sx, top + 60, 22)
        P.fill(ctx, P.YELLOW, lw=3)
        for d in (-1, 1):
            P.rrect(ctx, sx + d * 110 - 50, top + 210, 100, 110, 12)
            P.fill(ctx, P.shade(P.SKY, 1.3), lw=4)
    for i in range(14):
        x = 110 + i * 150
        if any(abs(x - sx) < 110 for sx in shop_x):
            continue
        Y.tree(ctx, x, h - 120, 44, (0.40, 0.72, 0.36))
    for i in range(7):
        P.bunting(ctx, i * 300, 40, i * 300 + 300, 40, 9, 36)


def draw_stage_button(ctx, w, h, symbol, color):
    """A round stage sign on a post; the picture says which stage it opens."""
    P.shadow(ctx, w / 2, h - 10, w * 0.3, 9)
    P.rrect(ctx, w / 2 - 8, h * 0.7, 16, h * 0.28, 5)
    P.fill(ctx, P.BROWN, lw=3)
    r = w * 0.42
    P.circle(ctx, w / 2, h * 0.42, r)
    P.fill(ctx, color, lw=6)
    P.circle(ctx, w / 2, h * 0.42, r * 0.82)
    P.fill(ctx, P.CREAM, lw=3)
    pictogram(ctx, symbol, w / 2, h * 0.44, r * 0.62)


def draw_level(ctx, w, h, n):
    """The number badge under a stage sign: 1 to 3 stars, a cup for the trophy room."""
    P.rrect(ctx, 4, 4, w - 8, h - 8, h / 2 - 4)
    P.fill(ctx, P.ORANGE, lw=4)
    if n == 4:
        trophy(ctx, w / 2, h / 2 - 2, h * 0.32, P.YELLOW)
        return
    for k in range(n):
        x = w / 2 + (k - (n - 1) / 2) * 24
        P.star(ctx, x, h / 2, 11)
        P.fill(ctx, P.YELLOW, lw=2)


def draw_back_to(ctx, w, h, who):
    """The button that leads to the other character's story."""
    P.round_button(ctx, w, h, P.PINK if who == "girl" else P.SKY)
    ctx.save()
    P.circle(ctx, w / 2, h / 2, w / 2 - 6)
    ctx.clip()
    H.head(ctx, H.LOOKS[who], w / 2 + 6, h / 2 + 4, 0.22)
    ctx.restore()
    P.arrow(ctx, w * 0.2, h * 0.72, 30, -1)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.ORANGE, 0.6))


def draw_star_sprite(ctx, w, h):
    P.star(ctx, w / 2, h / 2 + 2, w / 2 - 3)
    P.fill(ctx, P.LEMON, lw=3, line=P.shade(P.YELLOW, 0.7))
    P.sparkle(ctx, w / 2 - 6, h / 2 - 4, 6, P.WHITE)


def draw_flag_decor(ctx, w, h, color):
    ctx.rectangle(2, 0, 6, h)
    P.fill(ctx, P.BROWN, lw=2)
    P.polygon(ctx, [(8, 4), (w - 2, 18), (8, 34)])
    P.fill(ctx, color, lw=3)


def nan_map_scene(cat):
    # The clouds start clear of the stage signs and drift under them, never over them.
    clouds = Node("yuncai", (0, 0), (0, 0))
    for k, (x, y) in enumerate(((150, 600), (700, 630), (1000, 640), (600, 290), (380, 640))):
        clouds.add(Sprite("yun", f"ditu/yun{k % 2 + 1}.png", (x, y), opacity=220))
    nodes = []
    flags = []
    tl = Timeline(240)
    for k, (x, y) in ((1, (160, 420)), (2, (690, 520)), (3, (960, 300))):
        f = Sprite("qi", f"ditu/qi{k}.png", (x, y), (0, 0))
        flags.append(f)
        tl.track(f, "rotation", (0, 0), (60, -10, "sineInOut"), (120, 0, "sineInOut"),
                 (180, 10, "sineInOut"), (240, 0))
    # The balloons float between the signs, away from the gear's corner.
    balloons = Sprite("qiqiu", "ditu/qiqiu.png", (480, 130))
    tl.track(balloons, "position", (0, (480, 130)), (120, (480, 160), "sineInOut"), (240, (480, 130)))
    for tag, (x, y) in NAN_STEPS.items():
        nodes.append(Sprite("step", f"ditu/nan_step{tag}.png", (x, y + 30), tag=tag))
    for tag, (x, y) in NAN_STEPS.items():
        nodes.append(Sprite("level", f"ditu/level{tag}.png", (x, y - 70), tag=tag))
    fanhui = Sprite("fanhui", "ditu/fanhui_nan.png", (940, 90))
    return Scene(flags + [balloons, clouds] + nodes + [fanhui], timeline=tl)


def nv_map_bg_scene(cat):
    kids = [Sprite("bg", "ditu/nv_bg.png", (1024, 340))]
    r = P.rng("par_xing")
    for k in range(12):
        kids.append(Sprite("par_xing", "ditu/xing.png", (80 + k * 168 + r.uniform(-30, 30),
                                                         r.uniform(470, 620))))
    for tag, (x, y) in NV_STEPS.items():
        kids.append(Sprite("step", f"ditu/nv_step{tag}.png", (x, y), tag=tag))
    return Scene(kids, size=(2048, 680))


def register_maps(cat):
    cat.png("ditu/nan_bg.png", (1024, 680), draw_nan_map)
    cat.png("ditu/nv_bg.png", (2048, 680), draw_nv_map)
    for tag, (symbol, color) in {1: ("carousel", P.CORAL), 2: ("wheel", P.SKY),
                                 3: ("bowtie", P.LAVENDER), 4: ("cup_trophy", P.YELLOW)}.items():
        cat.png(f"ditu/nan_step{tag}.png", (170, 190), draw_stage_button, symbol, color)
    for tag, (symbol, color) in {1: ("cup", P.CORAL), 2: ("lipstick", P.PINK),
                                 3: ("dress", P.LAVENDER), 4: ("cup_trophy", P.YELLOW)}.items():
        cat.png(f"ditu/nv_step{tag}.png", (190, 210), draw_stage_button, symbol, color)
    for n in range(1, 5):
        cat.png(f"ditu/level{n}.png", (96, 64), draw_level, n)
    cat.png("ditu/yun1.png", (220, 110), Y.draw_cloud)
    cat.png("ditu/yun2.png", (160, 84), Y.draw_cloud)
    for k, color in ((1, P.CORAL), (2, P.YELLOW), (3, P.MINT)):
        cat.png(f"ditu/qi{k}.png", (60, 90), draw_flag_decor, color)
    cat.png("ditu/qiqiu.png", (120, 200), draw_balloon_bunch)
    cat.png("ditu/xing.png", (48, 48), draw_star_sprite)
    cat.png("ditu/fanhui_nan.png", (100, 100), draw_back_to, "girl")
    cat.png("ditu/fanhui_nv.png", (100, 100), draw_back_to, "nan")
    cat.csb("ditu_nan_bj.csb", lambda c: Scene([Sprite("bg", "ditu/nan_bg.png", (512, 340))]))
    cat.csb("ditu_nan.csb", nan_map_scene)
    cat.csb("ditu_nv_bj.csb", nv_map_bg_scene)
    cat.csb("ditu_nv.csb", lambda c: Scene([Sprite("fanhui", "ditu/fanhui_nv.png", (940, 90))]))


def draw_balloon_bunch(ctx, w, h):
    for k, (dx, dy) in enumerate(((-28, 40), (26, 36), (0, 0))):
        Y.balloon(ctx, w / 2 + dx, dy + 44, 26, P.variant(k + 1), h - dy - 80)


def register(cat):
    register_home(cat)
    register_select(cat)
    register_maps(cat)
