#pragma once
// An overview picture: thumbnails of rendered scene files in a grid, each captioned with its name.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace qe::tools {

class ContactSheet {
public:
    static constexpr int COLUMNS = 6;
    static constexpr int CELL_WIDTH = 256;
    static constexpr int CELL_HEIGHT = 208;

    // Draws the cell now (it needs the renderer): the picture shrunk into it, or a marked empty
    // cell when picture is null (the file did not load).
    void add(const std::string& caption, const Image* picture);
    // Every cell, in the order added, left to right and top to bottom; false (logged) on failure.
    bool save(const std::string& path) const;

private:
    std::vector<RefPtr<Image>> cells_;
};

}  // namespace qe::tools
