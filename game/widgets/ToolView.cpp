/*
 * Runs a tray of tools from press to release, with the click node as the state that steers it. A
 * press sets it to the tool hit; while it is set, the touch may still become a tap or a drag, and
 * once a subclass takes the drag it is cleared and later moves and the release go to the
 * onToolDrop hooks. Places recorded on entering let onInitTool undo what play did to the tools.
 * The slides move the tray itself, while the hops and the box switching work on single tools and
 * their shadows.
 */
#include "game/widgets/ToolView.h"

#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/platform/Director.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/locks/LockManager.h"
#include "game/screens/ScreenNodes.h"

namespace {

constexpr float kDragDistance = 60;  // × the fit scale
// A finger that ended within this many whole units of its start on both axes tapped.
constexpr int kTapDistance = 51;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDistance = 400;  // design units of the 1024 × 680 design
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 50;

bool endsWith(const std::string& text, const std::string& end) {
    // The length test comes first, since the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A box's name without its "_guan" or "_kai".
std::string boxBase(const std::string& name) {
    if (endsWith(name, "_guan")) return name.substr(0, name.size() - 5);
    if (endsWith(name, "_kai")) return name.substr(0, name.size() - 4);
    return name;
}

// A tool's name in TOOLPOSITION: its group's name, then its own.
std::string placeName(const qe::Node* tool) {
    // The tool must have a parent, as those from getTools do. A tool "cup" in group "tool1" gives
    // "tool1cup".
    return tool->getParent()->getName() + tool->getName();
}

bool isInert(const qe::Node* tool) {
    return tool->getName() == "noclick" || tool->getName() == "yingzi";
}

qe::ActionInterval* hopInPlace() {
    return qe::JumpBy::create(kJumpSeconds, {0, 0}, kJumpHeight, 1);
}

}  // namespace

qe::Node* ToolView::addToolUINodeFromStudio(const std::string& file, ALIGNTYPE align,
                                            SCALETYPE scale) {
    qe::Node* ui = ReaderManager::getNodeFromStudio(file, align, scale, 1024, 680);
    if (!ui) return nullptr;
    setUINode(ui);
    addChild(ui);
    ScreenNodes::warnMissing(ui, file, {"tool", "bg"});
    return ui;
}

std::vector<qe::Node*> ToolView::getTools() const {
    std::vector<qe::Node*> tools;
    if (qe::Node* tool = getToolNode()) {
        for (qe::Node* group : tool->getChildren()) {
            tools.insert(tools.end(), group->getChildren().begin(), group->getChildren().end());
        }
    }
    return tools;
}

void ToolView::onEnter() {
    // Set again at each entry, so a subclass that wants the other type sets it after this call.
    // The panel must already be the UI node by then, or recordTools finds no tools.
    setDropType(TOOL_DROP_BEGAN);
    BaseView::onEnter();
    recordTools();
}

void ToolView::recordTools() {
    LockManager* locks = LockManager::getInstance();
    for (qe::Node* item : getTools()) {
        const std::string name = placeName(item);
        // Recorded once: a tray that enters again keeps the places its tools started from.
        if (!findPlace(name, item->getTag())) {
            toolPositions_.push_back(
                {name, item->getTag(), item->getPosition(), item->getRotation()});
        }
        // Outside the check above, so it runs at every entry and not just when a place is first
        // recorded.
        locks->addNodeLock(item);
    }
}

// The tag tells apart tools of one name in one group. The pointer leads into toolPositions_, so it
// must not be kept across a later recordTools, which may grow the vector.
const TOOLPOSITION* ToolView::findPlace(const std::string& name, int tag) const {
    for (const TOOLPOSITION& place : toolPositions_) {
        if (place.name == name && place.tag == tag) return &place;
    }
    return nullptr;
}

bool ToolView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    if (getIsClose()) return false;
    // The start is stored and the old click node dropped before the search, so that a subclass can
    // still take a press that hits no tool.
    touchStart_ = touch->getLocation();
    setClickNode(nullptr);
    qe::Node* tool = getToolNode();
    if (!tool) return false;
    for (qe::Node* group : tool->getChildren()) {
        const auto& items = group->getChildren();
        // The front-most tool first.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            qe::Node* item = *it;
            if (isInert(item) || !getIsClickNode(item, touchStart_)) continue;
            setClickNode(item);
            // The touch is claimed even when the drag is refused or has cleared the click node,
            // because the later moves and the release are needed either way.
            if (getDropType() == TOOL_DROP_BEGAN) beginToolDrop(touch);
            return true;
        }
    }
    return false;
}

void ToolView::beginToolDrop(qe::Touch* touch) {
    // A locked tool stays the click node, so a release close to the start can still reach its lock
    // in onTouchEnded.
    if (LockManager::getInstance()->getNodeIsLock(getClickNode())) return;
    if (onToolDropBegan(touch)) setClickNode(nullptr);
}

void ToolView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* click = getClickNode();
    if (!click) {
        onToolDropMoved(touch);
        return;
    }
    if (click->getName() == "bg" || getDropType() != TOOL_DROP_MOVED) return;
    // The distance shrinks and grows with the panel: at a fit scale of 0.5 the finger has to
    // travel 30 units.
    const float threshold =
        kDragDistance * ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    const qe::Vec2 at = touch->getLocation();
    const bool out =
        getIsVertical() ? touchStart_.x - at.x >= threshold : at.y - touchStart_.y >= threshold;
    // A drag that is refused leaves the click node set, so the next move past the threshold asks
    // again.
    if (out) beginToolDrop(touch);
}

void ToolView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* click = getClickNode();
    if (!click) {
        onToolDropEnded(touch);
        return;
    }
    const qe::Vec2 at = touch->getLocation();
    // The cast drops the fraction before the comparison: a move of 50.9 still counts as a tap, one
    // of 51 does not.
    const int dx = std::abs(static_cast<int>(at.x - touchStart_.x));
    const int dy = std::abs(static_cast<int>(at.y - touchStart_.y));
    if (dx >= kTapDistance || dy >= kTapDistance || click->getName() == "bg") return;
    SoundManager::getInstance()->playClickTool();
    if (LockManager::getInstance()->getNodeIsLock(click)) {
        LockManager::getInstance()->onClickNodeLock(click, true);
    } else {
        onToolClick(touch);
    }
}

void ToolView::addComeAction(TOOL_COME_ROTAION rotation) {
    stopAllActions();
    const qe::Size win = qe::Director::getInstance().getWinSize();
    qe::Vec2 from;
    if (rotation == TOOL_COME_RIGHT) {
        // The distance follows the window: at 2048 wide the tray starts 800 units to the right of
        // its place.
        from = {kSlideDistance * win.width / 1024, 0};
    } else if (rotation == TOOL_COME_DOWN) {
        from = {0, -kSlideDistance * win.height / 680};
    } else {
        return;
    }
    setVisible(true);
    setPosition(from);
    runAction(qe::EaseBackOut::create(qe::MoveTo::create(kSlideSeconds, {0, 0})));
}

void ToolView::addExitAction(TOOL_COME_ROTAION rotation) {
    // Set before the slide begins, so the tray takes no new press on its way out.
    setIsClose(true);
    stopAllActions();
    // Leaves from its resting place even when an entry slide was cut short halfway.
    setPosition(0, 0);
    const qe::Size win = qe::Director::getInstance().getWinSize();
    qe::Vec2 to{0, -kSlideDistance * win.height / 680};
    if (rotation == TOOL_COME_RIGHT) to = {-kSlideDistance * win.width / 1024, 0};
    if (rotation == TOOL_COME_EXIT_RIGHT) to = {kSlideDistance * win.width / 1024, 0};
    runAction(qe::Sequence::create(qe::EaseBackIn::create(qe::MoveTo::create(kSlideSeconds, to)),
                                   qe::CallFunc::create([this] {
                                       setIsClose(false);
                                       setVisible(false);
                                   })));
}

void ToolView::onInitTool() {
    for (qe::Node* item : getTools()) {
        // Stopped first, or a hop still running would go on moving the tool after it is put back.
        item->stopAllActions();
        if (const TOOLPOSITION* place = findPlace(placeName(item), item->getTag())) {
            item->setPosition(place->position);
            item->setRotation(place->rotation);
            item->setColor(qe::Color3B::WHITE);
        }
    }
    onDecodeHeZiState(nullptr);
}

// Given "a_guan", "a_kai" appears and "a_guan" hides, while "b_guan" shows and "b_kai" hides.
// Given "a_kai", the box closes again: "a_kai" hides and "a_guan" shows. Tools with neither ending
// keep their visibility, and a shadow follows its tool.
void ToolView::onDecodeHeZiState(qe::Node* box) {
    const std::string boxName = box ? box->getName() : "";
    const std::string base = box ? boxBase(boxName) : "";
    for (qe::Node* item : getTools()) {
        const std::string& name = item->getName();
        bool visible = false;
        if (name.size() > 3 && endsWith(name, "kai")) {
            visible = boxBase(name) == base && !endsWith(boxName, "kai");
        } else if (endsWith(name, "guan")) {
            visible = !(boxBase(name) == base && endsWith(boxName, "guan"));
        } else {
            continue;
        }
        item->setVisible(visible);
        if (qe::Node* shadow = getYingZi(item)) shadow->setVisible(visible);
    }
}

void ToolView::onToolClickJump() {
    qe::Node* click = getClickNode();
    if (!click) return;
    click->runAction(hopInPlace());
    if (qe::Node* shadow = getYingZi(click)) {
        shadow->setVisible(false);
        // The delay lasts as long as the hop, so the shadow returns as the tool lands.
        shadow->runAction(
            qe::Sequence::create(qe::DelayTime::create(kJumpSeconds), qe::Show::create()));
    }
}

void ToolView::onToolClickShake() {
    EffectManager::getInstance()->playShake(getClickNode());
}

void ToolView::onForeverJumpTool(const std::string& name, bool reset) {
    if (reset) onInitTool();
    for (qe::Node* item : getTools()) {
        if (item->getName() != name) continue;
        // Clears an earlier endless hop, so repeated calls do not stack hops on one tool.
        item->stopAllActions();
        item->runAction(qe::RepeatForever::create(hopInPlace()));
        if (qe::Node* shadow = getYingZi(item)) shadow->setOpacity(0);
        return;
    }
}
