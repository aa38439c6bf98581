/*
 * Loads the garment tray's panel from nv3_ui.csb when the view runs.
 */
#include "game/girl/NvDressUpToolView.h"

void NvDressUpToolView::onRun() {
    addTrayPanel("nv3_ui.csb");
}
