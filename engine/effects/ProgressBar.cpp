/*
 * Draws a sprite's texture cut to a percentage of its width, using the sprite as the source of
 * picture, flips, tint, opacity and blend mode. Loading by file goes through the sprite form of
 * init, which fails on null. setSprite keeps a reference and copies the content size once, and
 * draw reads the current percentage.
 */
#include "engine/effects/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace qe {

bool ProgressBar::init(const std::string& file) {
    return init(Sprite::create(file));
}

bool ProgressBar::init(Sprite* sprite) {
    if (!sprite) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressBar::setPercentage(float percent) {
    if (std::isnan(percent)) {
        logWarning("progress bar \"" + getName() + "\": percentage is not a number; kept at " +
                   std::to_string(percent_));
        return;
    }
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world) {
    Texture* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || percent_ <= 0) return;
    const float fraction = percent_ / 100.0f;
    // Cut the picture as it is seen: on a mirrored sprite the left of the screen is the right
    // of the texture.
    Rect part = sprite_->getTextureRect();
    // For a part 200 wide at 25 percent, cut is 150 and 50 remain; when mirrored, the origin also
    // moves 150 to the right.
    const float cut = part.size.width * (1 - fraction);
    part.size.width -= cut;
    if (sprite_->isFlippedX()) part.origin.x += cut;
    const Size size = getContentSize();
    const Color3B& own = getDisplayedColor();
    const Color3B& tint = sprite_->getColor();
    // The product is computed as int, so it cannot overflow a byte; 255 leaves the other value
    // unchanged, and 128 with 128 gives 64.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    const Color4B color{mix(own.r, tint.r), mix(own.g, tint.g), mix(own.b, tint.b),
                        mix(getDisplayedOpacity(), sprite_->getOpacity())};
    renderer.drawQuad(texture, part, sprite_->isFlippedX(), sprite_->isFlippedY(),
                      {size.width * fraction, size.height}, world, color, sprite_->getBlendMode());
}

}  // namespace qe
