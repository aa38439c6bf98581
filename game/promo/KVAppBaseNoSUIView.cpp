/*
 * Calls BaseView directly, stepping over KVAppBaseView's versions, so these widgets neither hide
 * nor restore the banner.
 */
#include "game/promo/KVAppBaseNoSUIView.h"

void KVAppBaseNoSUIView::onEnter() {
    BaseView::onEnter();
}

void KVAppBaseNoSUIView::onExit() {
    BaseView::onExit();
}
