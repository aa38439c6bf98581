#pragma once
// Base of actions that run segments one after another on one clock (sequences and repeats).

#include <cstddef>

#include "engine/actions/ActionInterval.h"

namespace qe {

class ActionChain : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    // Works from the chain's own time, so the time left over when a segment ends is already in
    // the next one: the boundaries fall at the same game time whatever the frame rate. Every
    // segment passed gets update(1) and is stopped; a segment is never re-run, even when an ease
    // sends the time backwards.
    void update(float t) override;

protected:
    virtual std::size_t segmentCount() const = 0;
    virtual FiniteTimeAction* segmentAction(std::size_t index) const = 0;
    // Seconds from the chain's start; a segment ends at its start plus its action's duration.
    virtual double segmentStart(std::size_t index) const = 0;

private:
    void startCurrent();

    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace qe
