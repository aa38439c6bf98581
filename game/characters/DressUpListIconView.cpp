/*
 * A tap runs two member pointers of the kind's record, and the order matters: the number is stored
 * first, because the dressing call receives only whether to sparkle.
 */
#include "game/characters/DressUpListIconView.h"

#include "engine/base/Log.h"
#include "game/characters/DRESS_GARMENT.h"
#include "game/characters/DressUpListView.h"

void DressUpListIconView::onClick() {
    auto* list = dynamic_cast<DressUpListView*>(getListView());
    auto* screen = list ? dynamic_cast<SaveFaceView*>(list->getParent()) : nullptr;
    if (!screen) {
        qe::logWarning("DressUpListIconView: the item's list is no longer on its screen");
        return;
    }
    const DRESS_GARMENT garment = list->getGarment(getIconStyle());
    if (!garment.setItem || !garment.dress) return;
    // For a kind whose eraser value is 1, item 0 stores 1 just as item 1 does.
    const int n = getIconNum();
    (DataManager::getInstance()->*garment.setItem)(n == 0 ? garment.eraser : n);
    (screen->*garment.dress)(n != 0);
}
