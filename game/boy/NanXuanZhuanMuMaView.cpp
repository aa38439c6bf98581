/*
 * Runs the carousel scene as a chain in which each step starts the next: the talk brings the
 * towel, a clean carousel opens the repair popup, its closing lights the lamps and starts the two
 * saddle choices, and the last "sure" opens the ride. changeStep alone moves step_, and the touch
 * handlers read it to decide what a touch may do. Progress inside the talk and the wiping is kept
 * in node opacity, so it outlasts a single touch without any counter. The repair popup and the
 * saddle chooser report back by calling changeStep on this stage.
 */
#include "game/boy/NanXuanZhuanMuMaView.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanXuanZhuanMuMaMaAnView.h"
#include "game/boy/NanXuanZhuanMuMaXiuLiView.h"
#include "game/boy/NanXuanZhuanMuMaYouXiView.h"
#include "game/characters/HeadManager.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/StepEndView.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
const char* const kBackground = "nan1_bj.csb";
const char* const kForeground = "nan1.csb";
const std::string kDust = "zq_nan1/particle_huichen.plist";
const std::string kWipeSound = "shua.mp3";
const std::string kWhite = "zq_nan1/bai.png";
constexpr float kCoupleDelay = 1.5f;
constexpr float kLid1Open = 1.5f;
constexpr float kLid2Open = 1.8f;
constexpr float kBlink = 0.1f;
constexpr float kRepairDelay = 0.5f;
constexpr float kFlashFade = 0.5f;
constexpr float kFlashHold = 1.0f;
constexpr int kFlashZ = 100;
constexpr float kDragScale = 1.2f;
// The towel wipes up and left of the finger, where its cloth is.
const qe::Vec2 kWipeShare{-0.3f, 0.3f};
constexpr uint8_t kUntouched = 255;
constexpr uint8_t kTapped = 254;
constexpr uint8_t kClean = 0;
constexpr uint8_t kWipeStep = 5;
// A spot fainter than this is wiped clean by the next stroke.
constexpr uint8_t kAlmostClean = 6;
constexpr int kTrophy = 3;
}  // namespace

void NanXuanZhuanMuMaView::onRun() {
    addUIBgNodeFromStudio(kBackground);
    if (qe::Node* ui = addUINodeFromStudio(kForeground)) {
        ScreenNodes::warnMissing(ui, kForeground, {"ren", "duihua1", "duihua2", "maojin", "muma"});
        ScreenNodes::warnMissing(findUI("muma"), kForeground, {"muma1", "muma2", "zangwu"});
        ScreenNodes::warnMissing(getMuMa(1), kForeground, {"dengliang", "dengmei", "maan", "girl"});
        ScreenNodes::warnMissing(getMuMa(2), kForeground, {"dengliang", "dengmei", "maan", "nan"});
    }
    // The next button stays away until XUANZHUANMUMA_STEP_END shows it again.
    ButtonLayer::getInstance()->setNextVisible(false);
    hideChildren(getMuMa(1), {"dengliang", "girl"});
    hideChildren(getMuMa(2), {"dengliang", "nan"});
    hideChildren(getUINode(), {"maojin", "ren", "duihua1", "duihua2"});
    runAction(qe::Sequence::create(qe::DelayTime::create(kCoupleDelay),
                                   qe::CallFunc::create([this] { addRen(); })));
    onEye();
}

std::string NanXuanZhuanMuMaView::getMaAnImage(int n) {
    return "zq_nan1/zq_muma/zq_maan" + std::to_string(n) + ".png";
}

qe::Node* NanXuanZhuanMuMaView::getMuMa(int horse) const {
    return childOf(findUI("muma"), "muma" + std::to_string(horse));
}

// The step alone decides which horse is meant, so the pointer, the tap and the redraw cannot
// disagree about it. In every step but the two saddle steps there is no such horse.
qe::Node* NanXuanZhuanMuMaView::getStepMaAn() const {
    if (step_ == XUANZHUANMUMA_STEP_MAAN1) return childOf(getMuMa(1), "maan");
    if (step_ == XUANZHUANMUMA_STEP_MAAN2) return childOf(getMuMa(2), "maan");
    return nullptr;
}

// The chooser is looked up by its type among the children instead of being remembered. It removes
// itself on "sure", and this way no pointer is left behind to clear.
qe::Node* NanXuanZhuanMuMaView::getMaAnView() const {
    for (qe::Node* child : getChildren()) {
        if (dynamic_cast<NanXuanZhuanMuMaMaAnView*>(child)) return child;
    }
    return nullptr;
}

void NanXuanZhuanMuMaView::onEye() {
    qe::Node* ren = findUI("ren");
    for (auto [face, open] : {std::pair{"face1", kLid1Open}, std::pair{"face2", kLid2Open}}) {
        qe::Node* lid = childOf(childOf(ren, face), "yanpi");
        if (!lid) continue;
        // The lid is the closed eye, so hiding it opens the eye. One round is 1.5 s open and 0.1 s
        // shut for "face1", 1.8 s and 0.1 s for "face2", which lets the two drift apart.
        lid->runAction(qe::RepeatForever::create(qe::Sequence::create(
            qe::Hide::create(), qe::DelayTime::create(open), qe::Show::create(),
            qe::DelayTime::create(kBlink), qe::Hide::create())));
    }
}

void NanXuanZhuanMuMaView::addRen() {
    qe::Node* ren = findUI("ren");
    // Without the couple the talk still has to start, since the towel step is reached only through
    // it.
    if (!ren) {
        addDuiHua1();
        return;
    }
    ren->setVisible(true);
    slideIn(ren, false, [this] { addDuiHua1(); });
}

void NanXuanZhuanMuMaView::addDuiHua1() {
    showDuiHua("duihua1", [this] { addDuiHua2(); });
}

void NanXuanZhuanMuMaView::removeDuiHua1() {
    hideDuiHua("duihua1", [this] { addDuiHua2(); });
}

void NanXuanZhuanMuMaView::addDuiHua2() {
    showDuiHua("duihua2", [this] { removeRen(); });
}

void NanXuanZhuanMuMaView::removeDuiHua2() {
    hideDuiHua("duihua2", [this] { removeRen(); });
}

// The talk goes on by taps on the bubbles. A missing bubble could never be tapped, so its
// successor is called here, and with both bubbles missing the calls run straight through to
// removeRen.
void NanXuanZhuanMuMaView::showDuiHua(const char* name, const std::function<void()>& instead) {
    if (qe::Node* bubble = findUI(name)) {
        showPopIn(bubble);
    } else {
        instead();
    }
}

void NanXuanZhuanMuMaView::hideDuiHua(const char* name, std::function<void()> then) {
    // What follows is part of the bubble's own sequence and starts after the pop-out. With no
    // bubble nothing follows, but onTouchEnded gets here only from a tap on one.
    if (qe::Node* bubble = findUI(name))
        bubble->runAction(
            qe::Sequence::create(popOutAction(), qe::CallFunc::create(std::move(then))));
}

void NanXuanZhuanMuMaView::removeRen() {
    auto towelNext = [this] {
        // changeStep refuses only the current step and would accept an earlier one. This test
        // keeps a late slide-out from throwing a stage that is already further on back to the
        // towel.
        if (step_ < XUANZHUANMUMA_STEP_MAOJIN) changeStep(XUANZHUANMUMA_STEP_MAOJIN);
    };
    if (qe::Node* ren = findUI("ren")) {
        slideOut(ren, towelNext);
    } else {
        towelNext();
    }
}

void NanXuanZhuanMuMaView::changeStep(int step) {
    if (step == step_) return;
    // step_ has to be set before the switch: addMaoJin and addMaAnHead may call changeStep again
    // from inside it, and getStepMaAn reads step_. With no saddle on either horse, step 4 enters 5
    // and 5 enters 6 before the first call returns.
    step_ = step;
    switch (step) {
        case XUANZHUANMUMA_STEP_MAOJIN:
            addMaoJin();
            break;
        case XUANZHUANMUMA_STEP_XIULI:
            runAction(qe::Sequence::create(qe::DelayTime::create(kRepairDelay),
                                           qe::CallFunc::create([this] { addXiuLi(); })));
            break;
        case XUANZHUANMUMA_STEP_MAAN1:
            // Lighting a horse is a swap of two nodes, "dengliang" shown and "dengmei" hidden. It
            // is done for both horses here, so the second saddle step has only its pointer to add.
            for (int horse : {1, 2}) {
                if (qe::Node* lit = childOf(getMuMa(horse), "dengliang")) lit->setVisible(true);
                hideChildren(getMuMa(horse), {"dengmei"});
            }
            addMaAnHead();
            break;
        case XUANZHUANMUMA_STEP_MAAN2:
            addMaAnHead();
            break;
        case XUANZHUANMUMA_STEP_YOUXI:
            addYouXi();
            break;
        case XUANZHUANMUMA_STEP_END:
            // The scene is recorded as finished on the map here, at the very end, so leaving
            // during an earlier step does not count.
            DataManager::getInstance()->setMapNan1(true);
            ButtonLayer::getInstance()->setNextVisible(true);
            if (StepEndView* end = StepEndView::create()) addChild(end);
            TrophyManager::getInstance()->onOpenTrophy(kTrophy);
            break;
        default:
            break;
    }
}

void NanXuanZhuanMuMaView::addMaoJin() {
    SoundManager::getInstance()->playAddTool();
    qe::Node* towel = findUI("maojin");
    if (!towel) {
        qe::logWarning(std::string(kForeground) +
                       ": no towel to wipe the carousel with; the repair follows at once");
        // The wiping ends only when a towel is released, so without one this step would never be
        // left.
        changeStep(XUANZHUANMUMA_STEP_XIULI);
        return;
    }
    towel->setVisible(true);
    slideIn(towel, false, [towel] { EffectManager::getInstance()->playShake(towel); });
}

void NanXuanZhuanMuMaView::addXiuLi() {
    if (NanXuanZhuanMuMaXiuLiView* popup = NanXuanZhuanMuMaXiuLiView::create())
        addSUINode(popup, ADD_UI_SCALE);
}

void NanXuanZhuanMuMaView::addMaAnHead() {
    qe::Node* saddle = getStepMaAn();
    if (saddle) {
        // The step just points at the saddle. The chooser opens when the player taps it, and
        // onTouchBegan takes the pointer away.
        HeadManager::getInstance()->addClickHead(saddle, HEAD_CENTER);
        return;
    }
    const bool first = step_ == XUANZHUANMUMA_STEP_MAAN1;
    qe::logWarning(std::string(kForeground) + ": horse \"muma" + (first ? "1" : "2") +
                   "\" has no saddle to choose; it keeps the one it has");
    changeStep(first ? XUANZHUANMUMA_STEP_MAAN2 : XUANZHUANMUMA_STEP_YOUXI);
}

void NanXuanZhuanMuMaView::addMaAnView() {
    NanXuanZhuanMuMaMaAnView* chooser = NanXuanZhuanMuMaMaAnView::create();
    // The chooser is the only way out of a saddle step once the saddle has been tapped, so one
    // that could not be finished is never added and the next step is entered instead.
    if (chooser && chooser->getCanChoose()) {
        addChild(chooser);
        return;
    }
    qe::logWarning(
        "the saddle chooser has no saddle or no \"sure\" to choose with; the horse keeps "
        "its saddle");
    changeStep(step_ == XUANZHUANMUMA_STEP_MAAN1 ? XUANZHUANMUMA_STEP_MAAN2
                                                 : XUANZHUANMUMA_STEP_YOUXI);
}

// The chooser must have stored the tapped number before it calls this. In step 4 with number 3
// stored, "muma1" gets "zq_nan1/zq_muma/zq_maan3.png". Each further tap simply replaces the
// picture.
void NanXuanZhuanMuMaView::addMaAnDress() {
    DataManager* data = DataManager::getInstance();
    qe::Node* saddle = getStepMaAn();
    if (!saddle) return;
    setImage(saddle, getMaAnImage(step_ == XUANZHUANMUMA_STEP_MAAN1 ? data->getXuanZhuanMaAn1()
                                                                    : data->getXuanZhuanMaAn2()));
    EffectManager::getInstance()->addDressUpPar(saddle);
}

void NanXuanZhuanMuMaView::addYouXi() {
    auto openRide = [this] {
        if (qe::Node* ui = getUINode()) ui->setVisible(false);
        if (NanXuanZhuanMuMaYouXiView* ride = NanXuanZhuanMuMaYouXiView::create()) addChild(ride);
    };
    qe::Sprite* white = qe::Sprite::create(kWhite);
    if (!white) {
        // Without the white picture the ride still opens after the same 1.5 s, the 0.5 s fade plus
        // the 1 s hold.
        runAction(qe::Sequence::create(qe::DelayTime::create(kFlashFade + kFlashHold),
                                       qe::CallFunc::create(openRide)));
        return;
    }
    addChild(white, kFlashZ);
    fillWindow(white);
    white->setOpacity(0);
    // The ride is put in at 1.5 s, while the white is at full opacity, so the change of scene is
    // not seen. The white then fades for 0.5 s and removes itself at 2 s.
    white->runAction(
        qe::Sequence::create(qe::FadeTo::create(kFlashFade, 255), qe::DelayTime::create(kFlashHold),
                             qe::CallFunc::create(openRide), qe::FadeTo::create(kFlashFade, 0),
                             qe::RemoveSelf::create()));
}

bool NanXuanZhuanMuMaView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    // A node left over from an earlier touch must not be acted on when this one ends.
    setClickNode(nullptr);
    const qe::Vec2 at = touch->getLocation();
    for (const char* name : {"duihua1", "duihua2"}) {
        qe::Node* bubble = findUI(name);
        // The mark is set at touch down and not at release, so a second touch on the same bubble,
        // even while it pops out, finds 254 and passes it by.
        if (bubble && bubble->getOpacity() == kUntouched && getIsClickNode(bubble, at)) {
            bubble->setOpacity(kTapped);
            setClickNode(bubble);
            return true;
        }
    }
    if (step_ == XUANZHUANMUMA_STEP_MAOJIN) return onTouchMaoJin(touch);
    qe::Node* saddle = getStepMaAn();
    if (!getIsClickNode(saddle, at)) return false;
    HeadManager::getInstance()->removeClickHead();
    // One chooser at a time: a tap on the saddle while it is open leaves it as it is.
    if (!getMaAnView()) setClickNode(saddle);
    return true;
}

bool NanXuanZhuanMuMaView::onTouchMaoJin(qe::Touch* touch) {
    qe::Node* towel = findUI("maojin");
    if (!getIsClickNode(towel, touch->getLocation())) return false;
    HeadManager::getInstance()->removeMoveHead();
    setDropNode(towel);
    onDropBegin(touch, "", false, 0, kDragScale, false);
    if (qe::Sprite* copy = getDropingView()) {
        if (qe::ParticleSystem* dust = qe::ParticleSystem::create(kDust)) {
            // The name is how onWipe finds the dust again. As a child of the dragged copy it
            // travels with the towel, and z -1 puts it behind the cloth.
            dust->setName("par");
            const qe::Size size = copy->getContentSize();
            dust->setPosition(size.width / 2, size.height / 2);
            dust->setVisible(false);
            copy->addChild(dust, -1);
        }
    }
    HeadManager* heads = HeadManager::getInstance();
    if (qe::Node* dirt = childOf(findUI("muma"), "zangwu")) {
        for (qe::Node* spot : dirt->getChildren()) {
            // Spots wiped clean in an earlier drag get no mark, so each new drag points only at
            // what is left.
            if (spot->getOpacity() != kClean) heads->addTiShiQuanHead(spot);
        }
    }
    return true;
}

void NanXuanZhuanMuMaView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Sprite* copy = getDropingView();
    // Moves count only while a towel drag is going on; a tap on a bubble or a saddle has no drop
    // node to move.
    if (!getDropNode() || !copy) return;
    onWipe(workPoint(copy, touch->getLocation(), kWipeShare));
    onDropMove(touch);
}

void NanXuanZhuanMuMaView::onWipe(const qe::Vec2& point) {
    qe::Node* dirt = childOf(findUI("muma"), "zangwu");
    if (!dirt) return;
    bool wiping = false;
    // The loop does not stop at the first hit: where spots overlap, one move takes dirt off each
    // of them.
    for (qe::Node* spot : dirt->getChildren()) {
        if (!getIsClickNode(spot, point)) continue;
        wiping = true;
        // A spot at 255 loses 5 per move and is at 5 after 50 moves; the 51st finds it below 6 and
        // sets it to 0. At 6 or more the subtraction leaves at least 1, so the unsigned opacity
        // cannot wrap round to a high value.
        if (spot->getOpacity() < kAlmostClean) {
            spot->setOpacity(kClean);
            EffectManager::getInstance()->addDressUpPar(spot);
            HeadManager::getInstance()->removeTiShiQuanHead(spot);
        } else {
            spot->setOpacity(static_cast<uint8_t>(spot->getOpacity() - kWipeStep));
        }
        onPlayEffect(kWipeSound);
    }
    // The dust flies while the towel is on any spot.
    if (qe::Node* dust = childOf(getDropingView(), "par")) dust->setVisible(wiping);
}

void NanXuanZhuanMuMaView::onReleaseMaoJin() {
    // The marks go at every release, finished or not; the next pick-up sets them anew.
    HeadManager::getInstance()->removeTiShiQuanHead();
    if (qe::Node* dirt = childOf(findUI("muma"), "zangwu")) {
        for (qe::Node* spot : dirt->getChildren()) {
            // One spot with any dirt left keeps the step going, and what has been wiped so far
            // stays wiped. With no spots at all the first release ends the wiping.
            if (spot->getOpacity() != kClean) return;
        }
    }
    // The towel is made see-through only when the work is done; until then it is needed for
    // another drag.
    if (qe::Node* towel = getDropNode()) towel->setOpacity(kClean);
    changeStep(XUANZHUANMUMA_STEP_XIULI);
}

void NanXuanZhuanMuMaView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (getDropNode()) {
        // The wiping is judged before the drag is ended, because onReleaseMaoJin still needs the
        // drop node.
        onReleaseMaoJin();
        onDropEnd(touch);
        return;
    }
    qe::Node* node = getClickNode();
    setClickNode(nullptr);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "duihua1") {
        removeDuiHua1();
    } else if (name == "duihua2") {
        removeDuiHua2();
    } else if (name == "maan" && !getMaAnView()) {
        addMaAnView();
    }
}
