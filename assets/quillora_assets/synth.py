"""Small additive and noise synthesis for the sound effects and the background tune.

Everything is computed from fixed seeds, so each sound has the same samples on every run.
"""

import math
import random

RATE = 44100


def envelope(n, attack, release, sustain=1.0):
    """Linear attack then exponential-ish fall, as a list of n gains."""
    a = max(1, int(RATE * attack))
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        else:
            t = (i - a) / max(1, n - a)
            g = sustain * (1 - t) ** (1.0 / max(release, 0.05))
        out.append(g)
    return out


def tone(freq, seconds, volume=0.5, attack=0.005, release=1.0, harmonics=((1, 1.0),),
         glide=0.0, vibrato=0.0):
    """A note built from harmonics (multiple, weight); glide bends the pitch by a factor
    over the note; vibrato is its depth in semitones."""
    n = int(RATE * seconds)
    env = envelope(n, attack, release)
    out = [0.0] * n
    total = sum(w for _, w in harmonics)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * i / n)
        if vibrato:
            f *= 2 ** (vibrato * math.sin(2 * math.pi * 5.5 * t) / 12)
        phase += 2 * math.pi * f / RATE
        s = 0.0
        for mult, weight in harmonics:
            s += weight * math.sin(phase * mult)
        out[i] = s / total * env[i] * volume
    return out


def noise(seconds, volume=0.5, seed=1, attack=0.002, release=1.0, color=0.0):
    """White noise, smoothed by `color` (0 white ... 0.95 deep rumble)."""
    r = random.Random(seed)
    n = int(RATE * seconds)
    env = envelope(n, attack, release)
    out = [0.0] * n
    last = 0.0
    for i in range(n):
        last = last * color + r.uniform(-1, 1) * (1 - color)
        out[i] = last * env[i] * volume
    return out


def mix(*parts, offsets=None):
    """Sum parts, each starting at its offset in seconds."""
    offsets = offsets or [0.0] * len(parts)
    length = max(int(RATE * o) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * length
    for p, o in zip(parts, offsets):
        start = int(RATE * o)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def fade(samples, fade_in=0.01, fade_out=0.03):
    n = len(samples)
    a = int(RATE * fade_in)
    b = int(RATE * fade_out)
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def normalize(samples, peak=0.85):
    m = max((abs(s) for s in samples), default=0.0)
    return samples if m == 0 else [s * peak / m for s in samples]


def effect(samples, peak=0.8):
    """The finishing every effect gets: no clicks at the ends, a common loudness."""
    return fade(normalize(samples, peak)), RATE, 96


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)
