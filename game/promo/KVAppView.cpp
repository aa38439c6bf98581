/*
 * Shows the app wall: a backdrop, a page of app rows inside a scroll view, and a back button that
 * stays put. The list may not have arrived yet, so the wall polls once a second and lays out its
 * rows when there are apps. Touches come to this view, which passes them on to the scroll view by
 * hand and decides on release whether the touch was a tap on an app.
 */
#include "game/promo/KVAppView.h"

#include <cmath>

#include "engine/platform/Director.h"
#include "game/frame/ReaderManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/promo/KVAppManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const std::string kFolder = "kvad/kvad_hengping/";
const std::string kDecodeKey = "kvapp_decode";
constexpr int kAppsPerRow = 6;
constexpr float kFirstRowY = -100, kRowStep = 200;
// Below the last row's slots, in the page's "app" group, and the margin under it.
constexpr float kPageBottomX = 340, kPageBottomBelowRow = 220, kPageMargin = 20;
constexpr int kBackZ = 2;
}  // namespace

void KVAppView::onRun() {
    addGrayLayer();
    KVAppManager* manager = KVAppManager::getInstance();
    manager->onClickAppHttp();
    qe::Node* bg = ReaderManager::getNodeFromStudio(kFolder + "kvad_app_bj.csb", ALIGN_CENTER,
                                                    SCALE_COVER, 1024, 680);
    setUIBgNode(bg);
    qe::Node* ui =
        ReaderManager::getNodeFromStudio(kFolder + "kvad_app.csb", ALIGN_TOP, SCALE_FIT, 1024, 680);
    // Unlike the backdrop, this node is not added to the view here: addScroll() puts it into the
    // scroll container, so that it moves with the finger.
    setUINode(ui);
    ScreenNodes::warnMissing(ui, kFolder + "kvad_app.csb", {"biaoti", "app"});
    if (manager->getCountry() == "zh-CN")
        setImage(childOf(ui, "biaoti"), kFolder + "moregames_z.png");
    if (bg) addChild(bg);
    if (qe::Node* back = ReaderManager::getNodeFromStudio(kFolder + "kvad_app_fanhui.csb",
                                                          ALIGN_TOP_LEFT, SCALE_FIT, 1024, 680)) {
        // Moves the button right by the left inset of the safe area, clear of a notch or rounded
        // corner.
        back->setPositionX(back->getPositionX() +
                           qe::Director::getInstance().getSafeAreaRect().getMinX());
        back->setName("fanhui");
        // The scroll view is added later, so without a higher z it would be drawn over the button.
        addChild(back, kBackZ);
    }
    addScroll();
    addComeAction();
}

void KVAppView::addScroll() {
    const qe::Size win = qe::Director::getInstance().getWinSize();
    scroll_ = qe::ScrollView::create(win);
    if (!scroll_) return;
    scroll_->setName("scroll_view");
    scroll_->setAnchorPoint({0, 0});
    scroll_->setPosition(0, 0);
    scroll_->setDirection(qe::ScrollView::Direction::Vertical);
    // The wall's own listener ranks first and hands the finger over.
    scroll_->setTouchEnabled(false);
    // The container starts at window size, and addIcon() measures the page against that before
    // enlarging it.
    scroll_->setContainerSize(win);
    addChild(scroll_);
    if (qe::Node* ui = getUINode()) scroll_->getContainer()->addChild(ui);
    decodeApp();
}

// Each call does one of three things: lays out the rows when there are apps, asks for the list
// when none is outstanding, or just waits. The last two come back in a second, so an empty or
// failed reply leads to another request for as long as the wall is open.
void KVAppView::decodeApp() {
    KVAppManager* manager = KVAppManager::getInstance();
    if (manager->getReady() && !manager->getAppList().empty()) {
        addIcon();
        return;
    }
    if (manager->getReady()) manager->onLoadAppHttp();
    scheduleOnce([this](float) { decodeApp(); }, 1.0f, kDecodeKey);
}

void KVAppView::addIcon() {
    qe::Node* ui = getUINode();
    qe::Node* page = findUI("app");
    if (!scroll_ || !ui || !page) return;
    const int m = static_cast<int>(KVAppManager::getInstance()->getAppList().size());
    // Rounds up: 6 apps make one row and 7 make two. decodeApp() calls this only with at least one
    // app.
    const int rows = (m - 1) / kAppsPerRow + 1;
    for (int k = 0; k < rows; ++k) {
        qe::Node* row = ReaderManager::getNodeFromStudio(kFolder + "kvad_app_icon.csb", ALIGN_NONE,
                                                         SCALE_NONE, 680, 1024);
        if (!row) continue;
        // Rows go downwards from the group's origin: -100, -300, -500 and so on.
        row->setPosition(0, kFirstRowY - kRowStep * k);
        page->addChild(row);
        addApp(childOf(row, "app"), false, kAppsPerRow * k);
    }
    // The page's height in the scroll view's container, whose origin is the view's while the
    // page is at rest.
    qe::Node* container = scroll_->getContainer();
    // With two rows the lowest point is at -200 - 220 = -420 in the group. It must be converted
    // before the container is resized and the page moved, since the sums below rely on the
    // positions at rest.
    const qe::Vec2 bottom = container->convertToNodeSpace(
        page->convertToWorldSpace({kPageBottomX, -kRowStep * (rows - 1) - kPageBottomBelowRow}));
    const float windowHeight = qe::Director::getInstance().getWinSize().height;
    // In a window 680 high with the bottom at -100, the height is 680 + 100 + 20 = 800. The page
    // then rises by 120, which puts its bottom at 20, just the margin above the container's lower
    // edge.
    const float height = windowHeight - bottom.y + kPageMargin;
    scroll_->setContainerSize({scroll_->getViewSize().width, height});
    ui->setPositionY(ui->getPositionY() + height - windowHeight);
    // Raising the page pushed its top out of view; the lowest offset brings it back, so the wall
    // opens at its first row.
    scroll_->setContentOffset({0, scroll_->getMinContainerOffset().y});
}

bool KVAppView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    // Remembers whether this press counted: the later events of the same touch go by this flag, so
    // one that began during the entrance stays ignored to its end.
    touching_ = getOpacity() == 255;
    if (!touching_) return true;
    const qe::Vec2 point = touch->getLocation();
    qe::Node* back = getChildByName("fanhui");
    if (getIsClickNode(back, point)) {
        setClickNode(back);
        return true;
    }
    if (scroll_) scroll_->onTouchBegan(touch);
    touchX_ = point.x;
    touchY_ = point.y;
    return true;
}

void KVAppView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    // A press on the back button was never passed to the scroll view, so its moves are held back
    // too.
    if (touching_ && !getClickNode() && scroll_) scroll_->onTouchMoved(touch);
}

void KVAppView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (!touching_) return;
    touching_ = false;
    if (qe::Node* back = getClickNode()) {
        setClickNode(nullptr);
        SoundManager::getInstance()->playClickTool();
        EffectManager::getInstance()->playToFlatToInit(back, back->getScaleX(), back->getScaleY());
        addExitAction();
        return;
    }
    // The scroll view gets its release before the tap test, so its drag is finished whether or not
    // an app is opened.
    if (scroll_) scroll_->onTouchEnded(touch);
    const qe::Vec2 point = touch->getLocation();
    // Only the two end points are compared, each axis by itself: a drag that returns to where it
    // began counts as a tap.
    if (std::abs(point.x - touchX_) > TAP_SLOP || std::abs(point.y - touchY_) > TAP_SLOP) return;
    qe::Node* page = findUI("app");
    if (!page) return;
    for (qe::Node* row : page->getChildren()) {
        if (qe::Node* slot = getClickSlot(childOf(row, "app"), point)) {
            clickSlot(slot);
            return;
        }
    }
}

void KVAppView::onTouchCancelled(qe::Touch* touch, qe::Event* event) {
    KVAppBaseView::onTouchCancelled(touch, event);
    if (touching_ && scroll_) scroll_->onTouchCancelled(touch);
    // With the flag down, a release that still follows does nothing.
    touching_ = false;
}
