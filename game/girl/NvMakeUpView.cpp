/*
 * Sets up the two faces, the tool tray and the colour list, and gives the tray access to the face
 * parts. Tools and list icons reach each other through this view's getters, so both are kept as
 * its children. A stroke asks for its part with getPartNode, and the eraser undoes the strokes
 * with onResetPart.
 */
#include "game/girl/NvMakeUpView.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/characters/DrawManager.h"
#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpListView.h"
#include "game/girl/NvMakeUpToolView.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
const char* const kBackground = "nv2_bj.csb";
const char* const kFaces = "nv2.csb";
constexpr float kTrayDelay = 1.5f;
}  // namespace

void NvMakeUpView::onRun() {
    addUIBgNodeFromStudio(kBackground);
    if (qe::Node* ui = addUINodeFromStudio(kFaces, ALIGN_BOTTOM)) {
        // Missing nodes are only reported; the screen still opens, and the other figure's face is
        // still checked.
        ScreenNodes::warnMissing(ui, kFaces, {"girl", "nv"});
        for (const char* figure : {"girl", "nv"}) {
            qe::Node* face = childOf(findUI(figure), "face");
            if (!face) {
                ScreenNodes::warnMissing(findUI(figure), kFaces, {"face"});
                continue;
            }
            ScreenNodes::warnMissing(
                face, kFaces,
                {"yanjing", "meimao", "yanxian", "jiemao", "yanying", "saihong", "kouhong"});
        }
    }
    // The eyes of the play state: a colour chosen on an earlier visit is still hers.
    addMakeUpYanJing(false);
    addMakeUpYanJingNv(false);

    toolView_ = NvMakeUpToolView::create();
    if (toolView_) {
        // The tray starts hidden and is brought in by the delayed action below.
        toolView_->setVisible(false);
        addChild(toolView_);
    }
    listView_ = NvMakeUpListView::create();
    if (listView_) {
        listView_->setVisible(false);
        addChild(listView_);
    }

    DataManager::getInstance()->setMapNv2(true);
    TrophyManager::getInstance()->onOpenTrophy(2);
    runAction(qe::Sequence::create(qe::DelayTime::create(kTrayDelay), qe::CallFunc::create([this] {
                                       if (toolView_) toolView_->addComeAction(TOOL_COME_DOWN);
                                   })));
}

qe::Sprite* NvMakeUpView::getPartNode(int kind) const {
    // Eyes are changed by colour rather than painted, so they have no canvas to return.
    if (!MakeUpParts::isKind(kind) || MakeUpParts::isEyes(kind)) return nullptr;
    return childOf<qe::Sprite>(childOf(findUI(MakeUpParts::getFigure(kind)), "face"),
                               MakeUpParts::getPartName(kind));
}

void NvMakeUpView::onResetPart(int kind) {
    if (!MakeUpParts::isKind(kind) || MakeUpParts::isEyes(kind)) return;
    // One name serves both the sprite's picture and DrawManager's canvas, and both must go back:
    // strokes left in the canvas could return with the next stroke.
    const std::string base = MakeUpParts::getBaseImage(kind);
    setImage(getPartNode(kind), base);
    DrawManager::getInstance()->onClearDrawImage(base);
}
