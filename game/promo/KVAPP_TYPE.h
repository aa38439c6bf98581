#pragma once
// One of the maker's other apps, as the promotion service lists it.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

struct KVAPP_TYPE {
    // The entry's place in the reply's list, counting from 1; entries the client skipped (the
    // app itself) still count, so an id names the same entry on the service's side.
    int id = 0;
    std::string name;
    // What the host is asked to open.
    std::string url;
    // Where the icon is downloaded from.
    std::string imageUrl;
    std::string package;
    // The decoded icon; null until it has been downloaded.
    qe::RefPtr<qe::Image> image;
};
