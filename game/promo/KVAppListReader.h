#pragma once
// Reads the promotion service's app-list reply into the apps the widgets show.

#include <optional>
#include <string>
#include <vector>

#include "game/promo/KVAPP_TYPE.h"

class KVAppListReader {
public:
    // A name longer than this many characters is cut there: a label of any length would make a
    // texture of any width.
    static constexpr std::size_t MAX_NAME_LENGTH = 32;

    // The entries of the reply's data.apps array, without the one whose package is
    // ownPackage; ids count every element, the skipped one included. A member that is missing
    // or not a string reads as "". Nullopt, with why filled in, when the body is not JSON; a
    // JSON body without the array is an empty list.
    static std::optional<std::vector<KVAPP_TYPE>> read(const std::string& body,
                                                       const std::string& ownPackage,
                                                       std::string& why);
};
