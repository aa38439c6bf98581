/*
 * Shows one app from the list in a shaking frame and swaps it by a timer that sets itself again
 * after each refill. The whole "app" group takes the touch, but the app opened is the one in its
 * first slot.
 */
#include "game/promo/KVAppDiTuView.h"

#include "game/frame/ReaderManager.h"
#include "game/fx/EffectManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const std::string kRefillKey = "kvapp_ditu";
constexpr float kRefillSeconds = 5;
}  // namespace

void KVAppDiTuView::onRun() {
    const std::string file = "kvad/kvad_hengping/kvad_app_ditu.csb";
    qe::Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_BOTTOM_LEFT, SCALE_NONE, 1024, 680);
    // Without its panel the strip stays empty and no refill timer is started.
    if (!ui) return;
    ScreenNodes::warnMissing(ui, file, {"app"});
    setUINode(ui);
    addChild(ui);
    addAction();
    EffectManager::getInstance()->playShake(findUI("app"));
}

void KVAppDiTuView::addAction() {
    addApp(findUI("app"), true, 0);
    scheduleOnce([this](float) { addAction(); }, kRefillSeconds, kRefillKey);
}

// Returns the slot even when it is hidden; callers check visibility themselves.
qe::Node* KVAppDiTuView::getFirstSlot() const {
    const std::vector<qe::Node*> slots = getSlots(findUI("app"));
    return slots.empty() ? nullptr : slots.front();
}

bool KVAppDiTuView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    qe::Node* slot = getFirstSlot();
    // addApp hides the slot while there is no list, so a touch then is not claimed.
    const bool counts =
        slot && slot->isVisible() && getIsClickNode(findUI("app"), touch->getLocation());
    setClickNode(counts ? slot : nullptr);
    return counts;
}

void KVAppDiTuView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* slot = getClickNode();
    setClickNode(nullptr);
    clickSlot(slot);
}
