#include "engine/render/PngDecoder.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/render/PngDirectDecoder.h"

namespace qe {

namespace {

// What the library says went wrong, kept for the caller; the jump back is libpng's own.
struct Failure {
    char message[160] = "";
};

void readFromStream(png_structp png, png_bytep into, png_size_t count) {
    if (SDL_RWread(static_cast<SDL_RWops*>(png_get_io_ptr(png)), into, 1, count) != count)
        png_error(png, "the data ends too soon");
}

void onError(png_structp png, png_const_charp message) {
    Failure* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::strncpy(failure->message, message, sizeof failure->message - 1);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Sets the transforms that give 8-bit RGBA and sizes the rows; the part of the decoding that
// may jump back on an error holds nothing that needs destroying.
bool readRows(png_structp png, png_infop info, int& width, int& height, std::vector<uint8_t>& rgba,
              std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(png_get_image_width(png, info)) * 4)
        png_error(png, "the picture does not become 8-bit RGBA");
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    return true;
}

}  // namespace

std::string PngDecoder::decode(SDL_RWops* stream, int& width, int& height,
                               std::vector<uint8_t>& rgba) {
    // The common pictures go the fast way, from the whole file in memory; anything else, and
    // anything it finds wrong, the general way, which reads as it goes and names the fault.
    const Sint64 start = SDL_RWtell(stream);
    const Sint64 size = SDL_RWsize(stream);
    if (start >= 0 && size > start && size - start <= MAX_DIRECT_BYTES) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size - start));
        if (SDL_RWread(stream, bytes.data(), 1, bytes.size()) == bytes.size() &&
            PngDirectDecoder::decode(bytes.data(), bytes.size(), width, height, rgba)) {
            return "";
        }
        if (SDL_RWseek(stream, start, RW_SEEK_SET) != start) return "the data cannot be read again";
    }
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    png_set_read_fn(png, stream, readFromStream);
    std::vector<png_bytep> rows;
    const bool read = readRows(png, info, width, height, rgba, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (read) return "";
    rgba.clear();
    width = height = 0;
    return failure.message;
}

}  // namespace qe
