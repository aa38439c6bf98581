#pragma once
// Renders one scene file, its timeline played to a frame, onto a canvas of the design size.

#include <optional>
#include <string>

namespace qe {
class Image;
}

namespace qe::tools {

class SceneSnapshot {
public:
    // The canvas: landscape, or portrait for files laid out taller than wide.
    static constexpr int LONG_SIDE = 1024;
    static constexpr int SHORT_SIDE = 680;

    // Loads file into a fresh running scene, plays its timeline from frame 0 to frame (nullopt:
    // the last frame) in game time, so particles and other actions run too, and draws it with
    // its design rectangle centred on the canvas (shrunk to fit if larger). The picture is
    // autoreleased: retain it before the next frame. Null when the file does not load (logged).
    static Image* render(const std::string& file, std::optional<int> frame);
};

}  // namespace qe::tools
