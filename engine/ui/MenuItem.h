#pragma once
// A tappable area of a menu: a hit rectangle (its content size) and a handler; draws nothing.

#include <functional>

#include "engine/scene/Node.h"

namespace qe {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = {}) {
        return createAutoreleased<MenuItem>(std::move(callback));
    }
    using Node::init;
    // Anchor (0.5, 0.5), like the pictures of the image items.
    bool init(Callback callback);
    const char* getTypeName() const override { return "menuitem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item ignores touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Pressed: a finger is down on the item.
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback when the item is enabled.
    virtual void activate();
    // Whether the world point lies on the item's content rectangle (rotation and scale included);
    // never for an item of no size.
    bool containsWorldPoint(Vec2 world) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace qe
