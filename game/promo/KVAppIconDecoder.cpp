/*
 * Works through the same bytes twice: first the header alone, which settles the format and the
 * size, then the whole picture. Each return of null fills in why with a phrase such as "is empty",
 * made to follow the icon's name in a log line.
 */
#include "game/promo/KVAppIconDecoder.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/ImageHeader.h"

qe::Image* KVAppIconDecoder::decode(const std::string& bytes, std::string& why) {
    if (bytes.empty()) {
        why = "is empty";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        why = "cannot be read";
        return nullptr;
    }
    std::string headerError;
    const std::optional<qe::ImageHeader> header = qe::ImageHeader::read(stream, &headerError);
    SDL_RWclose(stream);
    if (!header) {
        why = headerError;
        return nullptr;
    }
    // A side of exactly 1024 passes and 1025 is refused; one side over is enough, whatever the
    // other measures.
    if (header->getWidth() > MAX_SIDE || header->getHeight() > MAX_SIDE) {
        why = "is " + std::to_string(header->getWidth()) + " x " +
              std::to_string(header->getHeight()) + " pixels, more than " +
              std::to_string(MAX_SIDE) + " on a side";
        return nullptr;
    }
    qe::Image* image = qe::Image::createWithBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!image) why = "does not decode";
    return image;
}
