/*
 * Shows the rate-us button at the bottom right and acts only when a touch both begins and ends on
 * it. onTouchBegan keeps the hit node as the click node, and onTouchEnded takes it back, tests the
 * release point, then calls the host and sends the report.
 */
#include "game/promo/RateUsView.h"

#include "game/frame/ReaderManager.h"
#include "game/host/SDKManager.h"
#include "game/language/LanguageManager.h"
#include "game/promo/KVRateUsManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kFile = "rateus/rateus.csb";
}  // namespace

void RateUsView::onRun() {
    qe::Node* ui = ReaderManager::getActionNodeFromStudio(kFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT,
                                                          true, 1024, 680);
    if (!ui) return;
    ScreenNodes::warnMissing(ui, kFile, {"common"});
    setUINode(ui);
    addChild(ui);
    const LANGUAGE_TYPE language = LanguageManager::getInstance()->getCurrentLanguage();
    if (language == LANGUAGE_ZH) setImage(findUI("common"), "rateus/pingjia_zhongwen.png");
    if (language == LANGUAGE_EN) setImage(findUI("common"), "rateus/pingjia_yingwen.png");
}

bool RateUsView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    qe::Node* button = findUI("common");
    setClickNode(getIsClickNode(button, touch->getLocation()) ? button : nullptr);
    return getClickNode() != nullptr;
}

void RateUsView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* button = getClickNode();
    // Cleared before the position test, so a release off the button leaves no click node behind
    // either.
    setClickNode(nullptr);
    if (!getIsClickNode(button, touch->getLocation())) return;
    SDKManager::onCommon();
    KVRateUsManager::getInstance()->onClickRateUsHttp();
}
