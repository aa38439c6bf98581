/*
 * Fills the garment tray from its studio file on run.
 */
#include "game/boy/NanDressUpToolView.h"

void NanDressUpToolView::onRun() {
    addTrayPanel("nan3_ui.csb");
}
