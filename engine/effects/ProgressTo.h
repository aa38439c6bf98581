#pragma once
// Moves a progress bar's percentage to a value over a duration, ending exactly there.

#include "engine/actions/ActionInterval.h"

namespace qe {

class ProgressBar;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent) {
        return createAutoreleased<ProgressTo>(duration, percent);
    }
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ProgressTo* clone() const override { return create(getDuration(), end_); }

private:
    ProgressBar* bar_ = nullptr;  // the target, while running
    float start_ = 0;
    float end_ = 0;
};

}  // namespace qe
