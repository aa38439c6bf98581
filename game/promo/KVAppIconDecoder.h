#pragma once
// Turns the bytes of a downloaded app icon into a picture, refusing what is no small picture.

#include <string>

#include "engine/render/Image.h"

class KVAppIconDecoder {
public:
    // An icon is drawn 80 points wide: a larger side than this is refused from the picture's
    // header, before anything is decoded.
    static constexpr int MAX_SIDE = 1024;

    // The decoded picture (autoreleased), or null with why filled in when the bytes are no PNG
    // or JPEG, or the picture is larger than MAX_SIDE on a side, or it does not decode.
    static qe::Image* decode(const std::string& bytes, std::string& why);
};
