/*
 * Ties a tap in the saddle tray to the carousel stage that holds it: the tapped saddle's tag is
 * stored in DataManager for the horse of the stage's current step, and the stage then redraws that
 * horse from there. "sure" moves the stage on and takes the chooser away.
 */
#include "game/boy/NanXuanZhuanMuMaMaAnView.h"

#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/fx/EffectManager.h"
#include "game/state/DataManager.h"

namespace {
const char* const kTray = "nan1_maan.csb";
}

void NanXuanZhuanMuMaMaAnView::onRun() {
    addToolUINodeFromStudio(kTray, ALIGN_BOTTOM, SCALE_FIT);
    hideChildren(getGroup(), {"sure"});
}

bool NanXuanZhuanMuMaMaAnView::getCanChoose() const {
    qe::Node* group = getGroup();
    return childOf(group, "maan") && childOf(group, "sure");
}

void NanXuanZhuanMuMaMaAnView::onToolClick(qe::Touch*) {
    onInitTool();
    onToolClickShake();
    qe::Node* tool = getClickNode();
    auto* stage = dynamic_cast<NanXuanZhuanMuMaView*>(getParent());
    if (!tool || !stage) return;
    const int step = stage->getStep();
    if (tool->getName() == "maan") {
        DataManager* data = DataManager::getInstance();
        if (step == XUANZHUANMUMA_STEP_MAAN1) data->setXuanZhuanMaAn1(tool->getTag());
        if (step == XUANZHUANMUMA_STEP_MAAN2) data->setXuanZhuanMaAn2(tool->getTag());
        stage->addMaAnDress();
        qe::Node* sure = childOf(getGroup(), "sure");
        if (sure && !sure->isVisible()) {
            sure->setVisible(true);
            EffectManager::getInstance()->playToFlatToInit(sure, 1, 1);
            EffectManager::getInstance()->addDressUpPar(sure);
        }
    } else if (tool->getName() == "sure") {
        // The step was read before either call, so one tap moves the stage on by one step: from 4
        // to 5, or from 5 to 6.
        if (step == XUANZHUANMUMA_STEP_MAAN2) stage->changeStep(XUANZHUANMUMA_STEP_YOUXI);
        if (step == XUANZHUANMUMA_STEP_MAAN1) stage->changeStep(XUANZHUANMUMA_STEP_MAAN2);
        // Leaving comes last, so nothing here touches the view after its parent has let go of it.
        removeFromParent();
    }
}
