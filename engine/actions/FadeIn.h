#pragma once
// Fades a node from its current opacity to fully opaque.

#include "engine/actions/FadeTo.h"

namespace qe {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return createAutoreleased<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override { return create(getDuration()); }
};

}  // namespace qe
