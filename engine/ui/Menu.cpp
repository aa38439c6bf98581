/*
 * Tracks one press at a time: onTouchBegan stores the item under the finger and the touch id, and
 * the later touch calls act only while a press is held and the id matches. onEnter registers the
 * listener and onExit removes it. However a press ends, pressed_ is emptied and the item
 * unselected.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace qe {

namespace {
EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}
}  // namespace

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    listener_ = EventListenerTouchOneByOne::createFor(this);
    for (MenuItem* item : items) addChild(item);
    return true;
}

void Menu::setTouchPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    if (listener_->isRegistered()) {
        dispatcher().removeEventListener(listener_.get());
        registerListener();
    }
}

void Menu::registerListener() {
    if (priority_ == 0)
        dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    else
        dispatcher().addEventListenerWithFixedPriority(listener_.get(), priority_);
}

void Menu::onEnter() {
    Layer::onEnter();
    registerListener();
}

void Menu::onExit() {
    // Once the listener is gone the end of the touch may never arrive, and a press left behind
    // would refuse every later touch.
    releasePressedItem();
    dispatcher().removeEventListener(listener_.get());
    Layer::onExit();
}

bool Menu::isHitting(const MenuItem* item, Vec2 world) const {
    return item->isEnabled() && item->isVisibleInTree() && item->containsWorldPoint(world);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Children are kept in drawing order; the last drawn is in front.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Other kinds of children are passed over, as are disabled or hidden items, so an item
        // behind them can still take the touch.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && isHitting(item, world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A fixed-priority listener is asked even while the menu is hidden or off stage.
    if (!enabled_ || pressed_ || !isRunning() || !isVisibleInTree()) return false;
    // itemAt relies on drawing order to find the front item, so the children are sorted first.
    sortAllChildren();
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    touchId_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_ || touch->getId() != touchId_) return;
    // Only the item first pressed is tested: sliding off unselects it, sliding back selects it
    // again, and other items do not react.
    bool over = isHitting(pressed_.get(), touch->getLocation());
    if (over && !pressed_->isSelected())
        pressed_->selected();
    else if (!over && pressed_->isSelected())
        pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!pressed_ || touch->getId() != touchId_) return;
    // The callback may remove the menu or the item.
    RefPtr<Menu> keepAlive(this);
    // Emptying pressed_ before the callback means the callback finds the menu with no press in
    // progress.
    RefPtr<MenuItem> item = std::move(pressed_);
    item->unselected();
    if (enabled_ && isHitting(item.get(), touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (pressed_ && touch->getId() == touchId_) releasePressedItem();
}

void Menu::releasePressedItem() {
    if (!pressed_) return;
    RefPtr<MenuItem> item = std::move(pressed_);
    item->unselected();
}

}  // namespace qe
