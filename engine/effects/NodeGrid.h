#pragma once
// A node that can show its children as a grid of tiles, for tile effects such as a tiled fade-out.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qe {

class Action;

class NodeGrid : public Node {
public:
    static NodeGrid* create() { return createAutoreleased<NodeGrid>(); }
    const char* getTypeName() const override { return "grid"; }

    // Runs a TiledFadeOutAction on this node and returns it.
    Action* runTiledFadeOut(int columns, int rows, float duration);

    // From now on the content is drawn as columns × rows tiles, all whole. Tiles cover the content
    // size, or the window when the content size is zero. Counts below 1 are logged and taken as 1.
    void startTiledFade(int columns, int rows);
    // 0 shows every tile whole, 1 none; tiles shrink away diagonally from the lower-left corner.
    void setTiledFadeProgress(float progress);
    float getTiledFadeProgress() const { return progress_; }
    // Back to drawing the children as they are.
    void stopGridEffect() { effectActive_ = false; }
    bool isGridEffectActive() const { return effectActive_; }
    // Content that does not change while its tiles run (a still picture) is drawn into the
    // off-screen picture once, on the effect's first frame, instead of on every frame.
    void setContentStill(bool still) { contentStill_ = still; }
    int getGridColumns() const { return columns_; }
    int getGridRows() const { return rows_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    Size tiledArea() const;
    // The children drawn into an off-screen picture of the tiled area; null if none can be made.
    Texture* drawContent(Renderer& renderer, Size area);
    void drawTiles(Renderer& renderer, const AffineTransform& world, Texture* picture, Size area);
    float tileScale(int column, int row) const;

    int columns_ = 1, rows_ = 1;
    float progress_ = 0;
    bool effectActive_ = false;
    bool reportedNoPicture_ = false;
    bool contentStill_ = false;
    // The picture holds the content of this run of the effect.
    bool pictureDrawn_ = false;
    RefPtr<Texture> picture_;
    // Reused every frame so that drawing the tiles does not allocate.
    std::vector<Vec2> positions_, uvs_;
    std::vector<Color4B> colors_;
};

}  // namespace qe
