/*
 * Pages a tool tray by moving its whole "tool" node sideways. The base class settles a press
 * first, and one it does not take may fall to "bg". While the click node stays set, the tray
 * follows the finger and the release chooses a page; once the base class clears it, the touch
 * belongs to a tool drag. onInitPage then brings the tray, the dots and the subclass in line with
 * currentPage_.
 */
#include "game/widgets/MoveToolView.h"

#include <string>

#include "engine/actions/MoveTo.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kPageWidth = 1024;
constexpr float kPageSeconds = 0.2f;
// The first showing runs through each page in this time.
constexpr float kRunSecondsPerPage = 0.4f;
constexpr float kSwipeFraction = 1.0f / 7;
}  // namespace

void MoveToolView::onEnter() {
    ToolView::onEnter();
    // Must follow the base call, which sets TOOL_DROP_BEGAN.
    setDropType(TOOL_DROP_MOVED);
}

bool MoveToolView::onTouchBegan(qe::Touch* touch, qe::Event* event) {
    if (ToolView::onTouchBegan(touch, event)) return true;
    if (getIsClose()) return false;
    qe::Node* bg = findUI("bg");
    if (!getIsClickNode(bg, touch->getLocation())) return false;
    setClickNode(bg);
    return true;
}

float MoveToolView::getPageX() const {
    qe::Node* page = childOf(getToolNode(), "tool" + std::to_string(currentPage_));
    return page ? page->getPositionX() : (currentPage_ - 1) * kPageWidth;
}

void MoveToolView::onTouchMoved(qe::Touch* touch, qe::Event* event) {
    // Read before the base call, which may start a drag and clear the click node; only the change
    // from set to null snaps the page back.
    const bool pressed = getClickNode() != nullptr;
    ToolView::onTouchMoved(touch, event);
    if (!getClickNode()) {
        if (pressed) onInitPage(true);  // a drag has just begun: the page snaps back
        return;
    }
    qe::Node* tool = getToolNode();
    qe::Node* ui = getUINode();
    if (!tool || !ui || ui->getScaleX() == 0) return;
    const float dx = touch->getLocation().x - getTouchStart().x;
    // Window units become the panel's own by the division: at scale 0.5 on page 2, a finger 50 to
    // the right gives 100 − 1024 = −924.
    tool->setPositionX(dx / ui->getScaleX() - getPageX());
}

void MoveToolView::onTouchEnded(qe::Touch* touch, qe::Event* event) {
    ToolView::onTouchEnded(touch, event);
    if (!getClickNode()) return;
    const float swipe = qe::Director::getInstance().getWinSize().width * kSwipeFraction;
    const float dx = touch->getLocation().x - getTouchStart().x;
    if (currentPage_ > 1 && dx > swipe) --currentPage_;
    if (currentPage_ < maxPage_ && dx < -swipe) ++currentPage_;
    onInitPage(true);
}

void MoveToolView::onInitPage(bool animated) {
    if (qe::Node* tool = getToolNode()) {
        const qe::Vec2 to{(1 - currentPage_) * kPageWidth, tool->getPositionY()};
        tool->stopAllActions();
        if (animated) {
            tool->runAction(qe::MoveTo::create(kPageSeconds, to));
        } else {
            // Starts from the last page: with 3 pages, x jumps to −2048 and the run takes 1.2 s.
            tool->setPositionX((1 - maxPage_) * kPageWidth);
            tool->runAction(qe::MoveTo::create(maxPage_ * kRunSecondsPerPage, to));
        }
    }
    addPageDots();
    if (currentPage_ != lastPage_) {
        // Updated before the hook, so a hook that calls onInitPage is not entered again for the
        // same page.
        lastPage_ = currentPage_;
        onDecodePage();
    }
}

void MoveToolView::addPageDots() {
    qe::Node* ui = getUINode();
    if (!ui) return;
    qe::Node* dots = pageDots_.get();
    if (!dots) {
        dots = qe::Node::create();
        if (!dots) return;
        ui->addChild(dots, 0, "page_dots");
        pageDots_.reset(dots);
    }
    dots->removeAllChildren();
    for (int i = 1; i <= maxPage_; ++i) {
        const bool current = i == currentPage_;
        qe::Sprite* dot = qe::Sprite::create(current ? "common/page_c.png" : "common/page_n.png");
        if (!dot) continue;
        // Named after its picture, for automation.
        dot->setName(current ? "page_c" : "page_n");
        // With dots 20 wide and 3 pages, a slot is 30 and the row 90, so the dots stand at 467,
        // 497 and 527.
        const qe::Size size = dot->getContentSize();
        // A row of slots 1.5 dots wide, centred on the 1024-wide design.
        dot->setPosition(
            1.5f * size.width * (i - 1) + (kPageWidth - 1.5f * size.width * maxPage_) / 2,
            0.75f * size.height);
        dots->addChild(dot);
    }
}
