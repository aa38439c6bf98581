"""The whole data set: one module per area of the game, each registering the files its
screens load."""

from . import (boy, characters, frame, fx, girl, language, locks, promo, screens,
               trophies)
from .catalog import Catalog

AREAS = (frame, fx, characters, screens, girl, boy, trophies, locks, language, promo)

FONT = ("fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def build_catalog():
    cat = Catalog()
    for area in AREAS:
        area.register(cat)
    cat.ttf(*FONT)
    cat.build_scenes()
    return cat
