#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace qe {

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The handler may remove the item (or replace its callback) while it runs.
    RefPtr<MenuItem> keepAlive(this);
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // An item without a size (a spacer) covers nothing, not even the point it stands on.
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    return Rect{{0, 0}, size}.containsPoint(convertToNodeSpace(world));
}

}  // namespace qe
