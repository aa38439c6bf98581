/*
 * A tap on a colour icon stores the kind's colour in MakeUpParts first and only then turns to the
 * screen: eyes are redrawn at once, while a painting tool just hops and shows the colour with its
 * next stroke.
 */
#include "game/girl/NvMakeUpListIconView.h"

#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpToolView.h"
#include "game/girl/NvMakeUpView.h"

void NvMakeUpListIconView::onClick() {
    const int kind = getIconStyle();
    if (!MakeUpParts::isKind(kind)) return;
    const int n = getIconNum();
    qe::Node* list = getListView();
    auto* view = dynamic_cast<NvMakeUpView*>(list ? list->getParent() : nullptr);
    if (MakeUpParts::isEyes(kind)) {
        MakeUpParts::setColour(kind, n >= 1 ? n : MakeUpParts::getEraserColour(kind));
        // The colour is already stored here, so without the make-up screen only the redraw is
        // skipped.
        if (!view) return;
        if (kind == MAKEUP_YANJING) {
            view->addMakeUpYanJing(n >= 1);
        } else {
            view->addMakeUpYanJingNv(n >= 1);
        }
        return;
    }
    if (n >= 1) {
        MakeUpParts::setColour(kind, n);
    } else {
        MakeUpParts::setColour(kind, MakeUpParts::getEraserColour(kind));
        if (view) view->onResetPart(kind);
    }
    if (view && view->getToolView()) {
        view->getToolView()->onForeverJumpTool(MakeUpParts::getToolName(kind), true);
    }
}
