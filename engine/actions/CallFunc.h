#pragma once
// Calls a function once, at its place in a sequence or at once when run on its own.

#include <functional>
#include <utility>

#include "engine/actions/ActionInstant.h"

namespace qe {

class CallFunc : public ActionInstant {
public:
    // The function may remove the node it runs on; an empty function does nothing.
    static CallFunc* create(std::function<void()> function) {
        return createAutoreleased<CallFunc>(std::move(function));
    }
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }
    CallFunc* clone() const override { return create(function_); }

protected:
    void execute() override {
        if (function_) function_();
    }

private:
    std::function<void()> function_;
};

}  // namespace qe
