#include "game/promo/KVAppIconDecoder.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/ImageHeader.h"

std::string KVAppIconDecoder::getRefusal(const std::string& bytes) {
    if (bytes.empty()) return "is empty";
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return "cannot be read";
    std::string headerError;
    const std::optional<qe::ImageHeader> header = qe::ImageHeader::read(stream, &headerError);
    SDL_RWclose(stream);
    if (!header) return headerError;
    if (header->getWidth() > MAX_SIDE || header->getHeight() > MAX_SIDE) {
        return "is " + std::to_string(header->getWidth()) + " x " +
               std::to_string(header->getHeight()) + " pixels, more than " +
               std::to_string(MAX_SIDE) + " on a side";
    }
    return "";
}

qe::RefPtr<qe::Image> KVAppIconDecoder::decode(const std::string& bytes, std::string& why) {
    why = getRefusal(bytes);
    if (!why.empty()) return {};
    std::string failure;
    qe::RefPtr<qe::Image> image = qe::Image::createOwnedWithBytes(
        std::vector<uint8_t>(bytes.begin(), bytes.end()), MAX_SIDE, failure);
    if (!image) why = "does not decode (" + failure + ")";
    return image;
}
