/*
 * Lets the player drag new gears from the tray into the slots of the repair popup. A gear snaps in
 * during the move, as soon as it is over a slot with its tag; the release then only checks whether
 * gears remain. What is still to do is read from the gears' opacity, and when nothing is left the
 * tray leaves and tells its parent popup to bring the oil can.
 */
#include "game/boy/NanXuanZhuanMuMaXiuLiToolView.h"

#include "game/boy/NanXuanZhuanMuMaXiuLiView.h"
#include "game/fx/EffectManager.h"

namespace {
const char* const kTray = "nan1_xiuli_ui.csb";
constexpr float kDragScale = 1.2f;
// A gear fits where the middle of the dragged picture is, up and left of the finger.
const qe::Vec2 kFitShare{-0.3f, 0.3f};
constexpr uint8_t kWaiting = 255;
constexpr uint8_t kPlaced = 0;

bool isGear(const qe::Node* node) {
    return node && node->getName() == "chilun";
}
}  // namespace

void NanXuanZhuanMuMaXiuLiToolView::onRun() {
    addToolUINodeFromStudio(kTray, ALIGN_BOTTOM, SCALE_FIT);
}

bool NanXuanZhuanMuMaXiuLiToolView::getHasChiLun() const {
    qe::Node* group = childOf(getToolNode(), "tool1");
    if (!group) return false;
    for (qe::Node* gear : group->getChildren()) {
        // Any child at full opacity counts as waiting. Placing sets 0, so the count needs no list
        // of its own.
        if (gear->getOpacity() == kWaiting) return true;
    }
    return false;
}

bool NanXuanZhuanMuMaXiuLiToolView::onToolDropBegan(qe::Touch* touch) {
    qe::Node* gear = getClickNode();
    if (!isGear(gear)) return false;
    setDropNode(gear);
    onDropBegin(touch, "", false, 0, kDragScale, false);
    return true;
}

void NanXuanZhuanMuMaXiuLiToolView::onToolDropMoved(qe::Touch* touch) {
    qe::Node* gear = getDropNode();
    qe::Sprite* copy = getDropingView();
    // A hidden copy means this drag has already placed its gear, so the rest of the move must not
    // fill a second slot.
    if (!isGear(gear) || !copy || !copy->isVisible()) return;
    const qe::Vec2 point = workPoint(copy, touch->getLocation(), kFitShare);
    auto* popup = dynamic_cast<NanXuanZhuanMuMaXiuLiView*>(getParent());
    qe::Node* kuang = popup ? popup->findUI("kuang") : nullptr;
    if (kuang) {
        for (qe::Node* slot : kuang->getChildren()) {
            // The tags pair gears with slots: a gear with tag 2 passes over a slot with tag 3 even
            // when held right on it.
            if (!isGear(slot) || slot->getTag() != gear->getTag() || !getIsClickNode(slot, point))
                continue;
            gear->setOpacity(kPlaced);
            copy->setVisible(false);
            if (qe::Node* fitted = childOf(slot, "hao")) fitted->setVisible(true);
            EffectManager::getInstance()->addDressUpPar(slot);
            EffectManager::getInstance()->playToFlatToInit(slot, 1, 1);
            break;
        }
    }
    onDropMove(touch);
}

void NanXuanZhuanMuMaXiuLiToolView::onToolDropEnded(qe::Touch* touch) {
    // The last gear got its 0 while it was moved, so at its release the tray already counts as
    // empty. A gear dropped beside its slot is still at 255 and keeps the tray open.
    if (isGear(getDropNode()) && !getHasChiLun()) {
        addExitAction(TOOL_COME_EXIT_DOWN);
        if (auto* popup = dynamic_cast<NanXuanZhuanMuMaXiuLiView*>(getParent())) popup->addYou();
    }
    onDropEnd(touch);
}
