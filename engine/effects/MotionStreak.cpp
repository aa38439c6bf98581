#include "engine/effects/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace qe {

namespace {
// A fade time far longer than any drag would otherwise let a moving node grow the trail without
// end; the oldest points go first beyond this.
constexpr std::size_t kMaxPoints = 4096;
// Ages are sums of 1/60 s steps; this slack lets a point whose age rounds a hair short of the fade
// time go on the step that reaches it.
constexpr double kAgeSlack = 1e-6;

float nonNegative(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    logWarning(std::string("motion streak ") + what + " " + std::to_string(value) +
               " is not usable; using 0");
    return 0;
}
}  // namespace

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    Texture* texture = nullptr;
    if (!textureFile.empty()) {
        Renderer* renderer = Director::getInstance().getRenderer();
        texture = renderer ? renderer->getTextureCache().addImage(textureFile) : nullptr;
        if (!texture) {
            logWarning("motion streak texture \"" + textureFile +
                       "\" cannot be loaded; the stroke is solid");
        }
    }
    return createWithTexture(fadeSeconds, minSegment, strokeWidth, color, texture);
}

bool MotionStreak::init(float fadeSeconds, float minSegment, float strokeWidth,
                        const Color3B& color, Texture* texture) {
    fade_ = nonNegative(fadeSeconds, "fade time");
    minSegment_ = nonNegative(minSegment, "minimum segment");
    stroke_ = nonNegative(strokeWidth, "stroke width");
    texture_ = texture;
    setColor(color);
    return true;
}

void MotionStreak::reset() {
    points_.clear();
    started_ = false;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    // Here rather than in init: leaving a parent with cleanup unschedules it, and the streak may
    // be added again.
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    const Vec2& here = getPosition();
    const float moved = here.distance(lastAdded_);
    if (!started_ || (moved > 0 && moved >= minSegment_)) {
        points_.push_back({here, 0});
        lastAdded_ = here;
        started_ = true;
        if (points_.size() > kMaxPoints) points_.pop_front();
    }
    // After adding, so that a fade time of 0 keeps no point at all.
    while (!points_.empty() && points_.front().age + kAgeSlack >= fade_) points_.pop_front();
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    drawTrail(renderer, parentTransform);
    Node::visit(renderer, parentTransform);
}

void MotionStreak::drawTrail(Renderer& renderer, const AffineTransform& parentTransform) {
    const std::size_t n = points_.size();
    if (n < 2 || fade_ <= 0 || stroke_ <= 0) return;
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    const Color3B& c = getDisplayedColor();
    const float opacity = getDisplayedOpacity();
    Vec2 left[2], right[2];
    Color4B color[2];
    float along[2];
    for (std::size_t i = 0; i < n; ++i) {
        // The stroke's edges stand square to the trail's direction through this point.
        const Vec2 dir =
            (points_[std::min(i + 1, n - 1)].position - points_[i > 0 ? i - 1 : 0].position)
                .normalized();
        const Vec2 side = Vec2{-dir.y, dir.x} * (stroke_ / 2);
        const std::size_t k = i % 2;
        left[k] = parentTransform.apply(points_[i].position + side);
        right[k] = parentTransform.apply(points_[i].position - side);
        const double life = std::clamp(1 - points_[i].age / fade_, 0.0, 1.0);
        color[k] = {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(opacity * life))};
        along[k] = static_cast<float>(i) / static_cast<float>(n - 1);
        if (i == 0) continue;
        const std::size_t j = 1 - k;  // the previous point
        const Vec2 quad[4] = {left[j], right[j], right[k], left[k]};
        const Vec2 uv[4] = {{0, along[j]}, {1, along[j]}, {1, along[k]}, {0, along[k]}};
        const Color4B col[4] = {color[j], color[j], color[k], color[k]};
        for (int v : {0, 1, 2, 0, 2, 3}) {
            positions_.push_back(quad[v]);
            uvs_.push_back(uv[v]);
            colors_.push_back(col[v]);
        }
    }
    renderer.drawTriangles(texture_.get(), positions_.data(), uvs_.data(), colors_.data(),
                           positions_.size());
}

}  // namespace qe
