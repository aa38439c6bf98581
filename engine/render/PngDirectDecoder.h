#pragma once
// Decodes the PNGs pictures are nearly always stored as (8-bit RGB or RGBA, not interlaced, no
// transparency key) in one go: the whole compressed stream inflated at once by a fast inflater,
// then the rows unfiltered in place. Any other picture, and any fault, is left to the general
// decoder, which says what is wrong with it. Touches no shared state, so any thread may decode.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qe {

class PngDirectDecoder {
public:
    // The picture's size and 8-bit RGBA rows (top first) into width, height and rgba from a
    // whole PNG in memory; false, with the outputs left as they were, when it does not take it.
    static bool decode(const uint8_t* png, std::size_t size, int& width, int& height,
                       std::vector<uint8_t>& rgba);
};

}  // namespace qe
