#pragma once
// Runs actions side by side; it lasts as long as the longest of them.

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace qe {

class Spawn : public ActionInterval {
public:
    // Null entries (an action whose creation failed) are logged and skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) {
        return createAutoreleased<Spawn>(actions);
    }
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    // Each padded to the full length with a delay, so a short one ends once (update(1), then
    // stopped) and leaves its property alone for the rest of the spawn.
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

}  // namespace qe
