/*
 * Offers a popup of choices and hands the tag of the touched one to the stage. onTouchBegan()
 * remembers the first child hit and plays a press effect on it; onTouchEnded() takes that child,
 * passes its tag on and then has the stage remove the popup.
 */
#include "game/boy/NanMoTianLunSelectView.h"

#include "game/boy/NanMoTianLunView.h"
#include "game/fx/EffectManager.h"

void NanMoTianLunSelectView::onRun() {
    addGrayLayer();
    addUINodeFromStudio("nan2_select.csb");
}

bool NanMoTianLunSelectView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return true;
    for (qe::Node* colour : getUINode()->getChildren()) {
        if (!getIsClickNode(colour, touch->getLocation())) continue;
        setClickNode(colour);
        EffectManager::getInstance()->playToFlatToInit(colour, 1, 1);
        break;
    }
    // The popup holds every touch: nothing of the stage under it can be touched meanwhile.
    return true;
}

void NanMoTianLunSelectView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* colour = getClickNode();
    setClickNode(nullptr);
    if (!colour) return;
    NanMoTianLunView* stage = NanMoTianLunView::getStageOf(this);
    // Without a stage the choice is dropped and the popup stays.
    if (!stage) return;
    stage->addMoTianLun(colour->getTag());
    stage->removePopup(this, MOTIANLUN_STEP_NAN);
}
