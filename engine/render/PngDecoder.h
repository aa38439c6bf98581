#pragma once
// Decodes a PNG from a stream straight into 8-bit RGBA rows (top first), whatever its
// colour type and depth: 16-bit channels cut to 8, palettes, grey and transparency keys expanded,
// an opaque alpha added where the file has none. Logs nothing and touches no shared state, so
// any thread may decode.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace qe {

class PngDecoder {
public:
    // The picture's size and rows into width, height and rgba; "" when it went well, else what
    // went wrong, in words that follow "cannot decode image …: ".
    static std::string decode(SDL_RWops* stream, int& width, int& height,
                              std::vector<uint8_t>& rgba);

    // A file up to this size is read whole and tried on the fast decoder first.
    static constexpr long long MAX_DIRECT_BYTES = 16 * 1024 * 1024;
};

}  // namespace qe
