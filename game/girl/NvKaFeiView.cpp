/*
 * Runs the café as a chain of steps that starts with the first guest's wish. A tap on a wish
 * bubble draws an order into DataManager and opens the making popup, which reports back through
 * addZhiZuoEnd. Both cups are made before either is drunk: the steps go wish, making, wish,
 * making, cup, cup, finished. Taps and timed actions move the chain on through changeStep, and the
 * two closing speech bubbles lead to onFinishStage, which shows the end view and the next button.
 */
#include "game/girl/NvKaFeiView.h"

#include <cstdlib>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "game/characters/HeadManager.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/StepEndView.h"
#include "game/fx/SoundManager.h"
#include "game/girl/CoffeeImages.h"
#include "game/girl/NvKaFeiZhiZuoView.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
const char* const kBackground = "nv1_bj.csb";
const char* const kForeground = "nv1.csb";
constexpr float kFirstWishDelay = 1.5f;
constexpr float kDrink = 2.0f;
constexpr float kDuiHua2Shown = 3.0f;
// The pending close of "duihua2", stopped when the player taps the bubble first.
constexpr int kDuiHua2CloseTag = 51;
}  // namespace

void NvKaFeiView::onRun() {
    addUIBgNodeFromStudio(kBackground);
    if (qe::Node* ui = addUINodeFromStudio(kForeground, ALIGN_BOTTOM)) {
        ScreenNodes::warnMissing(
            ui, kForeground,
            {"xiangfa1", "xiangfa2", "kafei1", "kafei2", "ren", "hekafei", "duihua1", "duihua2"});
    }
    // Bubbles and cups are shown later by their steps; hiding them here lets the stage open the
    // same way whatever the scene file has set.
    hideChildren(getUINode(), {"kafei1", "kafei2", "duihua1", "duihua2", "xiangfa1", "xiangfa2"});
    // onFinishStage shows it again, so the player cannot move on with it before the guests are
    // done.
    ButtonLayer::getInstance()->setNextVisible(false);
    runAction(qe::Sequence::create(qe::DelayTime::create(kFirstWishDelay),
                                   qe::CallFunc::create([this] { changeStep(KAFEI_STEP_WISH1); })));
}

void NvKaFeiView::changeStep(int step) {
    if (step == step_) return;
    step_ = step;
    switch (step) {
        case KAFEI_STEP_WISH1:
            showPopIn(findUI("xiangfa1"));
            break;
        // Both steps open the same popup; which of them is current tells addZhiZuoEnd whose cup
        // was made.
        case KAFEI_STEP_MAKING1:
        case KAFEI_STEP_MAKING2:
            // Its own grey shade fades in; the popup needs no opening animation of its own.
            if (NvKaFeiZhiZuoView* popup = NvKaFeiZhiZuoView::create()) addChild(popup);
            break;
        case KAFEI_STEP_WISH2:
            showPopIn(findUI("xiangfa2"));
            break;
        case KAFEI_STEP_CUP1:
            if (qe::Node* cup = childOf(findUI("kafei1"), "beizi"))
                HeadManager::getInstance()->addClickHead(cup, HEAD_CENTER);
            break;
        case KAFEI_STEP_CUP2:
            if (qe::Node* cup = childOf(findUI("kafei2"), "beizi"))
                HeadManager::getInstance()->addClickHead(cup, HEAD_CENTER);
            break;
        case KAFEI_STEP_FINISHED:
            DataManager::getInstance()->setMapNv1(true);
            TrophyManager::getInstance()->onOpenTrophy(1);
            addDuiHua1();
            break;
        default:
            break;
    }
}

void NvKaFeiView::drawOrder() {
    DataManager* data = DataManager::getInstance();
    // The remainder plus one gives 1 to 12 here and 1 to 3 below: a draw of 25 gives 25 % 12 + 1 =
    // 2. The spoon is not drawn, since the player picks it in the popup.
    data->setKaFeiHuaWen(std::rand() % 12 + 1);
    data->setKaFeiYanSe(std::rand() % 3 + 1);
    data->setKaFeiBeiZi(std::rand() % 3 + 1);
}

void NvKaFeiView::addZhiZuoEnd() {
    // Only a popup of this view's making steps serves a cup; a late call changes nothing.
    if (step_ != KAFEI_STEP_MAKING1 && step_ != KAFEI_STEP_MAKING2) return;
    const bool first = step_ == KAFEI_STEP_MAKING1;
    if (qe::Node* target = findUI(first ? "kafei1" : "kafei2")) {
        target->setVisible(true);
        setImage(childOf(target, "shaozi"), CoffeeImages::getShaoZi());
        const int kind = DataManager::getInstance()->getKaFeiBeiZi();
        for (qe::Node* cup : target->getChildren()) {
            // Several children can carry this name, one for each cup kind, and the tag tells them
            // apart; of these just the ordered kind stays visible.
            if (cup->getName() != "beizi") continue;
            const bool served = cup->getTag() == kind;
            cup->setVisible(served);
            if (!served) continue;
            setImage(childOf(cup, "yanse"), CoffeeImages::getYanSe());
            setImage(childOf(cup, "huawen"), CoffeeImages::getHuaWen());
        }
    }
    // The first cup leads to the second guest's wish, the second to the first guest's drink, so
    // drinking begins with both cups on the table.
    changeStep(first ? KAFEI_STEP_WISH2 : KAFEI_STEP_CUP1);
}

void NvKaFeiView::addHe1Action() {
    addHeAction(1, KAFEI_STEP_CUP2);
}

void NvKaFeiView::addHe2Action() {
    addHeAction(2, KAFEI_STEP_FINISHED);
}

void NvKaFeiView::addHeAction(int guest, int next) {
    const std::string number = std::to_string(guest);
    qe::Node* cup = findUI("kafei" + number);
    qe::Node* figure = childOf(findUI("ren"), "ren" + number);
    SoundManager::getInstance()->onPlayEffect("zq_nv1/hekafei.mp3");
    // Stays 0 when no visible cup is found; the animation's file name then holds a 0.
    int kind = 0;
    if (cup) {
        for (qe::Node* child : cup->getChildren()) {
            if (child->getName() != "beizi" || !child->isVisible()) continue;
            hideChildren(child, {"yanse", "huawen"});
            kind = child->getTag();
        }
    }
    // Shared by both ways out below, so the step advances with or without the animation.
    auto backAtTable = [this, cup, figure, next] {
        if (figure) figure->setVisible(true);
        if (cup) cup->setVisible(true);
        changeStep(next);
    };
    qe::Node* holder = findUI("hekafei");
    // Guest 2 with cup kind 3 plays nv1_hekafei_2_3_animate.csb, so guest and cup shape come from
    // the file name.
    qe::Node* drink =
        holder ? ReaderManager::getActionNodeFromStudio(
                     "nv1_hekafei_" + number + "_" + std::to_string(kind) + "_animate.csb",
                     ALIGN_NONE, SCALE_NONE, false, 1024, 680)
               : nullptr;
    if (!drink) {
        // Without its animation the guest still finishes her cup in the same time.
        runAction(
            qe::Sequence::create(qe::DelayTime::create(kDrink), qe::CallFunc::create(backAtTable)));
        return;
    }
    holder->addChild(drink);
    // The file name covers neither spoon, coffee colour nor pattern, so these pictures are copied
    // over from the cup on the table.
    if (qe::Node* drunk = drink->getChildByName("kafei")) {
        copyImage(childOf(cup, "shaozi"), drunk->getChildByName("shaozi"));
        qe::Node* drunkCup = childOf(drunk, "beizi");
        if (cup && drunkCup) {
            for (qe::Node* child : cup->getChildren()) {
                // The tag is the cup kind, so this picks the served kind among the cups on the
                // table.
                if (child->getTag() != drunkCup->getTag()) continue;
                copyImage(child->getChildByName("yanse"), drunkCup->getChildByName("yanse"));
                copyImage(child->getChildByName("huawen"), drunkCup->getChildByName("huawen"));
            }
        }
    }
    // backAtTable comes before RemoveSelf, so the guest and her cup are shown again before the
    // animation leaves.
    drink->runAction(qe::Sequence::create(qe::DelayTime::create(kDrink),
                                          qe::CallFunc::create(backAtTable),
                                          qe::RemoveSelf::create()));
}

void NvKaFeiView::addDuiHua1() {
    showPopIn(findUI("duihua1"));
}

// Unlike duihua2 this bubble has no timer and waits for a tap. The second one opens when the
// pop-out has ended, so the two do not overlap.
void NvKaFeiView::removeDuiHua1() {
    qe::Node* bubble = findUI("duihua1");
    if (!bubble) {
        addDuiHua2();
        return;
    }
    bubble->runAction(
        qe::Sequence::create(popOutAction(), qe::CallFunc::create([this] { addDuiHua2(); })));
}

void NvKaFeiView::addDuiHua2() {
    qe::Node* bubble = findUI("duihua2");
    if (!bubble) {
        onFinishStage();
        return;
    }
    bubble->setVisible(true);
    bubble->setScale(0);
    qe::Action* close =
        qe::Sequence::create(popInAction(), qe::DelayTime::create(kDuiHua2Shown), popOutAction(),
                             qe::CallFunc::create([this] { onFinishStage(); }));
    // The tag lets removeDuiHua2 stop the whole sequence, its final callback included.
    close->setTag(kDuiHua2CloseTag);
    bubble->runAction(close);
}

void NvKaFeiView::removeDuiHua2() {
    qe::Node* bubble = findUI("duihua2");
    if (!bubble) return;
    bubble->stopActionByTag(kDuiHua2CloseTag);
    bubble->runAction(
        qe::Sequence::create(popOutAction(), qe::CallFunc::create([this] { onFinishStage(); })));
}

void NvKaFeiView::onFinishStage() {
    // A tap may begin just before the timed close ends and be released after it. Both then arrive
    // here, and the second call must not add another end view.
    if (finished_) return;
    finished_ = true;
    if (StepEndView* end = StepEndView::create()) addChild(end);
    ButtonLayer::getInstance()->setNextVisible(true);
}

bool NvKaFeiView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    const qe::Vec2 point = touch->getLocation();
    for (const char* name : {"duihua1", "duihua2"}) {
        qe::Node* bubble = findUI(name);
        if (bubble && bubble->getOpacity() == 255 && getIsClickNode(bubble, point)) {
            // 254 looks the same as 255 but fails the test above, so a bubble takes one tap and
            // its closing cannot be started twice by tapping.
            bubble->setOpacity(254);
            setClickNode(bubble);
            return true;
        }
    }
    if (step_ == KAFEI_STEP_WISH1 || step_ == KAFEI_STEP_WISH2) {
        qe::Node* bubble = findUI(step_ == KAFEI_STEP_WISH1 ? "xiangfa1" : "xiangfa2");
        if (bubble && getIsClickNode(bubble, point)) {
            setClickNode(bubble);
            return true;
        }
    }
    if (step_ == KAFEI_STEP_CUP1 || step_ == KAFEI_STEP_CUP2) {
        qe::Node* cup = findUI(step_ == KAFEI_STEP_CUP1 ? "kafei1" : "kafei2");
        if (!cup) return false;
        for (qe::Node* child : cup->getChildren()) {
            if (!getIsClickNode(child, point)) continue;
            HeadManager::getInstance()->removeClickHead();
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void NvKaFeiView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* node = getClickNode();
    setClickNode(nullptr);
    if (!node) return;
    const std::string& name = node->getName();
    const std::string parent = node->getParent() ? node->getParent()->getName() : "";
    if (name == "duihua1") {
        removeDuiHua1();
    } else if (name == "duihua2") {
        removeDuiHua2();
    } else if (name == "xiangfa1" || name == "xiangfa2") {
        node->setVisible(false);
        // The popup reads the order while it is set up, so the order must be drawn before the step
        // opens it.
        drawOrder();
        changeStep(name == "xiangfa1" ? KAFEI_STEP_MAKING1 : KAFEI_STEP_MAKING2);
    } else if (parent == "kafei1" || parent == "kafei2") {
        const bool first = parent == "kafei1";
        if (qe::Node* figure = childOf(findUI("ren"), first ? "ren1" : "ren2"))
            figure->setVisible(false);
        // The whole group goes, cup and spoon together; backAtTable in addHeAction brings it back
        // along with the guest.
        node->getParent()->setVisible(false);
        if (first) {
            addHe1Action();
        } else {
            addHe2Action();
        }
    }
}
