#pragma once
// Turns a node to an angle over a duration, the shorter way round.

#include "engine/actions/ActionInterval.h"

namespace qe {

class RotateTo : public ActionInterval {
public:
    // Degrees, clockwise. From 350 to 10 it turns 20 degrees clockwise, not 340 back; a half
    // turn goes clockwise. It ends at exactly the angle asked for (10, not 370).
    static RotateTo* create(float duration, float degrees) {
        return createAutoreleased<RotateTo>(duration, degrees);
    }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(getDuration(), end_); }

private:
    float start_ = 0;
    float end_ = 0;
    float turn_ = 0;  // signed, in (-180, 180]
};

}  // namespace qe
