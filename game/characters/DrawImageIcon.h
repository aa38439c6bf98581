#pragma once
// One painting image kept by file name: a canvas or a finished picture.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

// The image is owned by the cache for the rest of the run; null when the file did not load, so
// a missing file is reported once and not read again on every move. A canvas also keeps the
// texture that shows it on screen, refreshed in place instead of made anew for every refresh.
struct DrawImageIcon {
    std::string file;
    qe::RefPtr<qe::Image> image;
    qe::RefPtr<qe::Texture> texture;
};
