/*
 * Enters like other popups, but ranks down from -1002, not -3.
 */
#include "game/frame/SUIADView.h"

namespace {
constexpr int kPromotionPopupBase = -1002;
}

void SUIADView::onEnter() {
    enterWithPriorityBase(kPromotionPopupBase);
}
