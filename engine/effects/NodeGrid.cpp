/*
 * Renders a node's children into an off-screen texture, then paints that texture as a grid of
 * shrinking tiles. startTiledFade sets the grid and switches the effect on, setTiledFadeProgress
 * moves it along, and visit chooses on each frame between plain node drawing, nothing at full
 * progress, and tiles. When no texture can be made, the content is drawn whole instead. The
 * texture is kept between frames and remade only when the pixel size of the tiled area changes.
 */
#include "engine/effects/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/effects/TiledFadeOutAction.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace qe {

namespace {
// How much of the run one tile takes to shrink away: tiles overlap in time, so the sweep reads as
// a soft diagonal front rather than tiles popping one by one.
constexpr float kTileShrinkShare = 0.5f;

// The counts later divide the area into tiles, so a zero must not get through.
int atLeastOne(int count, const char* what) {
    if (count >= 1) return count;
    logWarning(std::string("tile grid ") + what + " " + std::to_string(count) +
               " is below 1; using 1");
    return 1;
}
}  // namespace

Action* NodeGrid::runTiledFadeOut(int columns, int rows, float duration) {
    return runAction(TiledFadeOutAction::create(duration, columns, rows));
}

void NodeGrid::startTiledFade(int columns, int rows) {
    columns_ = atLeastOne(columns, "column count");
    rows_ = atLeastOne(rows, "row count");
    progress_ = 0;
    effectActive_ = true;
    // Makes even still content be drawn again, since picture_ may hold what an earlier run showed.
    pictureDrawn_ = false;
}

void NodeGrid::setTiledFadeProgress(float progress) {
    // NaN is tested first because std::clamp would let it through.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0f, 1.0f);
}

Size NodeGrid::tiledArea() const {
    const Size& size = getContentSize();
    // One side without a positive length is enough to use the window size for both.
    if (size.width > 0 && size.height > 0) return size;
    return Director::getInstance().getWinSize();
}

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!effectActive_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // At progress 1 every tile has shrunk to nothing, so the off-screen pass is skipped too.
    if (!isVisible() || progress_ >= 1) return;
    const Size area = tiledArea();
    Texture* picture = drawContent(renderer, area);
    if (!picture) {
        Node::visit(renderer, parentTransform);
        return;
    }
    drawTiles(renderer, parentTransform * getNodeToParentTransform(), picture, area);
}

Texture* NodeGrid::drawContent(Renderer& renderer, Size area) {
    // The picture is one pixel per point: on a high-density window the tiles are a little soft,
    // which a transition that lasts a moment can afford.
    const int width = static_cast<int>(std::ceil(area.width));
    const int height = static_cast<int>(std::ceil(area.height));
    // After a failed creation picture_ stays null, so each later frame tries again, while the
    // error is logged only once per node.
    if (!picture_ || picture_->getPixelsWide() != width || picture_->getPixelsHigh() != height) {
        picture_ = width > 0 && height > 0 ? Texture::createRenderTarget(width, height) : nullptr;
        pictureDrawn_ = false;
    }
    if (!picture_) {
        if (!reportedNoPicture_) {
            logError("tile grid \"" + getName() + "\": no off-screen picture of " +
                     std::to_string(width) + "x" + std::to_string(height) +
                     "; drawing the content without tiles");
            reportedNoPicture_ = true;
        }
        return nullptr;
    }
    if (contentStill_ && pictureDrawn_) return picture_.get();
    renderer.pushTarget(picture_.get());
    renderer.clear({0, 0, 0, 0});
    sortAllChildren();
    // The identity puts the children in this node's own space; visit applies the node's transform
    // to the tiles instead, so it is not applied twice.
    for (Node* child : getChildren()) child->visit(renderer, AffineTransform{});
    renderer.popTarget();
    pictureDrawn_ = true;
    return picture_.get();
}

float NodeGrid::tileScale(int column, int row) const {
    // 0 at the lower-left tile, 1 at the upper-right one.
    const int steps = columns_ + rows_ - 2;
    // A 1 × 1 grid has no diagonal to measure along, and place 0 avoids dividing by zero.
    const float place =
        steps > 0 ? static_cast<float>(column + row) / static_cast<float>(steps) : 0;
    // The front runs past 1, up to 1.5, so that the last tile has time to finish. In a 3 × 3 grid
    // the middle tile has place 0.5: it starts at progress 1/3, has scale 0.5 at progress 0.5
    // (front 0.75) and is gone at 2/3.
    const float front = progress_ * (1 + kTileShrinkShare);
    return 1 - std::clamp((front - place) / kTileShrinkShare, 0.0f, 1.0f);
}

void NodeGrid::drawTiles(Renderer& renderer, const AffineTransform& world, Texture* picture,
                         Size area) {
    positions_.clear();
    uvs_.clear();
    const float tileW = area.width / static_cast<float>(columns_);
    const float tileH = area.height / static_cast<float>(rows_);
    const float pictureW = static_cast<float>(picture->getPixelsWide());
    const float pictureH = static_cast<float>(picture->getPixelsHigh());
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const float scale = tileScale(column, row);
            if (scale <= 0) continue;
            const float x0 = tileW * static_cast<float>(column),
                        y0 = tileH * static_cast<float>(row);
            const Vec2 centre{x0 + tileW / 2, y0 + tileH / 2};
            const Vec2 half{tileW / 2 * scale, tileH / 2 * scale};
            // Corners bottom-left, bottom-right, top-right, top-left; the picture's rows run top
            // first.
            const Vec2 corners[4] = {centre - half,
                                     {centre.x + half.x, centre.y - half.y},
                                     centre + half,
                                     {centre.x - half.x, centre.y + half.y}};
            // Texture coordinates span the unshrunk tile, so its picture is scaled down rather
            // than cropped. They divide by the texture's size, not the area's, because the texture
            // was rounded up: an area 100.5 wide ends at 100.5 / 101.
            const float u0 = x0 / pictureW, u1 = (x0 + tileW) / pictureW;
            const float v0 = 1 - y0 / pictureH, v1 = 1 - (y0 + tileH) / pictureH;
            const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            for (int i : Renderer::QUAD_TRIANGLES) {
                positions_.push_back(world.apply(corners[i]));
                uvs_.push_back(uv[i]);
            }
        }
    }
    // The content already carries this node's opacity and colour: the tiles add none.
    colors_.assign(positions_.size(), Color4B{});
    renderer.drawTriangles(picture, positions_.data(), uvs_.data(), colors_.data(),
                           positions_.size());
}

}  // namespace qe
