/*
 * Builds the promotion button from its studio file in onRun and picks its language picture there,
 * then picks it again on each onEnter, because the node can re-enter after the language has
 * changed.
 */
#include "game/promo/KVAppZhuAnNiuView.h"

#include "game/frame/ReaderManager.h"
#include "game/screens/ScreenNodes.h"

void KVAppZhuAnNiuView::onRun() {
    const std::string file = "kvad/kvad_hengping/kvad_app_zhuanniu.csb";
    qe::Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_NONE, SCALE_FIT, 1024, 680);
    if (!ui) return;
    ScreenNodes::warnMissing(ui, file, {"app_btn", "gundong"});
    setUINode(ui);
    addChild(ui);
    addGunDongAction();
    changeLanguage();
}

void KVAppZhuAnNiuView::onEnter() {
    KVAppHomeView::onEnter();
    changeLanguage();
}

void KVAppZhuAnNiuView::changeLanguage() {
    setImage(findUI("app_btn"), buttonImage());
}
