#include "game/characters/DrawManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace {

// Half the width of a strip of the joining line.
constexpr int kStripHalfWidth = 5;
// Brush points farther out than this many pixels are held at it, so no coordinate overflows.
constexpr float kFar = 1 << 24;

float clampFar(float v) {
    return std::fmax(-kFar, std::fmin(kFar, v));
}

// Truncation toward zero, as every brush coordinate is taken.
int32_t whole(float v) {
    return static_cast<int32_t>(clampFar(v));
}

bool finite(const qe::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

DrawManager* DrawManager::getInstance() {
    static DrawManager* const instance = new DrawManager();
    return instance;
}

void DrawManager::onDrawBegan(const qe::Vec2& point) {
    lastPoint_ = point;
}

void DrawManager::onDrawImage(qe::Sprite* node, const qe::Vec2& point, const std::string& initFile,
                              const std::string& drawFile, DRAWTYPE type, int radius, bool isAuto) {
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    qe::Image* canvas = getInitImageIcon(initFile);
    qe::Image* picture = getDrawImageIcon(drawFile);
    setInitImage(canvas);
    setDrawImage(picture);
    drawRects_.clear();
    changed_ = false;
    const qe::Vec2 last = lastPoint_;
    lastPoint_ = point;
    if (!node || !canvas || !picture) return;
    if (canvas->getWidth() != picture->getWidth() || canvas->getHeight() != picture->getHeight()) {
        const std::string pair = initFile + "|" + drawFile;
        if (mismatch_ != pair) {
            qe::logError("painting: \"" + drawFile + "\" is not the size of its canvas \"" +
                         initFile + "\"; nothing is painted with it");
            mismatch_ = pair;
        }
        return;
    }
    // Changes waiting for another node are shown before this one takes the refreshes.
    if (pending_ && (pendingNode_.get() != node || pendingFile_ != initFile)) onRefresh();
    pendingNode_.reset(node);
    pendingFile_ = initFile;

    const qe::Vec2 p = node->convertToNodeSpace(last);
    const qe::Vec2 q = node->convertToNodeSpace(point);
    // A node that cannot be drawn on (scaled to nothing) gives no canvas point.
    if (finite(p) && finite(q))
        addDrawRects({clampFar(p.x), clampFar(p.y)}, {clampFar(q.x), clampFar(q.y)});
    applyBlend();

    if (changed_) pending_ = true;
    const bool due = refreshCount_ > 1;
    ++refreshCount_;
    if (due && changed_) onRefresh();
}

void DrawManager::addDrawRects(const qe::Vec2& p, const qe::Vec2& q) {
    const int r = getRadius();
    drawRects_.push_back({whole(q.x - r), whole(q.x + r), whole(q.y - r), whole(q.y + r),
                          whole(q.x), whole(q.y), true});
    if (!getIsAuto()) return;

    const int32_t dx = whole(q.x - p.x);
    const int32_t dy = whole(q.y - p.y);
    const float slope = (q.y - p.y) / (q.x - p.x);
    const qe::Image* canvas = getInitImage();
    // Strips whose line point lies this far off the canvas along the line's main axis cannot
    // reach it: they are not built, so a stroke from far away costs no more than one across.
    const float margin = kStripHalfWidth + 2;
    auto steps = [](float from, float sign, float low, float high, int32_t count) {
        // The k for which from + sign·k lies within [low, high], within 0 … count.
        float k0 = sign > 0 ? low - from : from - high;
        float k1 = sign > 0 ? high - from : from - low;
        return std::pair<int32_t, int32_t>{whole(std::fmax(0.0f, std::floor(k0))),
                                           whole(std::fmin(float(count), std::ceil(k1)))};
    };
    if (std::abs(dy) < std::abs(dx)) {
        const float sign = q.x - p.x < 0 ? -1.0f : 1.0f;
        const auto [from, to] =
            steps(p.x, sign, -margin, float(canvas->getWidth()) + margin, std::abs(dx));
        for (int32_t k = from; k <= to; ++k) addStrip(p.x + sign * k, p.y + sign * slope * k, true);
    } else {
        const float sign = q.y - p.y < 0 ? -1.0f : 1.0f;
        const auto [from, to] =
            steps(p.y, sign, -margin, float(canvas->getHeight()) + margin, std::abs(dy));
        // The first line point is P itself, also when P and Q coincide and the slope is none.
        for (int32_t k = from; k <= to; ++k) {
            addStrip(k == 0 ? p.x : p.x + sign * k / slope, p.y + sign * k, false);
        }
    }
}

void DrawManager::addStrip(float x, float y, bool vertical) {
    const float w = vertical ? kStripHalfWidth : float(getRadius());
    const float h = vertical ? float(getRadius()) : kStripHalfWidth;
    drawRects_.push_back(
        {whole(x - w), whole(x + w), whole(y - h), whole(y + h), whole(x), whole(y), false});
}

void DrawManager::applyBlend() {
    switch (getDrawType()) {
        case DRAW_COPY:
            onDrawCopy();
            break;
        case DRAW_CLEAR:
            onDrawClear();
            break;
        case DRAW_COVER:
            onDrawCover();
            break;
        default:
            break;
    }
}

void DrawManager::onDrawEnd() {
    if (pending_) onRefresh();
}

void DrawManager::onRefresh() {
    refreshCount_ = 0;
    pending_ = false;
    qe::Sprite* node = pendingNode_.get();
    DrawImageIcon* icon = findInitIcon(pendingFile_);
    // A node gone with its screen shows nothing; its canvas keeps the strokes all the same.
    if (!node || !icon || !icon->image) return;
    // The texture made for this canvas is refreshed in place; a new one only the first time, or
    // when the renderer it lived on has closed.
    if (!icon->texture || !icon->texture->updateWithImage(icon->image)) {
        icon->texture = qe::Texture::createWithImage(icon->image);
    }
    if (icon->texture && node->getTexture() != icon->texture.get()) {
        node->setTexture(icon->texture.get());
    }
}

void DrawManager::onClearDrawImage(const std::string& file) {
    DrawImageIcon* icon = findInitIcon(file);
    if (!icon || !icon->image) return;
    qe::Image* fresh = qe::Image::createWithFile(file);
    if (!fresh) {
        qe::logError("painting: \"" + file + "\" cannot be read again; its strokes stay");
        return;
    }
    if (fresh->getWidth() == icon->image->getWidth() &&
        fresh->getHeight() == icon->image->getHeight()) {
        // In place: the current move's canvas stays the same image.
        std::memcpy(icon->image->getData(), fresh->getData(), fresh->getDataLength());
    } else {
        icon->image = fresh;
    }
}
