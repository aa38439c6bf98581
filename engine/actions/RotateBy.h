#pragma once
// Turns a node by an angle over a duration; runs alongside other turns of the same node.

#include "engine/actions/ActionInterval.h"

namespace qe {

class RotateBy : public ActionInterval {
public:
    // Degrees, clockwise; negative turns anticlockwise.
    static RotateBy* create(float duration, float degrees) {
        return createAutoreleased<RotateBy>(duration, degrees);
    }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    // Whatever turned the node since the last update is kept, as MoveBy keeps other moves.
    void update(float t) override;
    RotateBy* clone() const override { return create(getDuration(), degrees_); }

private:
    float degrees_ = 0;
    float start_ = 0;
    float previous_ = 0;
};

}  // namespace qe
