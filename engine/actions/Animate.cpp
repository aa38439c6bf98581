#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qe {

namespace {
// Frame boundaries fall on sums of 1/60 s steps that float rounding can carry a hair past; this
// slack (a small part of one frame) keeps such a step on the frame it ends.
constexpr double kBoundarySlack = 1e-4;
}  // namespace

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    setDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        logWarning("a frame animation runs only on a sprite; \"" + target->getName() + "\" is a " +
                   target->getTypeName());
        return;
    }
    originalTexture_ = sprite_->getTexture();
    originalRect_ = sprite_->getTextureRect();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const std::size_t count = frames.size();
    const std::size_t total = count * static_cast<std::size_t>(animation_->getLoops());
    // Frame k shows while the elapsed time is in (k, k + 1] delays, so every frame stays on screen
    // for its whole delay, the last one included.
    const double position = std::ceil(static_cast<double>(t) * total - kBoundarySlack) - 1;
    const std::size_t step = std::min(static_cast<std::size_t>(std::max(0.0, position)), total - 1);
    const std::size_t index = step % count;
    if (static_cast<int>(index) == currentFrame_) return;
    currentFrame_ = static_cast<int>(index);
    const SpriteFrame* frame = frames[index].get();
    sprite_->setTexture(frame->getTexture());
    sprite_->setTextureRect(frame->getRect());
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setTexture(originalTexture_.get());
        sprite_->setTextureRect(originalRect_);
    }
    sprite_ = nullptr;
    originalTexture_.reset();
    ActionInterval::stop();
}

}  // namespace qe
