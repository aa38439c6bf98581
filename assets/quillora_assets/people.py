"""The people of the game: one face geometry, hair styles, bodies and poses.

Every face in the game is drawn on the same face frame (FACE_W x FACE_H, y down), scaled
where it appears, so the make-up layers, the dress-up figures and the small characters of
the other stages all share one look. Bodies are drawn on a figure frame (Figure) whose key
points the garments of characters.py are drawn against, so every garment lines up.
"""

import math
from dataclasses import dataclass

import cairo

from . import paint as P

FACE_W, FACE_H = 300, 320
FACE_C = (150, 168)
FACE_RX, FACE_RY = 112, 128
EYES = ((102, 178), (198, 178))
EYE_RX, EYE_RY = 30, 22
IRIS_R = 17
BROW_Y = 126
LIPS = (150, 254)
CHEEKS = ((80, 226), (220, 226))
EARS = ((40, 184), (260, 184))

SKIN_LIGHT = (1.0, 0.86, 0.74)
SKIN_TAN = (0.93, 0.74, 0.56)
SKIN_WARM = (0.98, 0.80, 0.66)

# Natural make-up the faces wear before any painting (colour 1 of each kind).
BROW = (0.52, 0.33, 0.22)
LINER = (0.40, 0.25, 0.20)
LIP = (0.93, 0.52, 0.52)


@dataclass(frozen=True)
class Look:
    skin: tuple
    hair: tuple
    hair_style: int
    eyes: tuple
    outfit: tuple
    boy: bool = False


LOOKS = {
    "girl": Look(SKIN_LIGHT, (0.58, 0.34, 0.20), 1, (0.35, 0.55, 0.85), P.PINK),
    "nv": Look(SKIN_TAN, (0.20, 0.14, 0.12), 4, (0.40, 0.28, 0.18), P.LAVENDER),
    "nan": Look(SKIN_WARM, (0.30, 0.20, 0.14), 0, (0.30, 0.22, 0.15), P.SKY, True),
    "guest1": Look(SKIN_WARM, (0.85, 0.55, 0.25), 2, (0.30, 0.60, 0.40), P.MINT),
    "guest2": Look(SKIN_LIGHT, (0.45, 0.28, 0.40), 9, (0.45, 0.30, 0.60), P.YELLOW),
}


def frame(ctx, cx, cy, s):
    """Switch ctx to face-frame coordinates for a face whose oval centre is (cx, cy) at
    scale s. Pair with ctx.restore()."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.translate(-FACE_C[0], -FACE_C[1])


# ---------------------------------------------------------------- faces

def face_oval(ctx):
    P.ellipse(ctx, FACE_C[0], FACE_C[1], FACE_RX, FACE_RY)


def face_base(ctx, skin, boy=False, freckles=False):
    """Ears, face, eye whites and nose: everything the painted make-up goes on."""
    for ex, ey in EARS:
        P.ellipse(ctx, ex, ey, 22, 28)
        P.fill(ctx, skin, lw=3)
        P.ellipse(ctx, ex, ey, 10, 14)
        ctx.set_source_rgba(*P.shade(skin, 0.85), 1)
        ctx.fill()
    face_oval(ctx)
    P.fill(ctx, skin, lw=3.5)
    # A soft chin shade gives the flat face a little roundness.
    ctx.save()
    face_oval(ctx)
    ctx.clip()
    P.ellipse(ctx, FACE_C[0], FACE_C[1] + 170, 150, 80)
    ctx.set_source_rgba(*P.shade(skin, 0.9), 0.5)
    ctx.fill()
    ctx.restore()
    for ex, ey in EYES:
        P.ellipse(ctx, ex, ey, EYE_RX, EYE_RY)
        P.fill(ctx, P.WHITE, lw=2.5, line=P.shade(skin, 0.55))
    ctx.move_to(144, 214)
    ctx.curve_to(148, 222, 154, 222, 157, 215)
    P.stroke(ctx, P.shade(skin, 0.62), 4)
    if freckles:
        for cx, cy in CHEEKS:
            for dx, dy in ((-10, -6), (4, -10), (12, 0), (-2, 4), (-14, 6)):
                P.circle(ctx, cx + dx + (8 if cx > 150 else -8), cy + dy - 14, 2.6)
        ctx.set_source_rgba(*P.shade(skin, 0.7), 1)
        ctx.fill()
    if boy:
        for ex, ey in EYES:
            ctx.move_to(ex - 26, ey - 30)
            ctx.curve_to(ex - 10, ey - 38, ex + 10, ey - 38, ex + 26, ey - 32)
            P.stroke(ctx, (0.30, 0.20, 0.14), 9)


def irises(ctx, color):
    for ex, ey in EYES:
        P.circle(ctx, ex, ey + 1, IRIS_R)
        P.fill(ctx, color, lw=2)
        P.circle(ctx, ex, ey + 1, IRIS_R * 0.5)
        ctx.set_source_rgba(*P.shade(color, 0.35), 1)
        ctx.fill()
        P.circle(ctx, ex + 6, ey - 5, 5.5)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        P.circle(ctx, ex - 5, ey + 7, 2.5)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


def makeup(ctx, part, color):
    """One painted part in one colour, on the face frame."""
    if part == "meimao":
        for i, (ex, _) in enumerate(EYES):
            d = -1 if i == 0 else 1
            ctx.move_to(ex - 28 * d, BROW_Y + 8)
            ctx.curve_to(ex - 10 * d, BROW_Y - 8, ex + 14 * d, BROW_Y - 10, ex + 30 * d, BROW_Y + 2)
            ctx.curve_to(ex + 12 * d, BROW_Y - 2, ex - 8 * d, BROW_Y + 0, ex - 28 * d, BROW_Y + 8)
            ctx.close_path()
            P.fill(ctx, color, lw=3, line=P.shade(color, 0.75))
    elif part == "yanxian":
        for i, (ex, ey) in enumerate(EYES):
            d = -1 if i == 0 else 1
            ctx.move_to(ex - 30 * d, ey - 1)
            ctx.curve_to(ex - 18 * d, ey - 27, ex + 18 * d, ey - 27, ex + 30 * d, ey - 3)
            ctx.line_to(ex + 36 * d, ey - 9)
            P.stroke(ctx, color, 5)
    elif part == "jiemao":
        # Four lashes on the outer half of each upper lid, longest at the corner.
        for i, (ex, ey) in enumerate(EYES):
            for k in range(4):
                t = k / 3
                a = math.pi * (1.08 + 0.3 * t) if i == 0 else math.pi * (1.92 - 0.3 * t)
                x0 = ex + math.cos(a) * (EYE_RX + 1)
                y0 = ey + math.sin(a) * (EYE_RY + 1)
                length = 18 - 7 * t
                ctx.move_to(x0, y0)
                ctx.line_to(x0 + math.cos(a - 0.25 if i == 0 else a + 0.25) * length,
                            y0 + math.sin(a - 0.25 if i == 0 else a + 0.25) * length)
                P.stroke(ctx, color, 4.5)
    elif part == "yanying":
        for ex, ey in EYES:
            ctx.move_to(ex - 32, ey - 4)
            ctx.curve_to(ex - 26, ey - 42, ex + 26, ey - 42, ex + 34, ey - 6)
            ctx.curve_to(ex + 20, ey - 24, ex - 20, ey - 24, ex - 32, ey - 4)
            ctx.close_path()
            ctx.set_source_rgba(*color, 0.75)
            ctx.fill()
    elif part == "saihong":
        for cx, cy in CHEEKS:
            g = cairo.RadialGradient(cx, cy, 2, cx, cy, 34)
            g.add_color_stop_rgba(0, *color, 0.85)
            g.add_color_stop_rgba(1, *color, 0.0)
            P.ellipse(ctx, cx, cy, 34, 22)
            ctx.set_source(g)
            ctx.fill()
    elif part == "kouhong":
        x, y = LIPS
        ctx.move_to(x - 28, y)
        ctx.curve_to(x - 18, y - 14, x - 6, y - 12, x, y - 6)
        ctx.curve_to(x + 6, y - 12, x + 18, y - 14, x + 28, y)
        ctx.curve_to(x + 16, y + 18, x - 16, y + 18, x - 28, y)
        ctx.close_path()
        P.fill(ctx, color, lw=2.5, line=P.shade(color, 0.7))
        ctx.move_to(x - 26, y)
        ctx.curve_to(x - 10, y + 4, x + 10, y + 4, x + 26, y)
        P.stroke(ctx, P.shade(color, 0.65), 2.5)
        P.highlight(ctx, x + 9, y + 8, 7, 3, 0.5)


def closed_eyes(ctx, skin):
    """Lids that close both eyes: the blinking layer of the small characters."""
    for i, (ex, ey) in enumerate(EYES):
        P.ellipse(ctx, ex, ey, EYE_RX + 3, EYE_RY + 3)
        ctx.set_source_rgba(*skin, 1)
        ctx.fill()
        ctx.move_to(ex - 26, ey + 2)
        ctx.curve_to(ex - 10, ey + 14, ex + 10, ey + 14, ex + 26, ey + 2)
        P.stroke(ctx, P.OUTLINE, 5)


def happy_face(ctx, look, eyes="open", mouth="smile"):
    """A whole face as the small characters wear it."""
    face_base(ctx, look.skin, look.boy)
    if eyes == "open":
        irises(ctx, look.eyes)
        if not look.boy:
            makeup(ctx, "jiemao", (0.25, 0.16, 0.12))
    else:
        closed_eyes(ctx, look.skin)
    if not look.boy:
        makeup(ctx, "meimao", BROW)
        makeup(ctx, "yanxian", LINER)
    makeup(ctx, "saihong", (1.0, 0.55, 0.55))
    x, y = LIPS
    if mouth == "open":
        ctx.move_to(x - 24, y - 6)
        ctx.curve_to(x - 16, y + 24, x + 16, y + 24, x + 24, y - 6)
        ctx.close_path()
        P.fill(ctx, (0.75, 0.25, 0.3), lw=3)
        P.ellipse(ctx, x, y + 8, 10, 5)
        ctx.set_source_rgba(1.0, 0.6, 0.6, 1)
        ctx.fill()
    elif look.boy:
        ctx.move_to(x - 24, y - 4)
        ctx.curve_to(x - 10, y + 12, x + 10, y + 12, x + 24, y - 4)
        P.stroke(ctx, (0.6, 0.3, 0.25), 5)
    else:
        makeup(ctx, "kouhong", LIP)


# ---------------------------------------------------------------- hair

HAS_BACK = (1, 3, 4, 5, 6, 8, 10)


def hair_back(ctx, style, color):
    """Hair that falls behind the head and shoulders (face-frame coordinates)."""
    c = color
    if style == 1:      # long straight, ending in a soft curve
        ctx.move_to(40, 110)
        ctx.curve_to(20, 260, 30, 380, 44, 440)
        ctx.curve_to(110, 470, 190, 470, 256, 440)
        ctx.curve_to(270, 380, 280, 260, 260, 110)
        ctx.close_path()
    elif style == 3:    # twin tails
        for d in (-1, 1):
            x = 150 + d * 150
            ctx.move_to(x - d * 30, 120)
            ctx.curve_to(x + d * 60, 150, x + d * 50, 330, x + d * 10, 400)
            ctx.curve_to(x - d * 30, 330, x - d * 40, 200, x - d * 30, 120)
            ctx.close_path()
            P.fill(ctx, c, lw=3)
            P.circle(ctx, x - d * 26, 126, 16)
            P.fill(ctx, P.CORAL, lw=2.5)
        return
    elif style == 4:    # ponytail
        ctx.move_to(210, 60)
        ctx.curve_to(330, 60, 330, 280, 280, 400)
        ctx.curve_to(262, 320, 250, 200, 196, 100)
        ctx.close_path()
    elif style == 5:    # long wavy
        ctx.move_to(40, 110)
        for k in range(8):
            y = 140 + k * 40
            ctx.curve_to(10 + (k % 2) * 30, y - 10, 10 + (k % 2) * 30, y + 10, 28 + ((k + 1) % 2) * 12, y + 20)
        ctx.curve_to(100, 480, 200, 480, 272, 460)
        for k in range(8):
            y = 440 - k * 40
            ctx.curve_to(290 - (k % 2) * 30, y - 10, 290 - (k % 2) * 30, y - 30, 272 - ((k + 1) % 2) * 12, y - 40)
        ctx.line_to(260, 110)
        ctx.close_path()
    elif style == 6:    # braids
        for d in (-1, 1):
            x = 150 + d * 112
            for k in range(6):
                P.ellipse(ctx, x + d * (k % 2) * 4, 220 + k * 36, 24 - k, 22)
            P.fill(ctx, c, lw=3)
            P.circle(ctx, x, 220 + 6 * 36 - 8, 12)
            P.fill(ctx, P.PINK, lw=2)
        return
    elif style == 8:    # very long
        ctx.move_to(36, 110)
        ctx.curve_to(10, 300, 14, 480, 30, 560)
        ctx.curve_to(110, 590, 190, 590, 270, 560)
        ctx.curve_to(286, 480, 290, 300, 264, 110)
        ctx.close_path()
    elif style == 10:   # curly long
        for k in range(7):
            for d in (-1, 1):
                P.circle(ctx, 150 + d * (104 + (k % 2) * 16), 150 + k * 42, 36)
        P.fill(ctx, c, lw=3)
        for k in range(7):
            for d in (-1, 1):
                P.circle(ctx, 150 + d * (104 + (k % 2) * 16), 150 + k * 42, 36)
        ctx.set_source_rgb(*c)
        ctx.fill()
        return
    else:
        return
    P.fill(ctx, c, lw=3)


def crown(ctx, inner):
    """The hair over the top of the head down to the temples, with `inner` as the line
    where it meets the forehead (points from right to left)."""
    ctx.move_to(38, 196)
    ctx.curve_to(6, 110, 36, 6, 150, 6)
    ctx.curve_to(264, 6, 294, 110, 262, 196)
    ctx.line_to(250, 196)
    ctx.curve_to(256, 150, 250, 118, 238, 104)
    for x, y in inner:
        ctx.line_to(x, y)
    ctx.line_to(62, 104)
    ctx.curve_to(50, 118, 44, 150, 50, 196)
    ctx.close_path()


def hair_front(ctx, style, color):
    """The crown and fringe that frame the face (face-frame coordinates); it never comes
    below y = 114, so the eyebrows (from 116) always show."""
    c = color
    if style in (1, 5, 8, 10):     # straight fringe
        inner = [(238 - k * 22, 110 if k % 2 else 100) for k in range(9)]
    elif style in (2, 7):          # side-swept
        inner = [(200, 96), (160, 104), (120, 110), (90, 112)]
    elif style == 9:               # bun: hair swept back
        inner = [(210, 80), (150, 70), (90, 80)]
    else:                          # parted in the middle
        inner = [(210, 96), (170, 80), (150, 62), (130, 80), (90, 96)]
    crown(ctx, inner)
    P.fill(ctx, c, lw=3.5)
    if style == 2:                 # bob: full sides to the jaw
        for d in (-1, 1):
            x = 150 + d * 120
            ctx.move_to(x - d * 10, 110)
            ctx.curve_to(x + d * 34, 150, x + d * 30, 260, x + d * 6, 290)
            ctx.curve_to(x - d * 14, 250, x - d * 18, 170, x - d * 10, 110)
            ctx.close_path()
            P.fill(ctx, c, lw=3)
    elif style == 9:
        P.circle(ctx, 150, 12, 44)
        P.fill(ctx, c, lw=3.5)
        ctx.move_to(120, 40)
        ctx.line_to(180, 40)
        P.stroke(ctx, P.CORAL, 8)
    elif style == 3:
        P.star(ctx, 220, 60, 16)
        P.fill(ctx, P.YELLOW, lw=2)
    elif style == 4:
        P.circle(ctx, 232, 60, 14)
        P.fill(ctx, P.YELLOW, lw=2)
    elif style == 7:
        for k in range(3):
            ctx.move_to(60 + k * 30, 40)
            ctx.line_to(44 + k * 30, 10)
        P.stroke(ctx, P.shade(c, 0.7), 6)
    # Shine strands.
    ctx.move_to(90, 44)
    ctx.curve_to(110, 30, 140, 26, 170, 28)
    P.stroke(ctx, P.shade(c, 1.45), 8, 0.7)


def boy_hair(ctx, color):
    crown(ctx, [(220, 92), (190, 112), (170, 96), (140, 112), (110, 96), (84, 108)])
    P.fill(ctx, color, lw=3.5)
    ctx.move_to(110, 34)
    ctx.curve_to(130, 24, 160, 22, 180, 26)
    P.stroke(ctx, P.shade(color, 1.5), 8, 0.6)


# ---------------------------------------------------------------- bodies

@dataclass(frozen=True)
class Figure:
    """Key points of one dress-up figure on its frame (y down, pixels)."""
    name: str
    w: int
    h: int
    head: tuple        # where the face oval's centre sits
    face_scale: float
    skin: tuple
    shoulder_y: float
    shoulder: float    # half width
    waist_y: float
    waist: float
    hip_y: float
    hip: float
    hem_y: float       # where a knee-length skirt ends
    legs: tuple        # x of the left and right leg
    leg_w: float
    ankle_y: float
    foot_y: float
    hands: tuple       # ((x, y), (x, y)) left and right
    boy: bool = False

    @property
    def cx(self):
        return self.w / 2

    def face_box(self):
        """Where the face frame lands on the figure: (x, y, w, h)."""
        s = self.face_scale
        x = self.head[0] - FACE_C[0] * s
        y = self.head[1] - FACE_C[1] * s
        return (x, y, FACE_W * s, FACE_H * s)

    def ear(self, i):
        s = self.face_scale
        return (self.head[0] + (EARS[i][0] - FACE_C[0]) * s,
                self.head[1] + (EARS[i][1] - FACE_C[1]) * s)


FIGURES = {
    # The first girl: slim and a little taller.
    "girl": Figure("girl", 260, 540, (130, 104), 0.5, SKIN_LIGHT, 182, 40, 264, 28, 302, 40,
                   372, (114, 146), 19, 486, 512, ((70, 320), (190, 320))),
    # The second girl: a head shorter, rounder.
    "nv": Figure("nv", 260, 540, (130, 132), 0.5, SKIN_TAN, 210, 43, 286, 32, 318, 44,
                 384, (112, 148), 21, 490, 512, ((66, 340), (194, 340))),
    "nan": Figure("nan", 260, 540, (130, 100), 0.5, SKIN_WARM, 180, 48, 276, 38, 300, 40,
                  372, (112, 148), 24, 490, 514, ((62, 322), (198, 322)), True),
}


def body(ctx, fig):
    """The skin of a figure: neck, arms, hands and legs (the face is its own layer)."""
    skin = fig.skin
    cx = fig.cx
    P.rrect(ctx, cx - 13, fig.head[1] + 40, 26, fig.shoulder_y - fig.head[1] - 30, 8)
    P.fill(ctx, skin, lw=3)
    for i, (hx, hy) in enumerate(fig.hands):
        d = -1 if i == 0 else 1
        sx = cx + d * (fig.shoulder - 8)
        ctx.move_to(sx, fig.shoulder_y + 8)
        ctx.curve_to(sx + d * 16, fig.shoulder_y + 60, hx - d * 2, hy - 70, hx, hy)
        P.stroke(ctx, P.shade(skin, 0.62), 22)
        ctx.move_to(sx, fig.shoulder_y + 8)
        ctx.curve_to(sx + d * 16, fig.shoulder_y + 60, hx - d * 2, hy - 70, hx, hy)
        P.stroke(ctx, skin, 17)
        P.circle(ctx, hx, hy + 4, 12)
        P.fill(ctx, skin, lw=3)
    for lx in fig.legs:
        P.rrect(ctx, lx - fig.leg_w / 2, fig.hip_y - 10, fig.leg_w, fig.foot_y - fig.hip_y, 9)
        P.fill(ctx, skin, lw=3)
    # A plain vest and shorts, so that the body alone never looks bare.
    ctx.move_to(cx - fig.shoulder + 6, fig.shoulder_y)
    ctx.line_to(cx + fig.shoulder - 6, fig.shoulder_y)
    ctx.line_to(cx + fig.hip, fig.hip_y + 20)
    ctx.line_to(cx - fig.hip, fig.hip_y + 20)
    ctx.close_path()
    P.fill(ctx, P.CREAM, lw=3)


def head(ctx, look, cx, cy, s, eyes="open", mouth="smile", back=True):
    """A complete head with hair, face oval centred on (cx, cy) at scale s."""
    frame(ctx, cx, cy, s)
    if look.boy:
        happy_face(ctx, look, eyes, mouth)
        boy_hair(ctx, look.hair)
    else:
        if back:
            hair_back(ctx, look.hair_style, look.hair)
        happy_face(ctx, look, eyes, mouth)
        hair_front(ctx, look.hair_style, look.hair)
    ctx.restore()
