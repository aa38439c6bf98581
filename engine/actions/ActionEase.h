#pragma once
// Base of eases: runs an interval action with its progress reshaped by a curve.

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace qe {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    // 0 and 1 pass through untouched, so the wrapped action starts and ends exactly where it
    // would without the ease (a curve's float formula can miss 1 by an ulp).
    void update(float t) final;

protected:
    // Null (logged) makes init fail, so create returns null.
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    // How far the back eases swing past their ends (about a tenth of the way).
    static constexpr float kBackOvershoot = 1.70158f;

    RefPtr<ActionInterval> action_;
};

}  // namespace qe
