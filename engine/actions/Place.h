/*
 * Stores a position at creation and writes it to the node on execution, replacing whatever
 * position the node had; a clone carries the same position to another run.
 */
#pragma once
// Puts a node at a position, at once.

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace qe {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position) { return createAutoreleased<Place>(position); }
    bool init(const Vec2& position) {
        position_ = position;
        return true;
    }
    Place* clone() const override { return create(position_); }

protected:
    void execute() override { target_->setPosition(position_); }

private:
    Vec2 position_;
};

}  // namespace qe
