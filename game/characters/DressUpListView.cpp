/*
 * Builds the icons for one garment kind out of a table that the screen hands over with
 * setGarments. Each icon carries the kind as its style and its place in the list as its number,
 * and the tap handler reads both back.
 */
#include "game/characters/DressUpListView.h"

#include <string>

#include "engine/base/Log.h"
#include "game/frame/ScreenManager.h"

void DressUpListView::onRun() {
    addUINodeFromStudio("list.csb", ALIGN_RIGHT);
}

bool DressUpListView::onTouchBegan(qe::Touch* touch, qe::Event* event) {
    if (ScreenManager::getInstance()->getIsLoading()) {
        qe::logInfo("DressUpListView: the scene is changing; the list takes no touch");
        return false;
    }
    return ListView::onTouchBegan(touch, event);
}

DRESS_GARMENT DressUpListView::getGarment(int kind) const {
    // Without a table the search runs over an empty one, so the caller still gets a record that
    // lists nothing.
    return garments_ ? DRESS_GARMENT::find(*garments_, kind) : DRESS_GARMENT::find({}, kind);
}

DRESS_GARMENT DressUpListView::getGarmentOfTool(const std::string& tool) const {
    return garments_ ? DRESS_GARMENT::findTool(*garments_, tool) : DRESS_GARMENT{};
}

void DressUpListView::addList(int kind) {
    const DRESS_GARMENT garment = getGarment(kind);
    if (garment.items <= 0) {
        qe::logWarning("DressUpListView: no garment kind " + std::to_string(kind) + " to list");
        return;
    }
    std::vector<ListIconView*> icons;
    // The bound is inclusive because 0 is the eraser: 10 items make icons 0 to 10.
    for (int n = 0; n <= garment.items; ++n) {
        DressUpListIconView* icon = newIcon();
        // A skipped icon does not shift the numbers after it.
        if (!icon) continue;
        icon->setIconNum(n);
        icon->setIconStyle(kind);
        icon->setListView(this);
        icon->setIsClickEffect(true);
        if (n > 0) icon->setIconName(garment.iconName);
        icon->addFile(n == 0 ? "clear.png" : garment.icon + std::to_string(n) + ".png", 1);
        icons.push_back(icon);
    }
    addIconView(icons, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
