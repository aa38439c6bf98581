/*
 * Builds the prompt from its layout, replaces pictures when the language is not Chinese, fills the
 * app strip and starts the entrance. A press only remembers the node it hit; the release acts on
 * that node by its name. Both check the opacity, so nothing is triggered while the prompt is
 * fading.
 */
#include "game/promo/KVAppTuiChuView.h"

#include "engine/platform/Director.h"
#include "game/fx/EffectManager.h"
#include "game/promo/KVAppManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const std::string kFolder = "kvad/kvad_hengping/";
}  // namespace

void KVAppTuiChuView::onRun() {
    addGrayLayer();
    const std::string file = kFolder + "kvad_tuichu.csb";
    ScreenNodes::warnMissing(addUINodeFromStudio(file), file, {"tuichu"});
    qe::Node* frame = getFrame();
    // The layout already carries the Chinese pictures, so only other languages need replacements.
    if (KVAppManager::getInstance()->getCountry() != "zh-CN") {
        setImage(frame, kFolder + "tuichu/kuang2.png");
        setImage(childOf(frame, "tuichu"), kFolder + "tuichu/tuichu1.png");
        setImage(childOf(frame, "gengguo"), kFolder + "tuichu/tuijian1.png");
    }
    addApp(childOf(frame, "app"), true, 0);
    addComeAction();
}

bool KVAppTuiChuView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    // Forgets the last press first, so a touch that hits nothing cannot trigger an earlier button
    // on release.
    setClickNode(nullptr);
    if (getOpacity() != 255) return true;
    const qe::Vec2 point = touch->getLocation();
    qe::Node* frame = getFrame();
    for (const char* name : {"tuichu", "gengguo", "close"}) {
        qe::Node* button = childOf(frame, name);
        if (getIsClickNode(button, point)) {
            setClickNode(button);
            return true;
        }
    }
    setClickNode(getClickSlot(childOf(frame, "app"), point));
    return true;
}

void KVAppTuiChuView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    setClickNode(nullptr);
    // Checked again because the prompt may have started to leave since the press. The release
    // point is not compared, so a finger that slid off the button still counts.
    if (!clicked || getOpacity() != 255) return;
    const std::string& name = clicked->getName();
    if (name == "tuichu") {
        qe::Director::getInstance().end();
    } else if (name == "gengguo") {
        openAppWall();
    } else if (name == "close") {
        EffectManager::getInstance()->playToFlatToInit(clicked, clicked->getScaleX(),
                                                       clicked->getScaleY());
        addExitAction();
    } else {
        // Any other name is taken for a slot, so a button added to the press list needs its own
        // branch above.
        clickSlot(clicked);
    }
}
