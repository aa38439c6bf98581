/*
 * Runs the visit as a chain of short animations and taps. A figure slides in, an invitation bubble
 * leads to two flags, the chosen flag sets the role in DataManager, and the comic of that role
 * plays three panels before the change to SCENE_MAP. Timed steps call the next one from a CallFunc
 * at the end of a sequence; the others wait for a tap, which onTouchBegan claims and onTouchEnded
 * turns into the next step by node name.
 */
#include "game/screens/SelectView.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectManager.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"

namespace {
const char* const kForeground = "xuanze.csb";
// One step below full opacity looks the same on screen but fails the equality test in
// onTouchBegan, so opacity doubles as a used mark.
constexpr uint8_t kFresh = 255;
constexpr uint8_t kUsed = 254;
const char* const kComics[] = {"manhua_nan", "manhua_nv"};

std::string panelName(int panel) {
    return "manhua" + std::to_string(panel);
}
std::string bubbleName(int panel) {
    return "duihua" + std::to_string(panel);
}

}  // namespace

void SelectView::onRun() {
    addUIBgNodeFromStudio("xuanze_bj.csb");
    if (qe::Node* ui = addUINodeFromStudio(kForeground)) {
        ScreenNodes::warnMissing(
            ui, kForeground, {"ren", "duihua", "flag_nan", "flag_nv", "manhua_nan", "manhua_nv"});
        for (const char* comic : kComics) {
            ScreenNodes::warnMissing(
                childOf(ui, comic), kForeground,
                {"manhua1", "manhua2", "manhua3", "duihua1", "duihua2", "duihua3"});
        }
    }
    hideChildren(getUINode(), {"ren", "duihua", "flag_nan", "flag_nv", "manhua_nan", "manhua_nv"});
    runAction(qe::Sequence::create(qe::DelayTime::create(1.5f),
                                   qe::CallFunc::create([this] { addren(); })));
}

// The role is read afresh on each call, so it must be stored before the comic is first asked for;
// chooseFlag stores it a second before addManHua1 runs.
qe::Node* SelectView::getManHua() const {
    return findUI(DataManager::getInstance()->getSelectRole() == 1 ? "manhua_nan" : "manhua_nv");
}

void SelectView::addren() {
    // Coming back from a map skips the invitation and the choice: the flag is used up at once,
    // so the next visit from home invites again.
    auto next = [this] {
        DataManager* data = DataManager::getInstance();
        if (data->getSelectManHua()) {
            data->setSelectManHua(false);
            addManHua1();
        } else {
            addDuiHua();
        }
    };
    qe::Node* ren = findUI("ren");
    // Without the figure there is no slide to wait for, so the visit goes on at once instead of
    // stopping here.
    if (!ren) {
        next();
        return;
    }
    ren->setVisible(true);
    // The place set in the scene file is the target. With home at (300, 200) the figure starts at
    // (1324, 200) and slides left in half a second, going slightly past home before it settles.
    const qe::Vec2 home = ren->getPosition();
    ren->setPosition(home.x + 1024, home.y);
    ren->runAction(qe::Sequence::create(qe::EaseBackOut::create(qe::MoveTo::create(0.5f, home)),
                                        qe::CallFunc::create(next)));
}

void SelectView::addDuiHua() {
    showPopIn(findUI("duihua"));
}

void SelectView::removeDuiHua() {
    qe::Node* duihua = findUI("duihua");
    if (!duihua) return;
    duihua->runAction(
        qe::Sequence::create(popOutAction(), qe::CallFunc::create([this] { addFlag(); })));
}

void SelectView::addFlag() {
    for (const char* name : {"flag_nan", "flag_nv"}) {
        qe::Node* flag = findUI(name);
        if (!flag) continue;
        flag->setVisible(true);
        flag->setScale(0);
        flag->runAction(qe::Sequence::create(
            popInAction(), qe::CallFunc::create([flag] {
                // The pulse has no end, so a callback starts it after the pop-in instead of it
                // being a step of that sequence. One beat takes 2 s: down to 0.8 and back to 1.
                flag->runAction(qe::RepeatForever::create(qe::Sequence::create(
                    qe::ScaleTo::create(1.0f, 0.8f), qe::ScaleTo::create(1.0f, 1.0f))));
            })));
    }
}

// Both delays count from the call, not from each other. For panel 1 the picture waits 0.5 s and is
// fully faded in at 1.0 s, just when the bubble is due; panels 2 and 3 do the same half a second
// sooner.
void SelectView::showPanel(int panel, float panelDelay, float bubbleDelay) {
    qe::Node* comic = getManHua();
    if (qe::Node* picture = childOf(comic, panelName(panel))) {
        picture->setVisible(true);
        picture->setOpacity(0);
        picture->runAction(qe::Sequence::create(qe::DelayTime::create(panelDelay),
                                                qe::FadeTo::create(0.5f, kFresh)));
    }
    showPopIn(childOf(comic, bubbleName(panel)), 0.8f, bubbleDelay);
}

void SelectView::hideBubble(int panel, std::function<void()> next) {
    qe::Node* bubble = childOf(getManHua(), bubbleName(panel));
    if (!bubble) return;
    bubble->runAction(qe::Sequence::create(popOutAction(), qe::CallFunc::create(std::move(next))));
}

void SelectView::addManHua1() {
    for (const char* name : {"flag_nan", "flag_nv"}) {
        qe::Node* flag = findUI(name);
        if (!flag) continue;
        // The endless pulse also sets the scale, so it would fight the shrinking if left running.
        flag->stopAllActions();
        flag->runAction(popOutAction());
    }
    qe::Node* comic = getManHua();
    if (!comic) return;
    comic->setVisible(true);
    // Making the strip visible would otherwise show all its panels at once; showPanel then reveals
    // them one by one.
    for (qe::Node* part : comic->getChildren()) part->setVisible(false);
    showPanel(1, 0.5f, 1.0f);
}

void SelectView::removeManHua1() {
    hideBubble(1, [this] { addManHua2(); });
}

void SelectView::addManHua2() {
    showPanel(2, 0, 0.5f);
}

void SelectView::removeManHua2() {
    hideBubble(2, [this] { addManHua3(); });
}

void SelectView::addManHua3() {
    showPanel(3, 0, 0.5f);
}

void SelectView::removeManHua3() {
    hideBubble(3, [] { ScreenManager::getInstance()->changeScene(SCENE_MAP, true); });
}

void SelectView::chooseFlag(qe::Node* flag) {
    EffectManager::getInstance()->addDressUpPar(flag);
    DataManager::getInstance()->setSelectRole(flag->getName() == "flag_nan" ? 1 : 2);
    if (qe::ParticleSystem* ring = qe::ParticleSystem::create("zq_ditu_nv/particle_quan.plist")) {
        // The ring is a child of the flag, so its position is in the flag's own coordinates: a 200
        // x 100 flag has its centre at (100, 50).
        const qe::Size size = flag->getContentSize();
        ring->setPosition(size.width / 2, size.height / 2);
        flag->addChild(ring);
    }
    // The wait leaves the effects a second on screen before addManHua1 shrinks the flags.
    runAction(qe::Sequence::create(qe::DelayTime::create(1.0f),
                                   qe::CallFunc::create([this] { addManHua1(); })));
}

bool SelectView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    const qe::Vec2 at = touch->getLocation();
    auto takes = [this, &at](qe::Node* node) {
        return node && node->getOpacity() == kFresh && getIsClickNode(node, at);
    };
    qe::Node* flags[] = {findUI("flag_nan"), findUI("flag_nv")};
    for (qe::Node* flag : flags) {
        if (!takes(flag)) continue;
        // Choosing one flag uses up both, before they have even begun to shrink.
        for (qe::Node* each : flags) {
            if (each) each->setOpacity(kUsed);
        }
        setClickNode(flag);
        return true;
    }
    // Seven candidates: the invitation and three bubbles in each of the two comics. A missing one
    // is a null entry, which takes turns down.
    std::vector<qe::Node*> bubbles = {findUI("duihua")};
    for (const char* comic : kComics) {
        for (int panel = 1; panel <= 3; ++panel)
            bubbles.push_back(childOf(findUI(comic), bubbleName(panel)));
    }
    for (qe::Node* bubble : bubbles) {
        if (!takes(bubble)) continue;
        bubble->setOpacity(kUsed);
        setClickNode(bubble);
        return true;
    }
    return false;
}

void SelectView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    if (!clicked) return;
    // Both comics use the same bubble names, so the name gives only the panel; the handlers find
    // the right comic through the role. Where the finger lifts does not matter, as the node was
    // used up at touch down.
    const std::string& name = clicked->getName();
    if (name == "flag_nan" || name == "flag_nv") {
        chooseFlag(clicked);
    } else if (name == "duihua") {
        removeDuiHua();
    } else if (name == "duihua1") {
        removeManHua1();
    } else if (name == "duihua2") {
        removeManHua2();
    } else if (name == "duihua3") {
        removeManHua3();
    }
}
