/*
 * Overwrites covered canvas pixels with the picture's bytes, alpha included, without blending.
 */
#include "game/characters/DrawCopyManager.h"

#include <cstring>

void DrawCopyManager::onDrawCopy() {
    forEachSpan([](uint8_t* canvas, const uint8_t* picture, std::size_t count) {
        std::memcpy(canvas, picture, count * 4);
    });
}
