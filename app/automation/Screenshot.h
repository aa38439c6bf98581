#pragma once
// Saves what the window shows now as a PNG.

#include <string>

namespace quillora {

class Screenshot {
public:
    Screenshot() = delete;

    // Draws the running scene and writes the window's pixels; false (logged) without a renderer
    // or when the file cannot be written.
    static bool save(const std::string& path);
};

}  // namespace quillora
