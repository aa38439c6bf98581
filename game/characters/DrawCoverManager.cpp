/*
 * Blends the picture over the canvas in whole-number arithmetic, pixel by pixel.
 */
#include "game/characters/DrawCoverManager.h"

namespace {
void cover(uint8_t* canvas, const uint8_t* picture) {
    const unsigned top = picture[3];
    // Alpha 128 over an opaque pixel leaves 127 below, 255 together; colour 200 over 100 becomes
    // 38300 / 255 = 150.
    const unsigned below = canvas[3] * (255 - top) / 255;
    const unsigned alpha = top + below;
    // Both pixels are transparent; going on would divide by zero.
    if (alpha == 0) return;
    for (int c = 0; c < 3; ++c) {
        canvas[c] = static_cast<uint8_t>((picture[c] * top + canvas[c] * below) / alpha);
    }
    canvas[3] = static_cast<uint8_t>(alpha);
}
}  // namespace

void DrawCoverManager::onDrawCover() {
    forEachSpan([](uint8_t* canvas, const uint8_t* picture, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) cover(canvas + i * 4, picture + i * 4);
    });
}
