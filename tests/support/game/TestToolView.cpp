/*
 * Puts a tray on the cleared main layer and counts the drop and click hooks it receives. A drop
 * begins only while takesDrops is true. The move and end hooks count even without a drop node, but
 * pass the touch on only when there is one.
 */
#include "tests/support/game/TestToolView.h"

#include "game/frame/MainLayer.h"

namespace qe::test {

TestToolView* TestToolView::show(const std::string& file) {
    TestToolView* tray = create();
    if (!tray) return nullptr;
    tray->addToolUINodeFromStudio(file, ALIGN_BOTTOM, SCALE_FIT);
    MainLayer::getInstance()->removeAllChildren();
    MainLayer::getInstance()->addChild(tray);
    return tray;
}

bool TestToolView::onToolDropBegan(Touch* touch) {
    if (!takesDrops) return false;
    ++dropsBegun;
    // The pressed tool becomes the drop node, which the move and end hooks check for.
    setDropNode(getClickNode());
    onDropBegin(touch, "", false, 0, 1.2f, false);
    return true;
}

void TestToolView::onToolDropMoved(Touch* touch) {
    ++dropMoves;
    if (getDropNode()) onDropMove(touch);
}

void TestToolView::onToolDropEnded(Touch* touch) {
    ++dropsEnded;
    if (getDropNode()) onDropEnd(touch);
}

void TestToolView::onToolClick(Touch*) {
    clicks.emplace_back(getClickNode());
}

Node* TestToolView::tool(const std::string& name, int tag) const {
    return childOf(childOf(getToolNode(), "tool1"), name, tag);
}

}  // namespace qe::test
