#pragma once
// Runs actions one after another; time left over when one ends carries into the next.

#include <vector>

#include "engine/actions/ActionChain.h"
#include "engine/base/RefPtr.h"

namespace qe {

class Sequence : public ActionChain {
public:
    // Null entries (an action whose creation failed) are logged and skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return createAutoreleased<Sequence>(actions);
    }
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;

protected:
    std::size_t segmentCount() const override { return actions_.size(); }
    FiniteTimeAction* segmentAction(std::size_t index) const override {
        return actions_[index].get();
    }
    double segmentStart(std::size_t index) const override { return starts_[index]; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
};

}  // namespace qe
