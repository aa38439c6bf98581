#include "game/widgets/ListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/ui/TableViewCell.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/locks/LockManager.h"
#include "game/locks/LockView.h"

namespace {
// Before every view of the screen (scene-graph listeners), after every popup (−3 and below).
constexpr int kTouchPriority = -1;
constexpr float kDragDistance = 60;  // × the panel's scale
constexpr float kMinCellLength = 100;
constexpr float kSlideSeconds = 0.5f;
constexpr float kHideDelay = 0.1f;
constexpr float kRunPastSeconds = 0.5f;
constexpr float kDragScale = 1.2f;

qe::EventDispatcher& dispatcher() {
    return qe::Director::getInstance().getEventDispatcher();
}
}  // namespace

ListView::~ListView() {
    // The table may outlive the list for the rest of the frame; it must not call back into it.
    if (table_) {
        table_->setDelegate(nullptr);
        table_->setDataSource(nullptr);
    }
}

void ListView::onEnter() {
    listener_ = makeTouchListener();
    dispatcher().addEventListenerWithFixedPriority(listener_.get(), kTouchPriority);
    rememberHome();
    // No effect ticks and no scene-graph listener: the list takes its touches above.
    qe::Node::onEnter();
}

void ListView::onExit() {
    if (listener_) dispatcher().removeEventListener(listener_.get());
    listener_.reset();
    pickedIcon_.reset();
    dragging_ = false;
    icons_.clear();
    if (table_) table_->reloadData();
    DropView::onExit();
}

// --- touches ---

bool ListView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    if (getIsClose() || !table_ || !table_->onTouchBegan(touch)) return false;
    touchStart_ = touch->getLocation();
    dragging_ = false;
    pickedIcon_.reset(iconOf(table_->getTouchedCell()));
    return true;
}

bool ListView::isDragOut(qe::Vec2 location) const {
    const float threshold = kDragDistance * getUIScale();
    const float across =
        direction_ == LIST_VERTICAL ? location.x - touchStart_.x : location.y - touchStart_.y;
    return std::abs(across) > threshold;
}

void ListView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    if (dragging_) {
        onDropListMoved(touch);
        return;
    }
    ListIconView* icon = pickedIcon_.get();
    if (getIsDroped() && icon && icon->getIconNum() >= 0 && isDragOut(touch->getLocation()) &&
        !LockManager::getInstance()->getIconIsLock(icon)) {
        // The finger leaves the list: no scrolling and no tap from here on.
        if (table_) table_->cancelTouch();
        dragging_ = true;
        onDropListBegan(touch);
        return;
    }
    if (table_) table_->onTouchMoved(touch);
}

void ListView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (dragging_) {
        dragging_ = false;
        onDropListEnded(touch);
        pickedIcon_.reset();
        return;
    }
    pickedIcon_.reset();
    touchEnd_ = touch->getLocation();
    // A tap comes back as tableCellTouched.
    if (table_) table_->onTouchEnded(touch);
}

void ListView::onTouchCancelled(qe::Touch* touch, qe::Event*) {
    pickedIcon_.reset();
    if (dragging_) {
        dragging_ = false;
        onDropEnd(touch);
        return;
    }
    if (table_) table_->cancelTouch();
}

// --- dragging an icon out ---

void ListView::onDropListBegan(qe::Touch* touch) {
    ListIconView* icon = pickedIcon_.get();
    if (!icon) return;
    setDropNode(icon);
    onDropBegin(touch, icon->getFileName(), false, 0, kDragScale, false);
}

void ListView::onDropListMoved(qe::Touch* touch) {
    qe::Sprite* copy = getDropingView();
    if (getDropNode() && copy && copy->isVisible()) onDropMove(touch);
}

void ListView::onDropListEnded(qe::Touch* touch) {
    // Null once the icon went away mid-drag (a new set of icons): DropView has ended the drag.
    qe::RefPtr<ListIconView> icon = dynamic_cast<ListIconView*>(getDropNode());
    if (!icon) return;
    qe::RefPtr<ListView> self(this);  // the icon's choice may close the screen
    highlightOnly(icon.get());
    if (qe::Sprite* copy = getDropingView()) copy->setVisible(false);
    icon->onClick(touch->getLocation());
    icon->onClick();
    onDropEnd(touch);
}

// --- the table ---

std::size_t ListView::numberOfCellsInTableView(qe::TableView*) {
    return icons_.size();
}

qe::Size ListView::tableCellSizeForIndex(qe::TableView* table, std::size_t idx) {
    return getIconSize(table, idx);
}

qe::Size ListView::getIconSize(const qe::TableView* table, std::size_t idx) const {
    if (!table || idx >= icons_.size()) return {};
    const qe::Size view = table->getViewSize();
    const qe::Size icon = icons_[idx]->getContentSize();
    if (direction_ == LIST_VERTICAL) return {view.width, std::max(kMinCellLength, icon.height)};
    return {std::max(kMinCellLength, icon.width), view.height};
}

qe::TableViewCell* ListView::tableCellAtIndex(qe::TableView* table, std::size_t idx) {
    qe::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = qe::TableViewCell::create();
    if (!cell) return nullptr;
    // A reused cell lets go of the icon it showed before.
    cell->removeAllChildren();
    const qe::Size size = getIconSize(table, idx);
    cell->setContentSize(size);
    if (idx >= icons_.size()) return cell;
    ListIconView* icon = icons_[idx].get();
    icon->removeFromParent();
    // An icon whose last cell was dropped without a clean-up still has its (and its badge's)
    // listeners; they would pile up with every entry. A squash it was playing ends at rest.
    icon->cleanup();
    icon->setScale(1);
    icon->setPosition(size.width / 2, size.height / 2);
    cell->addChild(icon);
    if (auto* badge = icon->getChildByName<LockView>("lock_ad_buy")) badge->changeLockPng();
    return cell;
}

void ListView::tableCellTouched(qe::TableView*, qe::TableViewCell* cell) {
    qe::RefPtr<ListIconView> icon = iconOf(cell);
    if (!icon) return;
    LockManager* locks = LockManager::getInstance();
    if (locks->getIconIsLock(icon.get())) {
        locks->onClickIconLock(icon.get());
        return;
    }
    qe::RefPtr<ListView> self(this);  // the icon's choice may close the screen
    icon->onClick(touchEnd_);
    icon->onClick();
    SoundManager::getInstance()->playClickToolDouDou();
    EffectManager::getInstance()->playToFlatToInit(icon.get(), 1, 1);
    highlightOnly(icon.get());
}

ListIconView* ListView::iconOf(const qe::TableViewCell* cell) const {
    if (!cell || cell->getIdx() >= icons_.size()) return nullptr;
    return icons_[cell->getIdx()].get();
}

void ListView::highlightOnly(const ListIconView* chosen) {
    // A copy: an icon's highlight is the subclass's to redraw, and it may refill the list.
    const std::vector<qe::RefPtr<ListIconView>> icons = icons_;
    for (const qe::RefPtr<ListIconView>& icon : icons) icon->onClickEffect(icon.get() == chosen);
}

// --- the set of icons ---

void ListView::addIconView(const std::vector<ListIconView*>& icons, LIST_DIRECTION direction) {
    dropTable();
    // Held before the old set goes: the new set may share icons with it.
    std::vector<qe::RefPtr<ListIconView>> set;
    for (ListIconView* icon : icons) {
        if (icon) set.emplace_back(icon);
    }
    icons_.swap(set);
    direction_ = direction;
    qe::Node* area = panelPart("quyu", "shows no icons", reportedNoArea_);
    if (!area) return;
    qe::TableView* table = qe::TableView::create(this, area->getContentSize());
    if (!table) return;
    table->setTouchEnabled(false);  // the list feeds it its touches
    table->setDirection(direction == LIST_VERTICAL ? qe::ScrollView::Direction::Vertical
                                                   : qe::ScrollView::Direction::Horizontal);
    table->setPosition(0, 0);
    table->setDelegate(this);
    table->setVerticalFillOrder(qe::TableView::VerticalFillOrder::TopDown);
    area->addChild(table);
    const float scale = getUIScale();
    area->setScale(1 / scale);
    table->setScale(scale);
    table_ = table;
}

void ListView::dropTable() {
    if (!table_) return;
    table_->setDelegate(nullptr);
    table_->setDataSource(nullptr);
    table_->removeFromParent();
    table_.reset();
}

// --- the panel ---

float ListView::getUIScale() const {
    qe::Node* ui = getUINode();
    return ui ? ui->getScaleX() : 1;
}

qe::Node* ListView::panelPart(const char* name, const char* without, bool& reported) {
    qe::Node* ui = getUINode();
    qe::Node* part = findUI(name);
    if (!part && !reported) {
        reported = true;
        const std::string file =
            ui && !ui->getSourceFile().empty() ? " \"" + ui->getSourceFile() + "\"" : "";
        const std::string panel = ui ? "the list panel" + file : "the list has no panel, and so it";
        qe::logWarning("ListView: " + panel + " has no \"" + name + "\"; the list " + without);
    }
    return part;
}

void ListView::rememberHome() {
    qe::Node* ui = getUINode();
    if (homeKnown_ || !ui) return;
    homePosition_ = ui->getPosition();
    homeKnown_ = true;
}

qe::Vec2 ListView::getHiddenPosition() {
    qe::Node* bg = panelPart("bg", "shows and hides without sliding", reportedNoBg_);
    if (!bg) return homePosition_;
    const qe::Size size = bg->getContentSize();
    const float scale = getUIScale();
    if (direction_ == LIST_VERTICAL) return homePosition_ + qe::Vec2{size.width * scale, 0};
    return homePosition_ - qe::Vec2{0, size.height * scale};
}

void ListView::onListVisible(bool show) {
    qe::Node* ui = getUINode();
    if (!table_ || !ui) return;
    setIsClose(!show);
    rememberHome();
    const qe::Vec2 hidden = getHiddenPosition();
    ui->stopAllActions();
    if (show) {
        setVisible(true);
        if (!placed_) {
            ui->setPosition(hidden);
            placed_ = true;
        }
        ui->runAction(qe::MoveTo::create(kSlideSeconds, homePosition_));
        return;
    }
    ui->runAction(qe::Sequence::create(qe::DelayTime::create(kHideDelay),
                                       qe::MoveTo::create(kSlideSeconds, hidden),
                                       qe::CallFunc::create([this] { setVisible(false); })));
}

void ListView::onRunEndSlideStart() {
    if (!table_) return;
    table_->reloadData();
    const qe::Vec2 lo = table_->getMinContainerOffset();
    const qe::Vec2 hi = table_->getMaxContainerOffset();
    // The first icon shows at the top (vertical) or the left (horizontal) end.
    const bool vertical = direction_ == LIST_VERTICAL;
    const qe::Vec2 first = vertical ? qe::Vec2{0, lo.y} : qe::Vec2{hi.x, 0};
    const qe::Vec2 last = vertical ? qe::Vec2{0, hi.y} : qe::Vec2{lo.x, 0};
    table_->setContentOffset(last);
    table_->setContentOffsetInDuration(first, kRunPastSeconds);
}
