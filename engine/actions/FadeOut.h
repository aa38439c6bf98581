#pragma once
// Fades a node from its current opacity to fully transparent.

#include "engine/actions/FadeTo.h"

namespace qe {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return createAutoreleased<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(getDuration()); }
};

}  // namespace qe
