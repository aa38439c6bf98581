#include "game/locks/VideoFailView.h"

#include "engine/base/Log.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kPanel = "ministore/videofail.csb";
}

void VideoFailView::onRun() {
    addGrayLayer();
    qe::Node* panel = addUINodeFromStudio(kPanel);
    ScreenNodes::warnMissing(panel, kPanel, {"ok"});
    if (!findUI("ok"))
        qe::logWarning("VideoFailView: without its \"ok\", any tap closes the prompt");
}

bool VideoFailView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    qe::Node* ok = findUI("ok");
    // A panel without its button closes on any tap, or the modal prompt would never go.
    if (!ok || getIsClickNode(ok, touch->getLocation())) setClickNode(ok ? ok : this);
    return true;
}

void VideoFailView::onTouchEnded(qe::Touch*, qe::Event*) {
    if (getClickNode()) removeFromParent();
}
