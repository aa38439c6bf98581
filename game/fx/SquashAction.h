#pragma once
// The button squash as one action: flattened, stretched, back to its scale in 0.3 s; stopped
// part way, it puts the node back to that scale at once, so no stopper leaves a squashed button.

#include "engine/actions/Sequence.h"

class SquashAction : public qe::Sequence {
public:
    // Squashes around the scale (sx, sy), which the node has when the action ends or stops.
    static SquashAction* create(float sx, float sy) {
        return qe::createAutoreleased<SquashAction>(sx, sy);
    }
    bool init(float sx, float sy);
    void stop() override;
    SquashAction* clone() const override { return create(sx_, sy_); }

private:
    float sx_ = 1;
    float sy_ = 1;
};
