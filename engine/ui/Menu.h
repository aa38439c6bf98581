#pragma once
// A full-window layer of menu items that turns a tap on an item into the item's callback.
//
// The menu claims (and swallows) a touch only when it lands on an enabled, visible item, so
// touches that miss every item go on to whatever lies behind. The callback runs when the finger
// is lifted while still on the item it went down on.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace qe {

class Menu : public Layer {
public:
    static Menu* create(const std::vector<MenuItem*>& items = {}) {
        return createAutoreleased<Menu>(items);
    }
    using Layer::init;
    bool init(const std::vector<MenuItem*>& items);
    const char* getTypeName() const override { return "menu"; }

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // 0 (the default): scene-graph priority, asked as the menu is stacked on screen. Any other
    // number: that fixed priority.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return priority_; }
    // The item a finger is holding down, or null.
    MenuItem* getPressedItem() const { return pressed_.get(); }

    void onEnter() override;
    void onExit() override;

    // The menu's own listener calls these; a parent that owns a touch may too.
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

private:
    // The front-most enabled, visible item under the point.
    MenuItem* itemAt(Vec2 world) const;
    bool isHitting(const MenuItem* item, Vec2 world) const;
    void registerListener();
    void releasePressedItem();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;
    int touchId_ = 0;
    bool enabled_ = true;
    int priority_ = 0;
};

}  // namespace qe
