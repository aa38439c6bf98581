#pragma once
// Shifts a node's colour by signed amounts per channel over a duration, clamped to 0..255.

#include "engine/actions/TintTo.h"

namespace qe {

class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
        return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
    }
    bool init(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    // The end colour is the colour at the start plus the deltas.
    void startWithTarget(Node* target) override;
    TintBy* clone() const override {
        return create(getDuration(), deltaRed_, deltaGreen_, deltaBlue_);
    }

private:
    int deltaRed_ = 0, deltaGreen_ = 0, deltaBlue_ = 0;
};

}  // namespace qe
