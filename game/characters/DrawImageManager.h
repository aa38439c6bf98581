#pragma once
// The painting's images, settings and caches, and the walk over the pixels of the brush areas
// that every blend shares.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "game/characters/DrawImageIcon.h"
#include "game/characters/DrawRect.h"

// How a brush move takes a canvas pixel from the finished picture.
enum DRAWTYPE {
    // The canvas pixel becomes the picture's pixel.
    DRAW_COPY = 0,
    // The canvas pixel becomes transparent; the picture is not read.
    DRAW_CLEAR = 1,
    // The picture's pixel is laid over the canvas pixel by its alpha.
    DRAW_COVER = 2,
};

// Canvases and pictures are loaded once per file name and kept for the rest of the run; a canvas
// keeps its strokes until it is reloaded from its file.
class DrawImageManager {
public:
    virtual ~DrawImageManager() = default;
    DrawImageManager(const DrawImageManager&) = delete;
    DrawImageManager& operator=(const DrawImageManager&) = delete;

    // The canvas and the finished picture of the current move.
    virtual qe::Image* getInitImage() const { return initImage_.get(); }
    virtual void setInitImage(qe::Image* image) { initImage_ = image; }
    virtual qe::Image* getDrawImage() const { return drawImage_.get(); }
    virtual void setDrawImage(qe::Image* image) { drawImage_ = image; }
    // Join each brush point to the previous one.
    virtual bool getIsAuto() const { return isAuto_; }
    virtual void setIsAuto(bool joined) { isAuto_ = joined; }
    // The brush radius in canvas pixels.
    virtual int getRadius() const { return radius_; }
    virtual void setRadius(int radius) { radius_ = radius; }
    virtual DRAWTYPE getDrawType() const { return drawType_; }
    virtual void setDrawType(DRAWTYPE type) { drawType_ = type; }
    // A number kept for callers; painting does not read it.
    virtual int getDrawLockNum() const { return drawLockNum_; }
    virtual void setDrawLockNum(int number) { drawLockNum_ = number; }

    // The cached canvas or picture of that file, loaded and cached on a miss; null when the file
    // does not load (reported once by the loader, and not read again).
    qe::Image* getInitImageIcon(const std::string& file) { return getInitIcon(file).image.get(); }
    qe::Image* getDrawImageIcon(const std::string& file) {
        return getIcon(drawIcons_, file).image.get();
    }

    // The brush areas of the last move, in the order they were built and applied.
    const std::vector<DrawRect>& getDrawRects() const { return drawRects_; }
    // The last pass changed at least one pixel.
    bool getChanged() const { return changed_; }

protected:
    DrawImageManager() = default;

    DrawImageIcon& getInitIcon(const std::string& file) { return getIcon(initIcons_, file); }
    // The cached canvas of that file, or null when it was never loaded.
    DrawImageIcon* findInitIcon(const std::string& file);

    // Calls span(canvas pixels, picture pixels, count) for every run of one row of a brush area
    // that lies on the canvas (and, for a round area, inside the brush), area by area in order,
    // and sets changed when there was any. The canvas and the picture are the current ones and
    // have the same size. Canvas pixel (x, y), y counted upwards, sits at byte
    // (x + width × (height − y)) × 4: so 0 ≤ x < width and 1 ≤ y ≤ height; y = 0 would fall
    // below the last row.
    template <class Span>
    void forEachSpan(Span span) {
        qe::Image* canvas = getInitImage();
        const qe::Image* picture = getDrawImage();
        const int64_t width = canvas->getWidth();
        const int64_t height = canvas->getHeight();
        uint8_t* to = canvas->getData();
        const uint8_t* from = picture->getData();
        const int64_t radius2 = int64_t{radius_} * radius_;
        for (const DrawRect& rect : drawRects_) {
            const int64_t left = std::max<int64_t>(rect.x0, 0);
            const int64_t right = std::min<int64_t>(rect.x1, width - 1);
            const int64_t bottom = std::max<int64_t>(rect.y0, 1);
            const int64_t top = std::min<int64_t>(rect.y1, height);
            for (int64_t y = bottom; y <= top && left <= right; ++y) {
                int64_t x0 = left;
                int64_t x1 = right;
                if (rect.round) {
                    const int64_t dy = y - rect.cy;
                    const int64_t room = radius2 - dy * dy;
                    if (room <= 0) continue;
                    const int64_t reach = reachBelow(room);
                    x0 = std::max<int64_t>(x0, rect.cx - reach);
                    x1 = std::min<int64_t>(x1, rect.cx + reach);
                    if (x0 > x1) continue;
                }
                const auto offset = static_cast<std::size_t>(((height - y) * width + x0) * 4);
                span(to + offset, from + offset, static_cast<std::size_t>(x1 - x0 + 1));
                changed_ = true;
            }
        }
    }

    std::vector<DrawRect> drawRects_;
    bool changed_ = false;
    // Moves since the shown texture was last refreshed.
    int refreshCount_ = 0;
    // The previous brush point, in world coordinates.
    qe::Vec2 lastPoint_;

private:
    static DrawImageIcon& getIcon(std::unordered_map<std::string, DrawImageIcon>& cache,
                                  const std::string& file);
    // The largest whole d with d² < room (room ≥ 1): how far a row of the round brush reaches.
    static int64_t reachBelow(int64_t room) {
        auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
        while (d > 0 && d * d >= room) --d;
        while ((d + 1) * (d + 1) < room) ++d;
        return d;
    }

    std::unordered_map<std::string, DrawImageIcon> initIcons_;
    std::unordered_map<std::string, DrawImageIcon> drawIcons_;
    qe::RefPtr<qe::Image> initImage_;
    qe::RefPtr<qe::Image> drawImage_;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = DRAW_COPY;
    int drawLockNum_ = 0;
};
