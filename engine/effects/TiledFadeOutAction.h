#pragma once
// Makes a grid node's content vanish tile by tile, diagonally from the lower-left corner to the
// upper-right one, over a duration.

#include "engine/actions/ActionInterval.h"

namespace qe {

class NodeGrid;

class TiledFadeOutAction : public ActionInterval {
public:
    static TiledFadeOutAction* create(float duration, int columns, int rows) {
        return createAutoreleased<TiledFadeOutAction>(duration, columns, rows);
    }
    bool init(float duration, int columns, int rows);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Finished, the grid stays empty until its effect is stopped; stopped early, it draws its
    // content whole again.
    void stop() override;
    TiledFadeOutAction* clone() const override { return create(getDuration(), columns_, rows_); }

private:
    NodeGrid* grid_ = nullptr;  // the target, while running
    int columns_ = 1, rows_ = 1;
};

}  // namespace qe
