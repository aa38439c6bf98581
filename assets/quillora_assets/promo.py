"""Promotion widgets, the privacy-policy button and the rate-us button.

Every widget exists in Chinese and English art (the promotion kit knows only those two),
told apart by their words; the privacy button has one picture per game language, with its
word for privacy.
"""

import math

from . import paint as P
from .language import LANGUAGES
from .scene import Node, Scene, Sprite, Text, Timeline

KV = "kvad/kvad_hengping/"
SLOT = (104, 124)


# The words of the two language versions: Chinese, English.
WORDS = {
    "more_games": ("更多游戏", "More Games"),
    "more": ("更多", "More"),
    "leave": ("要离开吗？", "Leave the game?"),
    "rate": ("评价", "Rate us"),
}

# tag: the language's word for privacy, short enough for the button.
PRIVACY = {
    1: "隐私", 2: "Privacy", 3: "الخصوصية", 4: "Privacidade", 5: "Privacidad", 6: "Riêng tư",
    7: "Privasi", 8: "Приватность", 9: "Vie privée", 10: "개인정보", 11: "プライバシー",
    12: "ความเป็นส่วนตัว", 13: "Datenschutz",
}


def words(ctx, key, zh, cx, cy, size, color, fit, outline=None):
    """One of the two versions' words, in Chinese or in English."""
    P.label(ctx, WORDS[key][0 if zh else 1], cx, cy, size, color, outline,
            lang="zh" if zh else "en", fit=fit)


def word_tag(ctx, key, zh, cx, cy, w, h):
    """A small coloured tag with the version's word on it."""
    P.rrect(ctx, cx - w / 2, cy - h / 2, w, h, h / 2)
    P.fill(ctx, P.RED if zh else P.BLUE, lw=2)
    words(ctx, key, zh, cx, cy, h * 0.7, P.WHITE, (w - 10, h - 8))


def app_tiles(ctx, cx, cy, s):
    """Four little app tiles: the picture for "more games"."""
    for k, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        P.rrect(ctx, cx + dx * s * 0.55 - s * 0.45, cy + dy * s * 0.55 - s * 0.45, s * 0.9, s * 0.9, s * 0.25)
        P.fill(ctx, P.variant(k + 1), lw=3)
    P.star(ctx, cx, cy, s * 0.4)
    P.fill(ctx, P.YELLOW, lw=2)


def draw_app_bg(ctx, w, h):
    P.sky(ctx, w, h, (0.98, 0.88, 0.78), (1.0, 0.96, 0.90))
    r = P.rng("kvad bg")
    for _ in range(24):
        P.star(ctx, r.uniform(0, w), r.uniform(0, h), r.uniform(6, 14))
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()


def draw_title(ctx, w, h, zh):
    color = P.CORAL if zh else P.SKY
    P.panel(ctx, 0, 0, w, h, color, r=h / 2 - 6, lw=5)
    app_tiles(ctx, 64, h / 2 - 2, h * 0.26)
    words(ctx, "more_games", zh, w / 2 + 36, h / 2 - 2, h * 0.44, P.WHITE, (w - 190, h - 36),
          P.shade(color, 0.55))
    P.sparkle(ctx, w - 34, h / 2 - 2, 12, P.WHITE)


def draw_icon_placeholder(ctx, w, h):
    P.rrect(ctx, 3, 3, w - 6, h - 6, 18)
    P.fill(ctx, P.CREAM, lw=3, line=P.shade(P.PEACH, 0.6))
    P.star(ctx, w / 2, h / 2, w * 0.22)
    P.fill(ctx, P.shade(P.PEACH, 0.9), outline=False)


def draw_back(ctx, w, h):
    P.round_button(ctx, w, h, P.ORANGE)
    P.arrow(ctx, w / 2 - 2, h / 2, 50, -1)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.ORANGE, 0.6))


def draw_more_button(ctx, w, h, zh):
    P.round_button(ctx, w, h, P.PINK if zh else P.LAVENDER)
    app_tiles(ctx, w / 2, h / 2 - 6, w * 0.17)
    word_tag(ctx, "more", zh, w / 2, h - 20, w * 0.62, 24)


def draw_twirl(ctx, w, h, k):
    """One frame of the little star that circles the more-games button."""
    a = k * math.pi / 2 - math.pi / 2
    P.star(ctx, w / 2 + math.cos(a) * w * 0.36, h / 2 + math.sin(a) * h * 0.36, w * 0.11)
    P.fill(ctx, P.YELLOW, lw=2)


def draw_map_frame(ctx, w, h):
    P.rrect(ctx, 3, 3, w - 6, h - 6, 24)
    P.fill(ctx, P.WHITE, lw=5, line=P.shade(P.YELLOW, 0.7), alpha=0.9)


def draw_exit_frame(ctx, w, h, zh):
    border = P.shade(P.CORAL if zh else P.SKY, 0.7)
    P.panel(ctx, 0, 0, w, h, P.CREAM, r=40, border=border, lw=7)
    words(ctx, "leave", zh, w / 2 - 20, 46, 34, border, (w - 160, 48))


def draw_exit_button(ctx, w, h, zh):
    """Leave the game: an open door with an arrow going out."""
    P.round_button(ctx, w, h, P.CORAL if zh else P.RED)
    P.rrect(ctx, w * 0.28, h * 0.24, w * 0.3, h * 0.52, 6)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.RED, 0.6))
    P.arrow(ctx, w * 0.62, h / 2, w * 0.36, 1)
    P.fill(ctx, P.YELLOW, lw=3)


def draw_more_big(ctx, w, h, zh):
    P.round_button(ctx, w, h, P.GREEN if zh else P.TEAL)
    app_tiles(ctx, w / 2, h / 2, w * 0.2)


def draw_close(ctx, w, h):
    P.round_button(ctx, w, h, P.GREY)
    for d in (-1, 1):
        ctx.move_to(w / 2 - 16, h / 2 - 16 * d)
        ctx.line_to(w / 2 + 16, h / 2 + 16 * d)
    P.stroke(ctx, P.WHITE, 8)


def draw_privacy(ctx, w, h, tag):
    """The privacy-policy button: a shield with a lock, and the language's word for it."""
    lang, _, color = LANGUAGES[tag]
    P.round_button(ctx, w, h, P.SKY)
    cx, cy = w / 2, h / 2 - 6
    ctx.move_to(cx, cy - 30)
    ctx.curve_to(cx + 18, cy - 22, cx + 28, cy - 22, cx + 30, cy - 20)
    ctx.curve_to(cx + 30, cy + 14, cx + 14, cy + 28, cx, cy + 34)
    ctx.curve_to(cx - 14, cy + 28, cx - 30, cy + 14, cx - 30, cy - 20)
    ctx.curve_to(cx - 28, cy - 22, cx - 18, cy - 22, cx, cy - 30)
    ctx.close_path()
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(P.SKY, 0.6))
    P.rrect(ctx, cx - 10, cy - 2, 20, 16, 4)
    P.fill(ctx, color, lw=2)
    ctx.arc(cx, cy - 2, 7, math.pi, 0)
    P.stroke(ctx, color, 3)
    P.rrect(ctx, 8, h - 32, w - 16, 26, 12)
    P.fill(ctx, color, lw=2)
    P.label(ctx, PRIVACY[tag], cx, h - 19, 17, P.WHITE, P.shade(color, 0.55), lang=lang,
            fit=(w - 28, 18))


def draw_rate(ctx, w, h, variant):
    """Rate us: a heart with five stars; the language versions carry their words."""
    color = {"default": P.ORANGE, "zh": P.RED, "en": P.BLUE}[variant]
    P.round_button(ctx, w, h, color)
    P.heart(ctx, w / 2, h / 2 + 8, w * 0.2)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(color, 0.6))
    for k in range(5):
        a = math.pi * (1.1 + 0.2 * k)
        P.star(ctx, w / 2 + math.cos(a) * w * 0.3, h / 2 + 8 + math.sin(a) * w * 0.3, w * 0.07)
        P.fill(ctx, P.YELLOW, lw=1.5)
    if variant != "default":
        word_tag(ctx, "rate", variant == "zh", w / 2, h - 18, w * 0.7, 24)


def draw_spinner(ctx, w, h):
    for k in range(8):
        a = k * math.pi / 4
        P.circle(ctx, w / 2 + math.cos(a) * w * 0.34, h / 2 + math.sin(a) * h * 0.34, w * 0.08)
        ctx.set_source_rgba(*P.ORANGE, 0.3 + 0.08 * k)
        ctx.fill()


def draw_sample_app_icon(ctx, w, h, k):
    """An icon for one of the sample apps the local promotion service lists."""
    color = P.variant(k)
    P.rrect(ctx, 4, 4, w - 8, h - 8, w * 0.22)
    P.fill(ctx, color, lw=4, line=P.shade(color, 0.6))
    shapes = (P.star, P.heart, P.circle, P.star, P.heart, P.circle)
    shape = shapes[(k - 1) % len(shapes)]
    if shape is P.circle:
        P.circle(ctx, w / 2, h / 2 - 6, w * 0.26)
    else:
        shape(ctx, w / 2, h / 2 - 6, w * 0.3)
    P.fill(ctx, P.WHITE, lw=3, line=P.shade(color, 0.5))
    P.label(ctx, str(k), w / 2, h - 22, 20, P.shade(color, 0.4))


def slot(pos):
    node = Node("slot", pos, (0.5, 0.5), size=SLOT)
    node.add(Sprite("icon", f"{KV}app_icon.png", (SLOT[0] / 2, SLOT[1] - 50)),
             Text("name", "App", 19, (SLOT[0] / 2, 12), color=(90, 58, 46)))
    return node


def group(positions, size):
    g = Node("app", (0, 0), (0, 0), size=size)
    for p in positions:
        g.add(slot(p))
    return g


def wall_scene(cat):
    apps = Node("app", (172, 560), (0, 0))
    return Scene([Sprite("biaoti", f"{KV}moregames.png", (512, 630)), apps])


def wall_row_scene(cat):
    return Scene([group([(56 + k * 113.6, 0) for k in range(6)], (680, SLOT[1]))], size=(680, 1024))


def home_strip_scene(cat):
    gundong = Node("gundong", (70, 70), (0.5, 0.5), size=(110, 110))
    for k in range(1, 5):
        gundong.add(Sprite("xing", f"{KV}gundong{k}.png", (55, 55)))
    strip = group([(190 + k * 112, 72) for k in range(3)], (440, 150))
    return Scene([Sprite("app_btn", f"{KV}app_home1.png", (70, 70)), gundong, strip])


def button_widget_scene(cat):
    gundong = Node("gundong", (0, 0), (0.5, 0.5), size=(80, 80))
    for k in range(1, 5):
        gundong.add(Sprite("xing", f"{KV}gundong{k}.png", (40, 40), scale=0.75))
    return Scene([Sprite("app_btn", f"{KV}app_home1.png", (0, 0), scale=0.75), gundong])


def map_strip_scene(cat):
    g = Node("app", (0, 0), (0.5, 0.5), size=(120, 140))
    g.add(Sprite("kuang", f"{KV}ditu_kuang.png", (60, 70)), slot((60, 70)))
    return Scene([g])


def exit_scene(cat):
    frame = Sprite("tuichu", f"{KV}tuichu/kuang1.png", (512, 340))
    fw, fh = cat.size(f"{KV}tuichu/kuang1.png")
    strip = group([(fw / 2 + (k - 1) * 130, 250) for k in range(3)], (fw, fh))
    frame.add(strip,
              Sprite("tuichu", f"{KV}tuichu/tuichu.png", (fw / 2 - 110, 90)),
              Sprite("gengguo", f"{KV}tuichu/tuijian.png", (fw / 2 + 110, 90)),
              Sprite("close", f"{KV}tuichu/close.png", (fw - 30, fh - 30)))
    return Scene([frame])


def privacy_scene(cat):
    holder = Node("yinsizhengce", (600, 76), (0.5, 0.5), size=(120, 120))
    for tag in LANGUAGES:
        holder.add(Sprite("yinsi", f"yinsizhengce/yinsi{tag}.png", (60, 60), tag=tag))
    return Scene([holder], size=(680, 1024))


def rate_scene(cat):
    button = Sprite("common", "rateus/pingjia.png", (950, 70))
    star = Sprite("xing", "rateus/xing.png", (990, 120))
    tl = Timeline(120)
    tl.track(button, "scale", (0, (1, 1)), (30, (1.12, 1.12), "sineInOut"), (60, (1, 1), "sineInOut"),
             (120, (1, 1)))
    tl.track(star, "rotation", (0, 0), (120, 360))
    tl.track(star, "scale", (0, (0.6, 0.6)), (60, (1.1, 1.1), "sineInOut"), (120, (0.6, 0.6)))
    return Scene([button, star], timeline=tl)


def draw_small_star(ctx, w, h):
    P.star(ctx, w / 2, h / 2, w / 2 - 3)
    P.fill(ctx, P.YELLOW, lw=2.5)


def register(cat):
    cat.png("kvad/loading.png", (64, 64), draw_spinner)
    # Not part of the game: the icons the local promotion service (tools/promo_server) serves.
    for k in range(1, 7):
        cat.png(f"kvad/sample/app{k}.png", (128, 128), draw_sample_app_icon, k)
    cat.png(f"{KV}app_bj.png", (1024, 680), draw_app_bg)
    cat.png(f"{KV}moregames.png", (420, 100), draw_title, False)
    cat.png(f"{KV}moregames_z.png", (420, 100), draw_title, True)
    cat.png(f"{KV}app_icon.png", (80, 80), draw_icon_placeholder)
    cat.png(f"{KV}fanhui.png", (96, 96), draw_back)
    cat.png(f"{KV}app_home1.png", (110, 110), draw_more_button, False)
    cat.png(f"{KV}app_home1_z.png", (110, 110), draw_more_button, True)
    for k in range(1, 5):
        cat.png(f"{KV}gundong{k}.png", (110, 110), draw_twirl, k)
    cat.png(f"{KV}ditu_kuang.png", (120, 140), draw_map_frame)
    for zh, suffix in ((True, "1"), (False, "2")):
        cat.png(f"{KV}tuichu/kuang{suffix}.png", (560, 400), draw_exit_frame, zh)
    cat.png(f"{KV}tuichu/tuichu.png", (120, 120), draw_exit_button, True)
    cat.png(f"{KV}tuichu/tuichu1.png", (120, 120), draw_exit_button, False)
    cat.png(f"{KV}tuichu/tuijian.png", (120, 120), draw_more_big, True)
    cat.png(f"{KV}tuichu/tuijian1.png", (120, 120), draw_more_big, False)
    cat.png(f"{KV}tuichu/close.png", (64, 64), draw_close)
    for tag in LANGUAGES:
        cat.png(f"yinsizhengce/yinsi{tag}.png", (116, 116), draw_privacy, tag)
    cat.png("rateus/pingjia.png", (110, 110), draw_rate, "default")
    cat.png("rateus/pingjia_zhongwen.png", (110, 110), draw_rate, "zh")
    cat.png("rateus/pingjia_yingwen.png", (110, 110), draw_rate, "en")
    cat.png("rateus/xing.png", (36, 36), draw_small_star)
    cat.csb(f"{KV}kvad_app_bj.csb", lambda c: Scene([Sprite("bg", f"{KV}app_bj.png", (512, 340))]))
    cat.csb(f"{KV}kvad_app.csb", wall_scene)
    # The back button's file is only as wide as the button: the widget hit-tests the
    # file's root, whose box is the file's canvas.
    cat.csb(f"{KV}kvad_app_fanhui.csb",
            lambda c: Scene([Sprite("fanhui", f"{KV}fanhui.png", (64, 616))], size=(128, 680)))
    cat.csb(f"{KV}kvad_app_icon.csb", wall_row_scene)
    cat.csb(f"{KV}kvad_app_home.csb", home_strip_scene)
    cat.csb(f"{KV}kvad_app_zhuanniu.csb", button_widget_scene)
    cat.csb(f"{KV}kvad_app_ditu.csb", map_strip_scene)
    cat.csb(f"{KV}kvad_tuichu.csb", exit_scene)
    cat.csb("yinsizhengce/yinsizhengce_shuping.csb", privacy_scene)
    cat.csb("rateus/rateus.csb", rate_scene)
