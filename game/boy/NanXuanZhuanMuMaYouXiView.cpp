/*
 * Runs the carousel ride as a loop of timed actions and a tap counter. Starting the view loads the
 * scene, dresses two horses, sets the parts bobbing and begins the passes, which then re-arm
 * themselves. A touch on a rider's part is remembered when it begins and counted when it ends, and
 * the new count is turned into meter and heart positions. Scene nodes are looked up by name at
 * each use and may be absent. At the winning count the bursts appear and a delayed callback moves
 * the parent stage on.
 */
#include "game/boy/NanXuanZhuanMuMaYouXiView.h"

#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/effects/ProgressBar.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/state/DataManager.h"

namespace {
const char* const kScene = "nan1_youxi.csb";
const std::string kTapSound = "zq_nan1/xintiao.mp3";
const std::string kBurst = "baozha_xin.plist";
constexpr int kHorses = 5;
constexpr float kBobHeight = 60;
constexpr float kPassSeconds = 4;
constexpr float kHorseGap = 1.5f;
// Five horses at 1.5 s apart make 7.5 s, so the first horse of the next pass follows the fifth at
// the same gap. Change this together with kHorses and kHorseGap.
constexpr float kRound = 7.5f;
const qe::Vec2 kPassEnd{-1500, 0};
constexpr int kPointerZ = 101;
constexpr float kPointerFrame = 0.3f;
constexpr float kHeartSmall = 0.7f;
constexpr float kHeartBeat = 1;
constexpr float kHeart1Start = 300;
constexpr float kHeart2Start = 724;
// Over 40 taps each heart travels 40 × 5.3 = 212, so they go from 300 and 724 to the same x, 512.
// A different win count needs a different step for them to meet.
constexpr float kHeartStep = 5.3f;
constexpr float kEndDelay = 2;

// Searches depth first: a child's whole subtree is tried before its next sibling, so the first of
// several equal names in that order wins. The starting node itself is not tested.
qe::Node* firstNamed(qe::Node* node, const std::string& name) {
    for (qe::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (qe::Node* found = firstNamed(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void NanXuanZhuanMuMaYouXiView::onRun() {
    if (qe::Node* ui =
            ReaderManager::getNodeFromStudio(kScene, ALIGN_BOTTOM, SCALE_FIT_WIDTH, 1024, 680)) {
        setUINode(ui);
        addChild(ui);
        for (const char* name :
             {"muma1", "muma2", "muma3", "muma4", "muma5", "jindu", "xin1", "xin2"}) {
            if (!findDeep(name))
                qe::logWarning(std::string("\"") + kScene + "\" has no node \"" + name +
                               "\"; the ride goes on without it");
        }
    }
    // Everything from here on copes with a scene that did not load, because findDeep then returns
    // null; the missing riders lead to the immediate win below.
    addMaAnDress();
    addMuMaRenAction();
    if (auto* meter = dynamic_cast<qe::ProgressBar*>(childOf(findDeep("jindu"), "pro")))
        meter->setPercentage(0);
    addHead(childOf(getMuMa(1), "head"));
    addHead(childOf(getMuMa(2), "head"));
    for (const char* name : {"xin1", "xin2"}) {
        qe::Node* heart = findDeep(name);
        if (!heart) continue;
        heart->setScale(kHeartSmall);
        heart->runAction(qe::RepeatForever::create(qe::Sequence::create(
            qe::ScaleTo::create(kHeartBeat, 1), qe::ScaleTo::create(kHeartBeat, kHeartSmall))));
    }
    // Without this the count could not rise, since only a touch on a rider's part adds to it.
    // Setting the count to the full value also makes onTouchBegan refuse touches.
    if (!getHasRider()) {
        qe::logWarning(std::string(kScene) + ": no rider to tap; the ride is won at once");
        tapCount_ = kWinCount;
        changeJinDu();
    }
}

qe::Node* NanXuanZhuanMuMaYouXiView::findDeep(const std::string& name) const {
    return getUINode() ? firstNamed(getUINode(), name) : nullptr;
}

qe::Node* NanXuanZhuanMuMaYouXiView::getMuMa(int k) const {
    return findDeep("muma" + std::to_string(k));
}

// A rider node without children does not count, because onTouchBegan tests the children and not
// the node itself.
bool NanXuanZhuanMuMaYouXiView::getHasRider() const {
    qe::Node* girl = childOf(getMuMa(1), "girl");
    qe::Node* nan = childOf(getMuMa(2), "nan");
    return (girl && !girl->getChildren().empty()) || (nan && !nan->getChildren().empty());
}

void NanXuanZhuanMuMaYouXiView::addMaAnDress() {
    DataManager* data = DataManager::getInstance();
    setImage(childOf(getMuMa(1), "maan"),
             NanXuanZhuanMuMaView::getMaAnImage(data->getXuanZhuanMaAn1()));
    setImage(childOf(getMuMa(2), "maan"),
             NanXuanZhuanMuMaView::getMaAnImage(data->getXuanZhuanMaAn2()));
}

void NanXuanZhuanMuMaYouXiView::addMuMaRenAction() {
    for (int k = 1; k <= kHorses; ++k) {
        const int r = std::rand();
        qe::Node* horse = getMuMa(k);
        if (!horse) continue;
        // Hidden until its turn in addMuMaAction, so waiting horses do not stand on the screen.
        horse->setVisible(false);
        // Gives 0.5 to 0.9 s per jump in steps of 0.1; r = 7 gives 0.2 + 0.5 = 0.7 s. All parts of
        // one horse share the value and so stay together.
        const float d = static_cast<float>(r % 5) / 10 + 0.5f;
        for (qe::Node* part : horse->getChildren()) {
            // The bob runs on the parts while the pass moves the horse node, so the two motions
            // add up instead of fighting over one position. The jumps have no net offset, one up
            // and one down, so the parts do not drift.
            part->runAction(qe::RepeatForever::create(
                qe::Sequence::create(qe::JumpBy::create(d, {0, 0}, kBobHeight, 1),
                                     qe::JumpBy::create(d, {0, 0}, -kBobHeight, 1))));
        }
    }
    addMuMaAction();
}

void NanXuanZhuanMuMaYouXiView::addMuMaAction() {
    for (int k = 1; k <= kHorses; ++k) {
        qe::Node* horse = getMuMa(k);
        if (!horse) continue;
        // Place comes before Show so that the horse reappears at its start and not where the last
        // pass left it. Horse 5 waits 6 s and finishes at 10 s, well before its next start at 13.5
        // s.
        horse->runAction(qe::Sequence::create(
            qe::DelayTime::create(static_cast<float>(k - 1) * kHorseGap), qe::Place::create({0, 0}),
            qe::Show::create(), qe::MoveTo::create(kPassSeconds, kPassEnd), qe::Hide::create()));
    }
    runAction(qe::Sequence::create(qe::DelayTime::create(kRound),
                                   qe::CallFunc::create([this] { addMuMaAction(); })));
}

void NanXuanZhuanMuMaYouXiView::addHead(qe::Node* node) {
    if (!node) return;
    qe::Sprite* pointer = qe::Sprite::create("head_click1.png");
    if (!pointer) return;
    pointer->setName("click_head");
    // The point a quarter across and 70% up the picture, not its middle, lands on the centre of
    // the node.
    pointer->setAnchorPoint({0.25f, 0.7f});
    const qe::Size size = node->getContentSize();
    pointer->setPosition(size.width / 2, size.height / 2);
    node->addChild(pointer, kPointerZ);
    if (qe::Animation* frames =
            qe::Animation::createWithFiles({"head_click1.png", "head_click2.png"}, kPointerFrame)) {
        pointer->runAction(qe::RepeatForever::create(qe::Animate::create(frames)));
    }
}

bool NanXuanZhuanMuMaYouXiView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (tapCount_ >= kWinCount) return false;
    const qe::Vec2 at = touch->getLocation();
    for (qe::Node* rider : {childOf(getMuMa(1), "girl"), childOf(getMuMa(2), "nan")}) {
        if (!rider) continue;
        for (qe::Node* part : rider->getChildren()) {
            if (!getIsClickNode(part, at)) continue;
            setClickNode(part);
            return true;
        }
    }
    return false;
}

// The place where the finger lifts does not matter; only where it came down decides.
void NanXuanZhuanMuMaYouXiView::onTouchEnded(qe::Touch*, qe::Event*) {
    // Every finger shares the one click node, so two fingers on the riders at once count once.
    const bool counted = getClickNode() != nullptr;
    setClickNode(nullptr);
    if (!counted) return;
    // The pointers have served their purpose after the first counted tap; on later taps the
    // holders are already empty.
    for (int horse : {1, 2}) {
        if (qe::Node* holder = childOf(getMuMa(horse), "head")) holder->removeAllChildren();
    }
    SoundManager::getInstance()->onPlayEffect(kTapSound);
    ++tapCount_;
    changeJinDu();
}

void NanXuanZhuanMuMaYouXiView::changeJinDu() {
    // As a float the count divides without truncation: 10 taps give 10 / 40 × 100 = 25 percent.
    const float n = static_cast<float>(tapCount_);
    if (auto* meter = dynamic_cast<qe::ProgressBar*>(childOf(findDeep("jindu"), "pro")))
        meter->setPercentage(n / kWinCount * 100);
    if (qe::Node* heart = findDeep("xin1")) heart->setPositionX(kHeart1Start + kHeartStep * n);
    if (qe::Node* heart = findDeep("xin2")) heart->setPositionX(kHeart2Start - kHeartStep * n);
    if (tapCount_ < kWinCount) return;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    EffectLayer* effects = EffectLayer::getInstance();
    effects->addParticle(kBurst, qe::Vec2{win.width / 2, win.height / 2});
    // Four more bursts at the quarter points surround the one in the centre.
    for (float fy : {0.25f, 0.75f}) {
        for (float fx : {0.25f, 0.75f})
            effects->addParticle(kBurst, qe::Vec2{win.width * fx, win.height * fy});
    }
    // The parent is looked up when the delay ends, not now; under any other kind of parent nothing
    // happens.
    runAction(qe::Sequence::create(qe::DelayTime::create(kEndDelay), qe::CallFunc::create([this] {
                                       if (auto* stage =
                                               dynamic_cast<NanXuanZhuanMuMaView*>(getParent()))
                                           stage->changeStep(XUANZHUANMUMA_STEP_END);
                                   })));
}
