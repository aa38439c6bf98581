#pragma once
// Multiplies a node's scale, uniformly or per axis, over a duration.

#include "engine/actions/ScaleTo.h"

namespace qe {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) {
        return createAutoreleased<ScaleBy>(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY) {
        return createAutoreleased<ScaleBy>(duration, factorX, factorY);
    }
    bool init(float duration, float factorX, float factorY);
    // The end scale is the scale at the start times the factors.
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(getDuration(), factorX_, factorY_); }

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace qe
