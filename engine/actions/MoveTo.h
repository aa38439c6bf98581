#pragma once
// Moves a node to a position over a duration, ending exactly there.

#include "engine/actions/ActionInterval.h"

namespace qe {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position) {
        return createAutoreleased<MoveTo>(duration, position);
    }
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(getDuration(), end_); }

private:
    Vec2 start_;
    Vec2 end_;
};

}  // namespace qe
