/*
 * Builds the icons of one make-up kind and hands them to the list base class, which shows them in
 * the right-hand panel.
 */
#include "game/girl/NvMakeUpListView.h"

#include <vector>

#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpListIconView.h"

namespace {
const char* const kPanel = "list.csb";
const char* const kEraser = "clear.png";
constexpr int kColours = 12;
}  // namespace

void NvMakeUpListView::onRun() {
    addUINodeFromStudio(kPanel, ALIGN_RIGHT);
}

void NvMakeUpListView::onAddList(int kind) {
    // Tapping or dragging the same tool again asks for the same kind, so the icons are not
    // rebuilt.
    if (kind == kind_ || !MakeUpParts::isKind(kind)) return;
    kind_ = kind;
    std::vector<ListIconView*> icons;
    // The upper bound is inclusive: 0 to 12 gives thirteen icons, the eraser and twelve colours.
    for (int n = 0; n <= kColours; ++n) {
        NvMakeUpListIconView* icon = NvMakeUpListIconView::create();
        if (!icon) continue;
        icon->setIsClickEffect(true);
        icon->setIconStyle(kind);
        icon->setListView(this);
        icon->setIconNum(n);
        if (n == 0) {
            icon->addFile(kEraser, 1);
        } else {
            icon->setIconName(MakeUpParts::getIconName(kind));
            icon->addFile(MakeUpParts::getIconImage(kind, n), 1);
        }
        icons.push_back(icon);
    }
    onListVisible(false);
    addIconView(icons, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
