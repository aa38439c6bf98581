#pragma once
// Fades a node's opacity to a value over a duration, ending exactly there.

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace qe {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) {
        return createAutoreleased<FadeTo>(duration, opacity);
    }
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(getDuration(), end_); }

private:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

}  // namespace qe
