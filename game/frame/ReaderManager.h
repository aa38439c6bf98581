#pragma once
// Loads scene files and fits them to the window: a scale mode and a placement for a design size.

#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

enum ALIGNTYPE {
    ALIGN_NONE = 1,
    ALIGN_CENTER = 2,
    ALIGN_BOTTOM_LEFT = 3,
    ALIGN_TOP_LEFT = 4,
    ALIGN_LEFT = 5,
    ALIGN_TOP = 6,
    ALIGN_BOTTOM_RIGHT = 7,
    ALIGN_TOP_RIGHT = 8,
    ALIGN_RIGHT = 9,
    ALIGN_BOTTOM = 10,
};

enum SCALETYPE {
    SCALE_NONE = 1,
    SCALE_COVER = 2,
    SCALE_FIT = 3,
    SCALE_STRETCH = 4,
    SCALE_FIT_WIDTH = 5,
    SCALE_FIT_HEIGHT = 6,
};

class ReaderManager {
public:
    // The tag every scene-file timeline runs under.
    static constexpr int TIMELINE_TAG = 1101;

    // The file's node, scaled and placed for a w × h design; null when the file cannot be loaded.
    static qe::Node* getNodeFromStudio(const std::string& file, ALIGNTYPE align, SCALETYPE scale,
                                       float w, float h);
    // The same, with the file's timeline running on it from frame 0.
    static qe::Node* getActionNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                             SCALETYPE scale, bool loop, float w, float h);
    // Only the file's timeline, started from frame 0, for a node loaded from the same file.
    static qe::Action* getActionFromStudio(const std::string& file, bool loop);
};
