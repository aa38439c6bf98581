/*
 * Gives each popup its own touch listener between enter and exit, ranked by a shared count so that
 * later popups are asked first.
 */
#include "game/frame/SUIView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/frame/SUIManager.h"

namespace {
constexpr int kGamePopupBase = -3;
}

// With base -3, the first popup gets -3, the second -4. Closing one does not lower the count.
void SUIView::enterWithPriorityBase(int base) {
    listener_ = makeTouchListener();
    SUIManager* popups = SUIManager::getInstance();
    const int index = popups->getSUIView_index();
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener_.get(), base - index);
    popups->setSUIView_index(index + 1);
    // No effect ticks for popups: straight to the node's own enter.
    qe::Node::onEnter();
}

void SUIView::onEnter() {
    enterWithPriorityBase(kGamePopupBase);
}

void SUIView::onExit() {
    if (listener_)
        qe::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
    qe::Node::onExit();
}
