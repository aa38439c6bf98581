/*
 * Takes a PNG in memory to RGBA rows in stages, returning false at the first thing it does not
 * accept. The header and chunk list are checked first, then the compressed data is inflated into
 * one buffer that it must fill exactly. The row filters are undone in that buffer from top to
 * bottom, since a row may build on the one above. Last, the rows are packed or widened to four
 * bytes a pixel, and only then are the caller's outputs written.
 */
#include "engine/render/PngDirectDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace qe {

namespace {

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would run
// into the sign bit.
uint32_t bigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Picks the neighbour (left a, above b, above-left c) nearest to a + b - c. For 50, 60 and 52 the
// estimate is 58, the distances are 8, 2 and 6, and b wins. Ties go to a, then b; the encoder
// counts on the same order.
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; prior is the row above, already unfiltered (null on top).
bool unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, std::size_t length,
              std::size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            // Runs left to right because each byte adds the already restored one a pixel back; the
            // first pixel has no left neighbour and stays as it is.
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            if (prior)
                for (std::size_t i = 0; i < length; ++i)
                    row[i] = static_cast<uint8_t>(row[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int up = prior ? prior[i] : 0;
                row[i] = static_cast<uint8_t>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                const uint8_t left = i >= bpp ? row[i - bpp] : 0;
                const uint8_t up = prior ? prior[i] : 0;
                const uint8_t corner = prior && i >= bpp ? prior[i - bpp] : 0;
                row[i] = static_cast<uint8_t>(row[i] + paeth(left, up, corner));
            }
            return true;
        default:
            return false;
    }
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool PngDirectDecoder::decode(const uint8_t* png, std::size_t size, int& width, int& height,
                              std::vector<uint8_t>& rgba) {
    // The signature and IHDR: 8-bit, RGB (2) or RGBA (6), the standard compression and
    // filtering, no interlacing.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 33 bytes are the signature (8) and IHDR's length, type, 13 data bytes and checksum, so
    // the fixed offsets read below all lie inside the file.
    if (size < 33 || std::memcmp(png, kSignature, 8) != 0 || bigEndian(png + 8) != 13 ||
        std::memcmp(png + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t w = bigEndian(png + 16), h = bigEndian(png + 20);
    const uint8_t depth = png[24], colorType = png[25];
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF || depth != 8 ||
        (colorType != 2 && colorType != 6) || png[26] != 0 || png[27] != 0 || png[28] != 0 ||
        libdeflate_crc32(0, png + 12, 17) != bigEndian(png + 29)) {
        return false;
    }
    // The chunks up to IEND: the compressed stream gathered from the IDAT ones, each checked.
    // A transparency key, or any critical chunk this does not know, goes to the general decoder.
    std::vector<std::pair<const uint8_t*, std::size_t>> pieces;
    bool ended = false;
    for (std::size_t at = 33; !ended;) {
        // at never passes size, so the subtraction cannot wrap. The 12 bytes are a chunk's length,
        // type and checksum fields.
        if (size - at < 12) return false;
        const uint32_t length = bigEndian(png + at);
        const uint8_t* type = png + at + 4;
        if (length > size - at - 12) return false;
        // A capital first letter marks a critical chunk: 'P' (0x50) has bit 0x20 clear, 't' (0x74)
        // has it set, which is why tRNS must be named below.
        const bool critical = (type[0] & 0x20) == 0;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (libdeflate_crc32(0, type, length + 4) != bigEndian(type + 4 + length)) return false;
            pieces.emplace_back(type + 4, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 ||
                   (critical && std::memcmp(type, "PLTE", 4) != 0)) {
            return false;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // One IDAT chunk (the usual case) is inflated where it lies; several are joined first.
    std::vector<uint8_t> joined;
    const uint8_t* compressed = pieces.empty() ? nullptr : pieces[0].first;
    std::size_t compressedSize = pieces.empty() ? 0 : pieces[0].second;
    if (pieces.size() > 1) {
        for (const auto& [data, length] : pieces) joined.insert(joined.end(), data, data + length);
        compressed = joined.data();
        compressedSize = joined.size();
    }
    if (!compressed) return false;
    const std::size_t bpp = colorType == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    const std::size_t rows = h;
    // The inflated rows, each after its filter byte.
    std::vector<uint8_t> raw(rows * (stride + 1));
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
        libdeflate_alloc_decompressor());
    // Given a place for the real size, libdeflate reports success even when the stream ends early,
    // so the size is compared as well.
    std::size_t inflated = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), compressed, compressedSize, raw.data(),
                                   raw.size(), &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != raw.size()) {
        return false;
    }
    const uint8_t* prior = nullptr;
    for (std::size_t y = 0; y < rows; ++y) {
        uint8_t* row = raw.data() + y * (stride + 1);
        if (!unfilter(row[0], row + 1, prior, stride, bpp)) return false;
        prior = row + 1;
    }
    const std::size_t outStride = static_cast<std::size_t>(w) * 4;
    // Row y moves y + 1 bytes towards the front, so going from the top down never overwrites a row
    // still to be moved. With two pixels a row, row 1 goes from bytes 10–17 to 8–15; the ranges
    // overlap, hence memmove.
    if (bpp == 4) {
        // The rows closed up over their filter bytes: the inflated buffer becomes the picture.
        for (std::size_t y = 0; y < rows; ++y)
            std::memmove(raw.data() + y * outStride, raw.data() + y * (stride + 1) + 1, stride);
        raw.resize(rows * outStride);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        rgba = std::move(raw);
        return true;
    }
    // RGB rows grow (two pixels from 6 bytes to 8), so widening them in place from the top would
    // overwrite rows not yet read.
    std::vector<uint8_t> out(rows * outStride);
    for (std::size_t y = 0; y < rows; ++y) {
        const uint8_t* from = raw.data() + y * (stride + 1) + 1;
        uint8_t* to = out.data() + y * outStride;
        for (std::size_t x = 0; x < w; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 0xFF;
        }
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba = std::move(out);
    return true;
}

}  // namespace qe
