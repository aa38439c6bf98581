/*
 * Linear searches over a garment list that return copies, the first match winning when there are
 * duplicates.
 */
#include "game/characters/DRESS_GARMENT.h"

#include <algorithm>

DRESS_GARMENT DRESS_GARMENT::find(const std::vector<DRESS_GARMENT>& garments, int kind) {
    auto it = std::find_if(garments.begin(), garments.end(),
                           [kind](const DRESS_GARMENT& g) { return g.kind == kind; });
    if (it != garments.end()) return *it;
    // Its item count is 0 and both member pointers are null, so check setItem and dress before
    // calling through them.
    DRESS_GARMENT missing;
    missing.kind = kind;
    return missing;
}

DRESS_GARMENT DRESS_GARMENT::findTool(const std::vector<DRESS_GARMENT>& garments,
                                      const std::string& tool) {
    auto it = std::find_if(garments.begin(), garments.end(),
                           [&tool](const DRESS_GARMENT& g) { return g.tool == tool; });
    return it != garments.end() ? *it : DRESS_GARMENT{};
}
