#pragma once
// Turns the bytes of a downloaded app icon into a picture, refusing what is no small picture.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

class KVAppIconDecoder {
public:
    // An icon is drawn 80 points wide: a larger side than this is refused from the picture's
    // header, before anything is decoded.
    static constexpr int MAX_SIDE = 1024;

    // Why the bytes are no icon, from their header alone (cheap enough for the frame thread):
    // empty, no PNG or JPEG, or larger than MAX_SIDE on a side; "" when they may be decoded.
    static std::string getRefusal(const std::string& bytes);
    // The decoded picture, or null with why filled in (the refusal, or that it does not decode).
    // Safe on any thread: nothing is logged and the picture is not autoreleased, the pointer
    // holds its only reference.
    static qe::RefPtr<qe::Image> decode(const std::string& bytes, std::string& why);
};
