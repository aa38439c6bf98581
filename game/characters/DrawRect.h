#pragma once
// One brush area of a painting move, in canvas pixels with y counted upwards.

#include <cstdint>

// x0 … x1 and y0 … y1 are inclusive. A round area counts only the pixels closer to its centre
// (cx, cy) than the brush radius; a strip of the joining line counts every pixel.
struct DrawRect {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    bool round = false;

    bool operator==(const DrawRect&) const = default;
};
