#pragma once
// Tints a node to a colour over a duration, ending exactly there.

#include "engine/actions/ActionInterval.h"

namespace qe {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color) {
        return createAutoreleased<TintTo>(duration, color);
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(getDuration(), end_); }

protected:
    Color3B start_;
    Color3B end_;
};

}  // namespace qe
