/*
 * Builds the frame list and timing that Animate plays, mending bad input instead of refusing it:
 * init succeeds even with no frames, and Animate's update then does nothing.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Log.h"

namespace qe {

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      int loops) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& file : files) {
        if (SpriteFrame* frame = SpriteFrame::createWithFile(file)) {
            frames.push_back(frame);
        } else {
            // The remaining frames close up, so the duration shrinks too: five files with one
            // unloadable, at 0.1 s and two loops, last 0.8 s.
            logWarning("animation frame \"" + file + "\" left out: it cannot be loaded");
        }
    }
    return create(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops) {
    for (SpriteFrame* frame : frames) {
        if (frame) frames_.emplace_back(frame);
    }
    if (!std::isfinite(delayPerFrame) || delayPerFrame < 0) {
        logWarning("animation frame delay " + std::to_string(delayPerFrame) +
                   " is not a time; using 0");
        delayPerFrame = 0;
    }
    if (loops < 1) {
        logWarning("animation loop count " + std::to_string(loops) + " is below 1; using 1");
        loops = 1;
    }
    delay_ = delayPerFrame;
    loops_ = loops;
    return true;
}

}  // namespace qe
