#pragma once
// Scales a node to a uniform or per-axis scale over a duration, ending exactly there.

#include "engine/actions/ActionInterval.h"

namespace qe {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) {
        return createAutoreleased<ScaleTo>(duration, scale, scale);
    }
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
    }
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(getDuration(), endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace qe
