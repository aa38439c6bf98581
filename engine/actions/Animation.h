#pragma once
// The frames of a frame animation, the time each one shows, and how many times the run repeats.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace qe {

class Animation : public Ref {
public:
    // delayPerFrame in seconds; loops >= 1. Null frames are dropped.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             int loops = 1) {
        return createAutoreleased<Animation>(frames, delayPerFrame, loops);
    }
    // One frame per data file; files that cannot be loaded are left out (logged).
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      int loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    int getLoops() const { return loops_; }
    // Every loop included.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size() * loops_); }
    // Whether a sprite gets back the picture it had once an animation of this stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace qe
