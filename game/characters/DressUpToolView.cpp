/*
 * Turns a tap on the tray into an open list: the tapped node's name is looked up in the list's own
 * garment table, which gives the kind to show.
 */
#include "game/characters/DressUpToolView.h"

#include "game/fx/SoundManager.h"

void DressUpToolView::addTrayPanel(const std::string& file) {
    addToolUINodeFromStudio(file, ALIGN_BOTTOM, SCALE_FIT);
}

void DressUpToolView::onToolClick(qe::Touch*) {
    qe::Node* tool = getClickNode();
    DressUpListView* list = list_.get();
    if (!tool || !list) return;
    SoundManager::getInstance()->playClickTool();
    onInitTool();
    onToolClickShake();
    // Any other node of the tray opens nothing.
    const int kind = list->getGarmentOfTool(tool->getName()).kind;
    if (kind != 0) list->addList(kind);
}
