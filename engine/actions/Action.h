#pragma once
// Base of timed and instant actions run on a node by the action manager.

#include "engine/base/Ref.h"

namespace qe {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target) {
        target_ = target;
        originalTarget_ = target;
    }
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float /*t*/) {}
    virtual bool isDone() const = 0;
    // Called when the action is removed before or after finishing.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy that has not started.
    virtual Action* clone() const = 0;

    // The target is being destroyed: let go of it without touching it.
    void forgetTarget() {
        target_ = nullptr;
        originalTarget_ = nullptr;
    }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace qe
