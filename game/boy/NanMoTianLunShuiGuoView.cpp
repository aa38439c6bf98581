/*
 * Runs the salad making as a chain of drags: a fruit onto the board, the knife over its dashed
 * lines, the slices into the bowl, then dressing and spoon, whose stirring closes the popup and
 * sends the stage to its end step. Touch begin picks the dragged node, touch move does the work
 * while the dragged copy is visible, and touch end settles the result. A target that takes
 * something hides the copy, and that is how touch end learns of it. Fruits are placed and cut one
 * at a time until cutFruits_ holds three.
 */
#include "game/boy/NanMoTianLunShuiGuoView.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/locks/LockManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kScene = "nan2_shuiguo.csb";
const std::string kCutSound = "zq_nan2/qieshuiguo.mp3";
const std::string kPourSound = "daoshui.mp3";
const std::string kStirSound = "zq_nan2/jiaoban.mp3";

constexpr uint8_t kFree = 255;
// One step below full opacity looks the same on screen yet fails the test against 255, so the
// board carries the mark without a visible change.
constexpr uint8_t kTaken = 254;
constexpr uint8_t kPreview = 100;
constexpr uint8_t kUsedUp = 0;
constexpr std::size_t kFruitsWanted = 3;

// Added to a tool's resting x, so a tool resting at 300 sets out from 1324; the two bowl values
// below are x positions in themselves.
constexpr float kToolFrom = 1024;
constexpr float kBowlFrom = -1024;
constexpr float kBowlCentre = 512;
constexpr float kSlide = 0.5f;
constexpr float kPourSeconds = 2.0f;
constexpr float kStirSeconds = 2.0f;
constexpr float kDressingIn = 1.0f;
// Tools act a little up and left of the finger; the knife cuts at the copy's far corner.
constexpr float kToolTip = 0.3f;
constexpr float kKnifeTip = 0.8f;
constexpr float kDragScale = 1.2f;

// Fruits 2, 3, 7 and 8 lose a part at each cut; the others show a cut mark.
bool losesParts(int tag) {
    return tag == 2 || tag == 3 || tag == 7 || tag == 8;
}

void setShown(qe::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

bool isShown(const qe::Node* node) {
    return node && node->isVisible();
}
}  // namespace

// Board fruits are put away by opacity, the value later read as their state, while slices and bowl
// pieces are hidden by visibility, which later tells which cuts were made.
void NanMoTianLunShuiGuoView::onRun() {
    addGrayLayer();
    qe::Node* ui = addUINodeFromStudio(kScene);
    ScreenNodes::warnMissing(
        ui, kScene,
        {"shuiguo", "panzi", "shuiguo_qie", "shuiguo_pian", "dao", "wan", "shala", "shaozi"});
    if (qe::Node* board = findUI("shuiguo_qie")) {
        for (qe::Node* fruit : board->getChildren()) fruit->setOpacity(kUsedUp);
    }
    if (qe::Node* slices = findUI("shuiguo_pian")) {
        for (qe::Node* kind : slices->getChildren()) {
            for (qe::Node* part : kind->getChildren()) part->setVisible(false);
        }
    }
    if (qe::Node* choices = findUI("shuiguo")) {
        for (qe::Node* fruit : choices->getChildren())
            LockManager::getInstance()->addNodeLock(fruit);
    }
    qe::Node* bowl = findUI("wan");
    if (bowl) {
        for (qe::Node* kind : bowl->getChildren()) {
            if (kind->getName() != "shuiguo") continue;
            for (qe::Node* part : kind->getChildren()) part->setVisible(false);
        }
    }
    hideChildren(ui, {"dao", "shala", "shaozi", "wan"});
    hideChildren(bowl, {"jiang", "jiaobanhao"});
}

qe::Node* NanMoTianLunShuiGuoView::getBoardFruit(int tag) const {
    qe::Node* board = findUI("shuiguo_qie");
    return board ? board->getChildByTag(tag) : nullptr;
}

void NanMoTianLunShuiGuoView::startDrag(qe::Node* node, qe::Touch* touch) {
    setDropNode(node);
    onDropBegin(touch, "", false, 0, kDragScale, false);
}

void NanMoTianLunShuiGuoView::addPreview(int tag) {
    qe::Node* fruit = getBoardFruit(tag);
    if (!fruit) {
        qe::logWarning(std::string(kScene) + ": no board fruit of kind " + std::to_string(tag) +
                       "; that fruit cannot be placed");
        return;
    }
    fruit->setOpacity(kPreview);
    for (qe::Node* part : fruit->getChildren()) {
        const std::string& name = part->getName();
        // Dashed lines stay hidden in the preview. Kind 7 shows "shuiguo1" in place of "shuiguo",
        // kind 8 adds two more parts, and the rest show "shuiguo" alone.
        bool shown = name == "shuiguo";
        if (tag == 7) shown = name == "shuiguo1";
        if (tag == 8) shown = name == "shuiguo" || name == "shuiguo1" || name == "shuiguo2";
        part->setVisible(shown);
    }
}

// The knife is asked first and the slices last, so where nodes overlap the earlier test wins.
bool NanMoTianLunShuiGuoView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return true;
    const qe::Vec2 at = touch->getLocation();
    qe::Node* knife = findUI("dao");
    if (getIsClickNode(knife, at)) {
        startDrag(knife, touch);
        return true;
    }
    // Finished fruits are counted here, so after the third none can be picked up, even though the
    // board is marked free again.
    if (qe::Node* choices = findUI("shuiguo"); choices && cutFruits_.size() < kFruitsWanted) {
        for (qe::Node* fruit : choices->getChildren()) {
            if (!getIsClickNode(fruit, at)) continue;
            LockManager* locks = LockManager::getInstance();
            if (locks->getNodeIsLock(fruit)) {
                locks->onClickNodeLock(fruit, true);
            } else {
                startDrag(fruit, touch);
                addPreview(fruit->getTag());
            }
            return true;
        }
    }
    for (const char* name : {"shala", "shaozi"}) {
        qe::Node* tool = findUI(name);
        if (!getIsClickNode(tool, at)) continue;
        startDrag(tool, touch);
        return true;
    }
    qe::Node* slices = findUI("shuiguo_pian");
    // The slices stay put until the third finished fruit has set the knife to 0, because the bowl
    // copies their state once, when they are tipped in.
    if (knife && knife->getOpacity() == kUsedUp && getIsClickNode(slices, at))
        startDrag(slices, touch);
    // The popup holds every touch: nothing of the stage under it can be touched meanwhile.
    return true;
}

// All checks come before the first change, so a refused fruit keeps its choice and its preview. An
// accepted one takes the board, which admits no second fruit until onFinishCuts frees it.
void NanMoTianLunShuiGuoView::onPlaceFruit(qe::Node* fruit, const qe::Vec2& point) {
    qe::Node* board = findUI("panzi");
    qe::Node* placed = getBoardFruit(fruit->getTag());
    if (!board || !placed || board->getOpacity() != kFree || !getIsClickNode(board, point)) return;
    board->setOpacity(kTaken);
    // Ends the work of this drag: onTouchMoved skips its tests from now on, and onTouchEnded reads
    // the drop as taken.
    getDropingView()->setVisible(false);
    fruit->setOpacity(kUsedUp);
    for (qe::Node* part : placed->getChildren()) part->setVisible(true);
    placed->setOpacity(kFree);
    // Every part was just shown and is now corrected by kind: kind 7 keeps both extra parts, to
    // lose one at each cut, while a kind outside losesParts has them hidden, to gain them as
    // marks.
    const bool losing = losesParts(placed->getTag());
    setShown(childOf(placed, "shuiguo1"), losing);
    setShown(childOf(placed, "shuiguo2"), losing);
    setShown(childOf(placed, "xuxian1"), true);
    setShown(childOf(placed, "xuxian2"), false);
}

// Makes at most one cut per call, and the second line appears with the first cut, so the lines go
// in order. A fruit without "xuxian2" is done after one cut, because a missing node counts as not
// shown.
void NanMoTianLunShuiGuoView::onCut(const qe::Vec2& point) {
    qe::Node* board = findUI("shuiguo_qie");
    if (!board) return;
    for (qe::Node* fruit : board->getChildren()) {
        if (fruit->getOpacity() != kFree) continue;
        // Skips every other test: from 0 the first call flips the toggle to 1 and moves on, the
        // second flips it back to 0 and looks at the lines.
        knifeToggle_ = knifeToggle_ == 0 ? 1 : 0;
        if (knifeToggle_ != 0) continue;
        const int tag = fruit->getTag();
        qe::Node* slices = childOf(findUI("shuiguo_pian"), "shuiguo", tag);
        qe::Node* first = childOf(fruit, "xuxian1");
        qe::Node* second = childOf(fruit, "xuxian2");
        if (isShown(first) && getIsClickNode(first, point)) {
            SoundManager::getInstance()->onPlayEffect(kCutSound);
            first->setVisible(false);
            setShown(second, true);
            setShown(childOf(fruit, "shuiguo1"), !losesParts(tag));
            setShown(childOf(slices, "pian1"), true);
            return;
        }
        if (isShown(second) && getIsClickNode(second, point)) {
            SoundManager::getInstance()->onPlayEffect(kCutSound);
            second->setVisible(false);
            setShown(childOf(fruit, "shuiguo2"), !losesParts(tag));
            setShown(childOf(slices, "pian2"), true);
            return;
        }
    }
}

bool NanMoTianLunShuiGuoView::onDropInWan(qe::Node* tool, const qe::Vec2& point) {
    qe::Node* bowl = findUI("wan");
    if (!getIsClickNode(bowl, point)) return false;
    getDropingView()->setVisible(false);
    tool->setOpacity(kUsedUp);
    return true;
}

void NanMoTianLunShuiGuoView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* node = getDropNode();
    qe::Sprite* copy = getDropingView();
    if (!node || !copy) return;
    if (copy->isVisible()) {
        const qe::Vec2 finger = touch->getLocation();
        const qe::Vec2 tip = workPoint(copy, finger, {-kToolTip, kToolTip});
        const std::string& name = node->getName();
        if (name == "shuiguo") {
            onPlaceFruit(node, tip);
        } else if (name == "dao") {
            onCut(workPoint(copy, finger, {-kKnifeTip, kKnifeTip}));
        } else if (name == "shuiguo_pian") {
            if (onDropInWan(node, tip)) {
                qe::Node* slices = findUI("shuiguo_pian");
                // Pairs bowl fruit and slices by tag. A kind that was not cut has both slices
                // hidden, so its pieces stay hidden in the bowl too.
                for (qe::Node* kind : findUI("wan")->getChildren()) {
                    if (kind->getName() != "shuiguo") continue;
                    qe::Node* cut = slices->getChildByTag(kind->getTag());
                    for (const char* part : {"pian1", "pian2"}) {
                        qe::Node* inBowl = childOf(kind, part);
                        if (inBowl && cut) inBowl->setVisible(isShown(childOf(cut, part)));
                    }
                }
            }
        } else if (name == "shala") {
            if (onDropInWan(node, tip)) addShaLaAction();
        } else if (name == "shaozi") {
            if (onDropInWan(node, tip)) addShaoZiAction();
        }
    }
    onDropMove(touch);
}

// A fruit with a line left stays at 255 and keeps the board taken, so another stroke can finish
// it; both cuts made in one stroke count as well.
void NanMoTianLunShuiGuoView::onFinishCuts() {
    qe::Node* board = findUI("shuiguo_qie");
    if (!board) return;
    for (qe::Node* fruit : board->getChildren()) {
        if (fruit->getOpacity() != kFree || isShown(childOf(fruit, "xuxian1")) ||
            isShown(childOf(fruit, "xuxian2")))
            continue;
        fruit->setVisible(false);
        fruit->setOpacity(kUsedUp);
        cutFruits_.push_back(fruit->getTag());
        // Testing for equality brings the bowl in once, at the third fruit; after the first or
        // second the board is just freed for the next.
        if (cutFruits_.size() == kFruitsWanted) {
            if (qe::Node* knife = findUI("dao")) knife->setOpacity(kUsedUp);
            addWan();
        }
        if (qe::Node* place = findUI("panzi")) place->setOpacity(kFree);
    }
}

void NanMoTianLunShuiGuoView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    // Only a touch that began a drag ends one: a tap on a locked fruit leaves the board alone.
    qe::Node* node = getDropNode();
    if (!node) return;
    qe::Sprite* copy = getDropingView();
    const bool taken = copy && !copy->isVisible();
    const std::string& name = node->getName();
    if (name == "shuiguo") {
        if (taken) {
            addDao();
        } else if (qe::Node* preview = getBoardFruit(node->getTag())) {
            // Only the dragged fruit's preview goes: a fruit lying on the board stays there.
            preview->setOpacity(kUsedUp);
        }
    } else if (name == "dao") {
        onFinishCuts();
    } else if (name == "shuiguo_pian") {
        if (taken) addWanCenter();
    }
    onDropEnd(touch);
}

void NanMoTianLunShuiGuoView::addTool(qe::Node* tool, bool shake) {
    if (!tool) return;
    SoundManager::getInstance()->playAddTool();
    std::function<void()> arrived;
    if (shake) arrived = [tool] { EffectManager::getInstance()->playShake(tool); };
    comeIn(tool, tool->getPosition() + qe::Vec2{kToolFrom, 0}, kSlide, arrived);
}

void NanMoTianLunShuiGuoView::addDao() {
    qe::Node* knife = findUI("dao");
    // Asked after each placed fruit, but the knife stays once it is in, so the test keeps it from
    // sliding in again.
    if (knife && !knife->isVisible()) addTool(knife, true);
}

void NanMoTianLunShuiGuoView::addWan() {
    qe::Node* bowl = findUI("wan");
    if (!bowl) return;
    SoundManager::getInstance()->playAddTool();
    comeIn(bowl, {kBowlFrom, bowl->getPositionY()}, kSlide);
}

// The dressing waits until the bowl has reached x 512; without a bowl node it comes at once.
void NanMoTianLunShuiGuoView::addWanCenter() {
    qe::Node* bowl = findUI("wan");
    if (!bowl) {
        addShaLa();
        return;
    }
    bowl->runAction(
        qe::Sequence::create(qe::MoveTo::create(kSlide, {kBowlCentre, bowl->getPositionY()}),
                             qe::CallFunc::create([this] { addShaLa(); })));
}

void NanMoTianLunShuiGuoView::addShaLa() {
    addTool(findUI("shala"), false);
}

// The pouring animation takes 2 seconds and then calls for the spoon, while the dressing in the
// bowl fades from 1 to 255 during the first of them.
void NanMoTianLunShuiGuoView::addShaLaAction() {
    addPanelAnimation("nan2_shala_animate.csb", kPourSound, kPourSeconds, false,
                      [this] { addShaoZi(); });
    if (qe::Node* dressing = childOf(findUI("wan"), "jiang")) {
        dressing->setVisible(true);
        dressing->setOpacity(1);
        dressing->runAction(qe::FadeTo::create(kDressingIn, 255));
    }
}

void NanMoTianLunShuiGuoView::addShaoZi() {
    addTool(findUI("shaozi"), true);
}

// The dressing fades out and the mixed salad fades in over the same 2 seconds as the stirring, so
// one seems to turn into the other before the popup closes.
void NanMoTianLunShuiGuoView::addShaoZiAction() {
    addPanelAnimation("nan2_jiaoban_animate.csb", kStirSound, kStirSeconds, true,
                      [this] { onClose(); });
    qe::Node* bowl = findUI("wan");
    if (qe::Node* dressing = childOf(bowl, "jiang"))
        dressing->runAction(qe::FadeTo::create(kStirSeconds, 0));
    if (qe::Node* salad = childOf(bowl, "jiaobanhao")) {
        salad->setVisible(true);
        salad->setOpacity(0);
        salad->runAction(qe::FadeTo::create(kStirSeconds, 255));
    }
}

// The stage removes the popup and then moves on, so nothing happens here when the parent is not
// the stage.
void NanMoTianLunShuiGuoView::onClose() {
    if (NanMoTianLunView* stage = NanMoTianLunView::getStageOf(this))
        stage->removePopup(this, MOTIANLUN_STEP_END);
}
