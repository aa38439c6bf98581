"""Effects and sound: every sound effect, the background tune, the particle files and the
small pictures the effect layer uses."""

import math
import plistlib
import random

import cairo

from . import paint as P
from . import synth as S

# ---------------------------------------------------------------- particle pictures

def draw_particle(ctx, w, h, shape):
    """White particle sprites; the particle file tints them."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    if shape == "dot":
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.7)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        P.circle(ctx, cx, cy, r)
        ctx.set_source(g)
        ctx.fill()
    elif shape == "star":
        P.star(ctx, cx, cy, r, r * 0.5)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    elif shape == "heart":
        P.heart(ctx, cx, cy + r * 0.05, r * 0.95)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    elif shape == "confetti":
        P.rrect(ctx, w * 0.2, h * 0.05, w * 0.6, h * 0.9, 3)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    elif shape == "spark":
        P.sparkle(ctx, cx, cy, r)
    elif shape == "puff":
        for dx, dy, rr in ((-0.25, 0.1, 0.5), (0.25, 0.1, 0.5), (0, -0.2, 0.55)):
            P.circle(ctx, cx + dx * r, cy + dy * r, rr * r)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


PARTICLE_TEXTURES = {"dot": "par_dot.png", "star": "par_star.png", "heart": "par_heart.png",
                     "confetti": "par_confetti.png", "spark": "par_spark.png",
                     "puff": "par_puff.png"}


def particle(texture, start, end, **keys):
    """A particle file in our key set; colours are (r, g, b, a) in 0..1."""
    d = {
        "maxParticles": 50, "duration": 0.2, "emissionRate": 200.0, "lifespan": 1.0,
        "lifespanVariance": 0.3, "angle": 90.0, "angleVariance": 180.0, "speed": 200.0,
        "speedVariance": 60.0, "gravityX": 0.0, "gravityY": -250.0, "radialAccel": 0.0,
        "tangentialAccel": 0.0, "positionVarianceX": 10.0, "positionVarianceY": 10.0,
        "startSize": 28.0, "startSizeVariance": 10.0, "endSize": 10.0, "startSpin": 0.0,
        "endSpin": 180.0, "additive": False,
    }
    d.update(keys)
    for prefix, c in (("startColor", start), ("endColor", end)):
        for part, v in zip(("Red", "Green", "Blue", "Alpha"), c):
            d[prefix + part] = float(v)
    d["texture"] = PARTICLE_TEXTURES[texture]
    for k, v in list(d.items()):
        if isinstance(v, int) and not isinstance(v, bool) and k != "maxParticles":
            d[k] = float(v)
    return plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True)


GOLD = (1.0, 0.85, 0.3, 1.0)
FADE_GOLD = (1.0, 0.95, 0.6, 0.0)


def register_particles(cat):
    for shape, name in PARTICLE_TEXTURES.items():
        size = (40, 40) if shape != "confetti" else (16, 28)
        cat.png(name, size, draw_particle, shape, folder="particle")
    # Dress-up sparkles: three looks, picked at random for every new garment.
    cat.plist("sanhua1.plist", particle("star", GOLD, FADE_GOLD, maxParticles=36,
                                        speed=240, startSize=30, endSize=8))
    cat.plist("sanhua2.plist", particle("confetti", (1.0, 0.45, 0.55, 1), (0.5, 0.7, 1.0, 0.0),
                                        maxParticles=40, speed=260, startSize=20, endSize=14,
                                        endSpin=540, gravityY=-320))
    cat.plist("sanhua3.plist", particle("heart", (1.0, 0.5, 0.65, 1), (1.0, 0.8, 0.9, 0.0),
                                        maxParticles=30, speed=200, startSize=30, endSize=12,
                                        gravityY=-150, endSpin=60))
    cat.plist("xiaoxing.plist", particle("spark", (1, 1, 0.8, 1), (1, 0.9, 0.4, 0), maxParticles=24,
                                         speed=90, speedVariance=40, lifespan=0.8, gravityY=0,
                                         startSize=26, endSize=4, additive=True))
    cat.plist("home_start.plist", particle("star", (1, 0.9, 0.35, 1), (1, 0.5, 0.6, 0),
                                           maxParticles=70, duration=0.25, emissionRate=300,
                                           speed=330, speedVariance=90, lifespan=1.1,
                                           startSize=36, endSize=10, gravityY=-200))
    cat.plist("baozha_xin.plist", particle("heart", (1, 0.35, 0.5, 1), (1, 0.75, 0.85, 0),
                                           maxParticles=60, duration=0.15, emissionRate=400,
                                           speed=320, speedVariance=100, lifespan=1.3,
                                           startSize=44, endSize=18, gravityY=-120))
    cat.plist("stepend/particle_maoaixin.plist",
              particle("heart", (1, 0.45, 0.6, 1), (1, 0.85, 0.9, 0), maxParticles=80,
                       duration=1.6, emissionRate=45, angleVariance=25, speed=420,
                       speedVariance=120, lifespan=2.0, gravityY=-40, positionVarianceX=420,
                       positionVarianceY=0, startSize=46, startSizeVariance=16, endSize=30,
                       endSpin=30))
    cat.plist("zq_ditu_nv/particle_quan.plist",
              particle("spark", (1, 1, 0.7, 1), (1, 0.6, 0.8, 0), maxParticles=40,
                       duration=0.3, emissionRate=130, speed=150, speedVariance=20,
                       lifespan=0.7, gravityY=0, startSize=24, endSize=6, additive=True))
    cat.plist("zq_nan2/particle_quan.plist",
              particle("spark", (1, 1, 0.7, 1), (1, 0.7, 0.5, 0), maxParticles=20,
                       duration=-1, emissionRate=14, speed=45, speedVariance=10,
                       lifespan=1.0, gravityY=0, tangentialAccel=90, positionVarianceX=20,
                       positionVarianceY=20, startSize=20, endSize=4, additive=True))
    # The towel's dust: runs for as long as the towel wipes; the stage shows and hides it.
    cat.plist("zq_nan1/particle_huichen.plist",
              particle("puff", (0.75, 0.68, 0.6, 0.8), (0.85, 0.8, 0.75, 0), maxParticles=40,
                       duration=-1, emissionRate=30, speed=70, speedVariance=30,
                       lifespan=0.8, gravityY=40, positionVarianceX=25, positionVarianceY=15,
                       startSize=34, endSize=70, endSpin=90))


# ---------------------------------------------------------------- effect-layer pictures

def draw_twinkle(ctx, w, h):
    P.sparkle(ctx, w / 2, h / 2, w / 2 - 1, P.WHITE, 0.95)
    P.sparkle(ctx, w / 2, h / 2, w / 4, P.LEMON, 1.0)


def draw_streak(ctx, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


# ---------------------------------------------------------------- sounds

def snd_click():
    s = S.mix(S.tone(1300, 0.06, 0.7, release=0.25, harmonics=((1, 1), (2, 0.3))),
              S.noise(0.02, 0.3, seed=3, release=0.2))
    return S.effect(s, 0.7)


def snd_doudou():
    s = S.tone(420, 0.16, 0.8, release=0.6, glide=1.2, harmonics=((1, 1), (2, 0.25)))
    return S.effect(s, 0.75)


def snd_tool_in():
    whoosh = S.noise(0.32, 0.5, seed=7, attack=0.12, release=0.5, color=0.8)
    chime = S.mix(S.tone(S.note_freq(15), 0.3, 0.5, release=0.5, harmonics=((1, 1), (3, 0.3))),
                  S.tone(S.note_freq(22), 0.4, 0.5, release=0.5, harmonics=((1, 1), (3, 0.3))),
                  offsets=[0, 0.08])
    return S.effect(S.mix(whoosh, chime, offsets=[0, 0.12]))


def snd_pick():
    return S.effect(S.mix(S.tone(660, 0.07, 0.6, release=0.4), S.tone(990, 0.1, 0.6, release=0.5),
                          offsets=[0, 0.06]), 0.6)


def bell(freq, seconds, volume=0.5):
    return S.tone(freq, seconds, volume, attack=0.002, release=0.35,
                  harmonics=((1, 1), (2.76, 0.35), (5.4, 0.18), (8.9, 0.08)))


def snd_chime():
    notes = [S.note_freq(n) for n in (15, 19, 22, 27)]
    return S.effect(S.mix(*[bell(f, 0.7) for f in notes], offsets=[0, 0.07, 0.14, 0.21]))


def snd_brush():
    r = random.Random(11)
    n = int(S.RATE * 0.35)
    out = []
    last = 0.0
    for i in range(n):
        t = i / n
        last = last * 0.55 + r.uniform(-1, 1) * 0.45
        out.append(last * math.sin(math.pi * t) * (0.6 + 0.4 * math.sin(t * 40)))
    return S.effect(out, 0.55)


def snd_dress():
    notes = [S.note_freq(n) for n in (12, 16, 19, 24, 28, 31)]
    return S.effect(S.mix(*[bell(f, 0.5, 0.4) for f in notes],
                          offsets=[i * 0.05 for i in range(len(notes))]))


def loop_noise(seconds, seed, color, pulses, pulse_len, tone_range=None):
    """A seamless loop of grains: `pulses` grains placed at random, wrapped round the end."""
    r = random.Random(seed)
    n = int(S.RATE * seconds)
    out = [0.0] * n
    bed = S.noise(seconds, 0.12, seed=seed, attack=0.0001, release=1e9, color=color)
    for i in range(n):
        out[i] += bed[i]
    for _ in range(pulses):
        start = r.randrange(n)
        length = int(S.RATE * pulse_len * r.uniform(0.6, 1.4))
        if tone_range:
            f = r.uniform(*tone_range)
            grain = S.tone(f, length / S.RATE, r.uniform(0.3, 0.6), attack=0.003, release=0.5,
                           glide=r.uniform(0.3, 0.9))
        else:
            grain = S.noise(length / S.RATE, r.uniform(0.4, 0.9), seed=r.randrange(1 << 30),
                            release=0.3, color=color * 0.5)
        for k, s in enumerate(grain):
            out[(start + k) % n] += s
    return normalize_loop(out)


def normalize_loop(samples):
    return S.normalize(samples, 0.7), S.RATE, 96


def snd_pour_beans():
    return loop_noise(1.0, 21, 0.2, 90, 0.012)


def snd_pour_water():
    return loop_noise(1.0, 22, 0.85, 26, 0.06, tone_range=(350, 900))


def snd_pour_milk():
    return loop_noise(1.0, 23, 0.93, 14, 0.09, tone_range=(200, 420))


def snd_cheer():
    fanfare = S.mix(*[S.tone(S.note_freq(n), d, 0.4, release=0.6,
                             harmonics=((1, 1), (2, 0.5), (3, 0.3), (4, 0.2)))
                      for n, d in ((3, 0.18), (7, 0.18), (10, 0.18), (15, 0.6))],
                    offsets=[0, 0.16, 0.32, 0.48])
    claps = S.mix(*[S.noise(0.05, 0.5, seed=40 + i, release=0.2, color=0.3) for i in range(10)],
                  offsets=[0.5 + i * 0.11 + (0.03 if i % 2 else 0) for i in range(10)])
    return S.effect(S.mix(fanfare, claps))


def snd_hearts_fly():
    sweep = S.tone(500, 0.9, 0.4, attack=0.05, release=0.6, glide=1.5,
                   harmonics=((1, 1), (2, 0.2)), vibrato=0.4)
    chimes = S.mix(*[bell(S.note_freq(n), 0.6, 0.35) for n in (19, 24, 27, 31)],
                   offsets=[0.2, 0.35, 0.5, 0.65])
    return S.effect(S.mix(sweep, chimes))


def snd_drink():
    gulps = S.mix(*[S.tone(260 - i * 25, 0.14, 0.6, attack=0.01, release=0.4, glide=-0.4,
                           harmonics=((1, 1), (2, 0.4))) for i in range(3)],
                  offsets=[0.1, 0.45, 0.8])
    slurp = S.noise(0.35, 0.25, seed=31, attack=0.1, release=0.6, color=0.6)
    ahh = S.tone(330, 0.4, 0.35, attack=0.05, release=0.5, glide=-0.2, vibrato=0.3,
                 harmonics=((1, 1), (2, 0.6), (3, 0.4)))
    return S.effect(S.mix(slurp, gulps, ahh, offsets=[0, 0, 1.15]))


def snd_grinder():
    n = int(S.RATE * 1.0)
    r = random.Random(5)
    out = []
    last = 0.0
    for i in range(n):
        t = i / S.RATE
        # 120 Hz divides a one-second loop evenly, so the hum loops without a seam.
        buzz = (math.fmod(t * 120, 1.0) * 2 - 1) * 0.35
        last = last * 0.7 + r.uniform(-1, 1) * 0.3
        out.append(buzz * (0.8 + 0.2 * math.sin(2 * math.pi * 6 * t)) + last * 0.5)
    return S.normalize(out, 0.55), S.RATE, 96


def snd_clank():
    partials = ((523, 1.0), (1187, 0.6), (1750, 0.4), (2630, 0.3))
    s = S.mix(*[S.tone(f, 0.5, w * 0.4, attack=0.001, release=0.25) for f, w in partials],
              S.noise(0.05, 0.5, seed=9, release=0.2))
    return S.effect(s)


def snd_squirt():
    return S.effect(S.mix(S.noise(0.12, 0.5, seed=13, release=0.5, color=0.5),
                          S.tone(180, 0.18, 0.6, release=0.5, glide=1.4), offsets=[0, 0.05]))


def snd_heartbeat():
    def thump(v):
        return S.tone(62, 0.16, v, attack=0.004, release=0.3, harmonics=((1, 1), (2, 0.3)))
    return S.effect(S.mix(thump(0.9), thump(0.7), offsets=[0, 0.2]), 0.9)


def snd_munch():
    return S.effect(S.mix(*[S.noise(0.08, 0.6, seed=50 + i, release=0.25, color=0.35)
                            for i in range(3)], offsets=[0, 0.16, 0.32]))


def snd_chop():
    return S.effect(S.mix(S.noise(0.04, 0.8, seed=61, release=0.15, color=0.1),
                          S.tone(140, 0.12, 0.6, release=0.3)))


def snd_stir():
    n = int(S.RATE * 1.0)
    r = random.Random(71)
    out = []
    last = 0.0
    for i in range(n):
        t = i / S.RATE
        last = last * 0.8 + r.uniform(-1, 1) * 0.2
        out.append(last * (0.5 + 0.5 * math.sin(2 * math.pi * 2 * t) ** 2))
    return S.normalize(out, 0.55), S.RATE, 96


def snd_shutter():
    return S.effect(S.mix(S.noise(0.03, 0.9, seed=81, release=0.1, color=0.1),
                          S.noise(0.09, 0.4, seed=82, release=0.4, color=0.6),
                          S.noise(0.03, 0.8, seed=83, release=0.1, color=0.1),
                          offsets=[0, 0.03, 0.14]))


# The background tune: a gentle music-box waltz in C. Every note decays inside the loop, so
# the track repeats without a seam.
MELODY = (
    (7, 2), (4, 1), (5, 1.5), (7, 0.5), (12, 2), (11, 1), (9, 3),
    (5, 2), (2, 1), (4, 1.5), (5, 0.5), (9, 2), (7, 1), (4, 3),
    (7, 2), (4, 1), (5, 1.5), (7, 0.5), (12, 2), (14, 1), (16, 3),
    (14, 2), (11, 1), (12, 1.5), (11, 0.5), (9, 2), (7, 1), (0, 3),
)
BASS = ((0, 4, 7), (5, 9, 12), (2, 5, 9), (7, 11, 14),
        (0, 4, 7), (5, 9, 12), (7, 11, 14), (0, 4, 7))


def snd_bg():
    beat = 0.42
    parts, offsets = [], []
    t = 0.0
    for semis, beats in MELODY:
        parts.append(bell(S.note_freq(semis + 3), min(beats * beat + 0.6, 2.2), 0.32))
        offsets.append(t)
        t += beats * beat
    total = t
    for bar, chord in enumerate(BASS):
        for k in range(3):
            root = chord[0] if k == 0 else chord[k]
            parts.append(S.tone(S.note_freq(root + 3 - 24 + (12 if k else 0)), beat * 0.95,
                                0.16 if k else 0.22, attack=0.02, release=0.5,
                                harmonics=((1, 1), (2, 0.25))))
            offsets.append(bar * 3 * beat + k * beat)
    samples = S.mix(*parts, offsets=offsets)
    n = int(S.RATE * total)
    # Fold the tail of the last notes onto the start, so the loop point is seamless.
    loop = samples[:n]
    for i in range(n, len(samples)):
        loop[i - n] += samples[i]
    return S.normalize(loop, 0.6), S.RATE, 112


SOUNDS = {
    "click_btn.mp3": snd_click,
    "doudou.mp3": snd_doudou,
    "daojuchuxian.mp3": snd_tool_in,
    "drop_music.mp3": snd_pick,
    "lingling.mp3": snd_chime,
    "shua.mp3": snd_brush,
    "dress.mp3": snd_dress,
    "daodongxi.mp3": snd_pour_beans,
    "daoshui.mp3": snd_pour_water,
    "daoyeti.mp3": snd_pour_milk,
    "hecai.mp3": snd_cheer,
    "stepend/aixinfeichu.mp3": snd_hearts_fly,
    "zq_nv1/hekafei.mp3": snd_drink,
    "zq_nv1/kafeiji.mp3": snd_grinder,
    "zq_nan1/chilun_chu.mp3": snd_clank,
    "zq_nan1/naiyou.mp3": snd_squirt,
    "zq_nan1/xintiao.mp3": snd_heartbeat,
    "zq_nan2/chidongxi.mp3": snd_munch,
    "zq_nan2/qieshuiguo.mp3": snd_chop,
    "zq_nan2/jiaoban.mp3": snd_stir,
    "printscreen/xiangji.mp3": snd_shutter,
    "sound/bg.mp3": snd_bg,
}


def register(cat):
    register_particles(cat)
    cat.png("xingxing.png", (48, 48), draw_twinkle)
    cat.png("streak.png", (16, 32), draw_streak)
    for name, synth in SOUNDS.items():
        cat.mp3(name, synth)
