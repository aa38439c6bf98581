/*
 * Zeroes all four bytes of every pixel the brush covers.
 */
#include "game/characters/DrawClearManager.h"

#include <cstring>

void DrawClearManager::onDrawClear() {
    forEachSpan([](uint8_t* canvas, const uint8_t*, std::size_t count) {
        std::memset(canvas, 0, count * 4);
    });
}
