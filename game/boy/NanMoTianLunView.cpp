/*
 * Plays the Ferris-wheel stage as a chain of steps: changeStep stores the step and starts its
 * popup or animation, and the end of a popup, animation, drag or tap asks for the next one. The
 * touch handlers use step_ to decide what reacts. Drags do their work while the finger moves,
 * whereas taps are remembered on touch begin and acted on at touch end. Node opacity carries state
 * besides the picture, so onRun must set the starting values before the first step begins.
 */
#include "game/boy/NanMoTianLunView.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/ProgressBar.h"
#include "game/boy/NanMoTianLunCaiDanView.h"
#include "game/boy/NanMoTianLunSelectView.h"
#include "game/boy/NanMoTianLunShuiGuoView.h"
#include "game/characters/HeadManager.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/StepEndView.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
const char* const kBackground = "nan2_bj.csb";
const char* const kForeground = "nan2.csb";
const std::string kDishImages = "zq_nan2/guocheng/cai/zq_cai";
const std::string kWheelImages = "zq_nan2/zq_motianlun/ps_motlun";
const std::string kBottleImage = "zq_nan2/guocheng/jiu/zq_jiu1.png";
const std::string kPourSound = "daoshui.mp3";
const std::string kBiteSound = "zq_nan2/chidongxi.mp3";

constexpr uint8_t kWhole = 255;
// Looks like 255 on screen but fails the tests for a whole node, so a second tap on the same
// figure or food is ignored.
constexpr uint8_t kTapped = 254;
// Differs from both 255 and 0: a table place at 1 still counts as empty, while a glass at 1
// already counts as poured into.
constexpr uint8_t kEmptyPlace = 1;
constexpr uint8_t kServed = 0;

constexpr float kWalkIn = 1024;
constexpr float kSitDown = 0.5f;
constexpr float kStandUp = 1.0f;
constexpr float kCartFrom = -400;
constexpr float kCartIn = 1.0f;
constexpr float kCartOut = 0.5f;
constexpr float kPourSeconds = 1.0f;
constexpr float kRiseSeconds = 2.5f;
constexpr float kCloudBottom = -200;
// The spread is a count of values: rand() % 5 + 7 gives whole seconds from 7 to 11, so 13 gives 3
// + 7 = 10.
constexpr int kCloudSecondsMin = 7, kCloudSecondsSpread = 5;
constexpr int kBitesWanted = 6;
constexpr float kBiteFade = 0.5f;
constexpr float kBiteBack = 1.5f;
constexpr float kNanBlink = 1.5f, kGirlBlink = 1.8f, kBlinkShut = 0.1f;
// A plate acts a little up and left of the finger, the bottle's mouth at the copy's far corner.
constexpr float kPlateTip = 0.3f;
constexpr float kBottleTip = 0.8f;
constexpr float kDragScale = 1.2f;

void blink(qe::Node* lid, float open) {
    if (!lid) return;
    lid->runAction(qe::RepeatForever::create(
        qe::Sequence::create(qe::Hide::create(), qe::DelayTime::create(open), qe::Show::create(),
                             qe::DelayTime::create(kBlinkShut), qe::Hide::create())));
}

qe::Node* lidOf(qe::Node* figure) {
    return BaseView::childOf(BaseView::childOf(figure, "face"), "yanpi");
}

// The food picture of a table place or a plate.
qe::Node* foodOf(qe::Node* plate) {
    return BaseView::childOf(plate, "cai");
}
}  // namespace

// Puts the scene in the state the later steps test for: glasses at 0, table places at 1, the meter
// at 0 and the things that come in later hidden.
void NanMoTianLunView::onRun() {
    addUIBgNodeFromStudio(kBackground);
    ScreenNodes::warnMissing(getUIBgNode(), kBackground, {"motianlun", "yuncai"});
    qe::Node* ui = addUINodeFromStudio(kForeground);
    ScreenNodes::warnMissing(ui, kForeground,
                             {"nan", "girl", "zhuozi", "shangcai", "jindu", "xiangfa"});
    ScreenNodes::warnMissing(childOf(ui, "zhuozi"), kForeground,
                             {"nan", "girl", "jiu1", "jiu2", "jiuping", "sala", "cai"});
    ButtonLayer::getInstance()->setNextVisible(false);

    hideChildren(ui, {"xiangfa", "shangcai", "nan", "girl", "jindu"});
    hideChildren(findUI("zhuozi"), {"nan", "girl", "jiuping", "sala"});
    for (const char* glass : {"jiu1", "jiu2"}) {
        if (qe::Node* wine = childOf(getZhuoZiChild(glass), "jiu")) wine->setOpacity(0);
    }
    if (auto* meter = childOf<qe::ProgressBar>(findUI("jindu"), "pro")) meter->setPercentage(0);
    if (qe::Node* places = getZhuoZiChild("cai")) {
        for (qe::Node* place : places->getChildren()) {
            if (qe::Node* food = foodOf(place)) food->setOpacity(kEmptyPlace);
        }
    }
    onEye();
    changeStep(MOTIANLUN_STEP_SELECT);
}

qe::Node* NanMoTianLunView::getZhuoZiChild(const char* name) const {
    return childOf(findUI("zhuozi"), name);
}

// The standing and the seated copy of a figure share one pace, so it blinks alike before and after
// sitting down. The two figures have different open times and drift apart.
void NanMoTianLunView::onEye() {
    blink(lidOf(findUI("nan")), kNanBlink);
    blink(lidOf(getZhuoZiChild("nan")), kNanBlink);
    blink(lidOf(findUI("girl")), kGirlBlink);
    blink(lidOf(getZhuoZiChild("girl")), kGirlBlink);
}

// Asking for the current step does nothing, so a repeated call cannot start it twice. step_ is
// stored before the step starts, so whatever the step calls or schedules already sees the new
// value.
void NanMoTianLunView::changeStep(MOTIANLUN_STEP step) {
    if (step == step_) return;
    step_ = step;
    switch (step) {
        case MOTIANLUN_STEP_SELECT:
            if (NanMoTianLunSelectView* popup = NanMoTianLunSelectView::create())
                addSUINode(popup, ADD_UI_SCALE);
            break;
        case MOTIANLUN_STEP_NAN:
            addNanGoAction();
            break;
        case MOTIANLUN_STEP_GIRL:
            addGirlGoAction();
            break;
        case MOTIANLUN_STEP_CAIDAN:
            if (NanMoTianLunCaiDanView* popup = NanMoTianLunCaiDanView::create())
                addSUINode(popup, ADD_UI_SCALE);
            break;
        case MOTIANLUN_STEP_CAI:
            addCaiBanAction();
            break;
        case MOTIANLUN_STEP_JIU:
            addJiuAction();
            break;
        case MOTIANLUN_STEP_SHENGKONG:
            addShengKongAction();
            break;
        case MOTIANLUN_STEP_CHI:
            showPopIn(findUI("jindu"));
            if (qe::Node* place = childOf(getZhuoZiChild("cai"), "panzi"))
                HeadManager::getInstance()->addClickHead(place, HEAD_CENTER);
            break;
        case MOTIANLUN_STEP_XIANGFA:
            addXiangFaAction();
            break;
        case MOTIANLUN_STEP_SHUIGUO:
            if (NanMoTianLunShuiGuoView* popup = NanMoTianLunShuiGuoView::create())
                addSUINode(popup, ADD_UI_SCALE);
            break;
        case MOTIANLUN_STEP_END:
            // The stage's closing work: the map flag is set, the finished salad appears on the
            // table, and the next button hidden in onRun comes back.
            DataManager::getInstance()->setMapNan2(true);
            if (qe::Node* salad = getZhuoZiChild("sala")) salad->setVisible(true);
            if (StepEndView* end = StepEndView::create()) addChild(end);
            TrophyManager::getInstance()->onOpenTrophy(4);
            ButtonLayer::getInstance()->setNextVisible(true);
            break;
        default:
            break;
    }
}

// Looks at the direct parent alone and does not climb further. A null popup or a parent of another
// type gives null, so callers must test the result.
NanMoTianLunView* NanMoTianLunView::getStageOf(const qe::Node* popup) {
    auto* stage = dynamic_cast<NanMoTianLunView*>(popup ? popup->getParent() : nullptr);
    if (!stage) qe::logWarning("a Ferris-wheel popup has no stage to answer to; it stays open");
    return stage;
}

void NanMoTianLunView::removePopup(BaseView* popup, MOTIANLUN_STEP next) {
    // The callback may run after the stage is gone; the weak reference then yields null and no
    // step is started.
    qe::WeakRef<NanMoTianLunView> self(this);
    removeSUINode(popup, ADD_UI_SCALE, [self, next] {
        if (NanMoTianLunView* stage = self.get()) stage->changeStep(next);
    });
}

void NanMoTianLunView::addMoTianLun(int colour) {
    qe::Node* wheel = childOf(getUIBgNode(), "motianlun");
    if (!wheel) return;
    setImage(wheel, kWheelImages + std::to_string(colour) + ".png");
    EffectManager::getInstance()->addDressUpPar(wheel);
}

// The figure starts at its resting place plus the offset: -1024 brings "nan" in from the left,
// +1024 brings "girl" in from the right. The pointer is added on arrival.
void NanMoTianLunView::addGoAction(const char* name, float offset) {
    qe::Node* figure = findUI(name);
    if (!figure) return;
    comeIn(figure, figure->getPosition() + qe::Vec2{offset, 0}, 0.5f, [figure] {
        // A figure tapped while it walked in needs no pointer any more.
        if (figure->getOpacity() != kWhole) return;
        if (qe::Node* body = childOf(figure, "shenti"))
            HeadManager::getInstance()->addClickHead(body, HEAD_POSITION);
    });
}

void NanMoTianLunView::addNanGoAction() {
    addGoAction("nan", -kWalkIn);
}

void NanMoTianLunView::addGirlGoAction() {
    addGoAction("girl", kWalkIn);
}

// The standing figure fades out over 1 second while the seated one fades in over 0.5, so the next
// step begins while the standing one is still fading. Without a seated node the step follows at
// once, which keeps the stage from stalling.
void NanMoTianLunView::addShangZhuoAction(const char* name, MOTIANLUN_STEP next) {
    if (qe::Node* standing = findUI(name)) standing->runAction(qe::FadeTo::create(kStandUp, 0));
    auto seated = [this, next] {
        if (step_ != next) changeStep(next);
    };
    qe::Node* sitting = getZhuoZiChild(name);
    if (!sitting) {
        seated();
        return;
    }
    sitting->setVisible(true);
    sitting->setOpacity(0);
    sitting->runAction(
        qe::Sequence::create(qe::FadeTo::create(kSitDown, kWhole), qe::CallFunc::create(seated)));
}

void NanMoTianLunView::addNanShangZhuoAction() {
    addShangZhuoAction("nan", MOTIANLUN_STEP_GIRL);
}

void NanMoTianLunView::addGirlShangZhuoAction() {
    addShangZhuoAction("girl", MOTIANLUN_STEP_CAIDAN);
}

// Dishes go to the plates in order. With tags {3, 1} and three plates, the first shows dish 3, the
// second dish 1, the third is left as it was, and the differing counts log a warning.
void NanMoTianLunView::addCai(const std::vector<int>& tags) {
    qe::Node* cart = findUI("shangcai");
    if (!cart) return;
    std::size_t plates = 0;
    for (qe::Node* plate : cart->getChildren()) {
        if (plate->getName() != "panzi") continue;
        // A plate beyond the dishes chosen keeps the picture its scene file gave it.
        if (plates < tags.size())
            setImage(foodOf(plate), kDishImages + std::to_string(tags[plates]) + ".png");
        ++plates;
    }
    if (plates != tags.size()) {
        qe::logWarning(std::string(kForeground) + ": the cart holds " + std::to_string(plates) +
                       " plates for " + std::to_string(tags.size()) +
                       " dishes chosen; the plates without a dish keep their picture");
    }
}

void NanMoTianLunView::addCaiBanAction() {
    qe::Node* cart = findUI("shangcai");
    if (!cart) return;
    comeIn(cart, {cart->getPositionX(), kCartFrom}, kCartIn);
}

void NanMoTianLunView::removeCaiBanAction() {
    qe::Node* cart = findUI("shangcai");
    if (!cart) return;
    const qe::Vec2 at = cart->getPosition();
    // The goal is the height mirrored below zero, so a cart at y 150 goes to -150. Hide comes
    // last, since hiding first would leave the move unseen.
    cart->runAction(qe::Sequence::create(
        qe::EaseBackOut::create(qe::MoveTo::create(kCartOut, {at.x, -at.y})), qe::Hide::create()));
}

// Fills the first empty place under the point. A place is empty while its food is not at 255, so
// filled ones are passed over. A false return has changed nothing, and the next move can try
// again.
bool NanMoTianLunView::onServe(qe::Node* plate, const qe::Vec2& point) {
    qe::Node* places = getZhuoZiChild("cai");
    if (!places) return false;
    for (qe::Node* place : places->getChildren()) {
        qe::Node* food = foodOf(place);
        if (!food || food->getOpacity() == kWhole || !getIsClickNode(place, point)) continue;
        // With the copy hidden, onTouchMoved cannot serve the same plate twice in one drag.
        getDropingView()->setVisible(false);
        plate->setOpacity(kServed);
        food->setOpacity(kWhole);
        copyImage(foodOf(plate), food);
        EffectManager::getInstance()->addDressUpPar(place);
        return true;
    }
    return false;
}

// A plate still at 255 counts as waiting, and with none waiting serving is over. Otherwise a place
// not yet at 255 means there is more to do. If the table is full while plates remain, the answer
// is true as well, because those plates could not be put down and the stage would wait for them
// forever.
bool NanMoTianLunView::getIsServed() const {
    qe::Node* cart = findUI("shangcai");
    bool waiting = false;
    if (cart) {
        for (qe::Node* plate : cart->getChildren()) {
            if (plate->getName() == "panzi" && plate->getOpacity() == kWhole) waiting = true;
        }
    }
    if (!waiting) return true;
    qe::Node* places = getZhuoZiChild("cai");
    if (places) {
        for (qe::Node* place : places->getChildren()) {
            if (qe::Node* food = foodOf(place); food && food->getOpacity() != kWhole) return false;
        }
    }
    qe::logWarning(std::string(kForeground) +
                   ": the table has no empty place left for the plates still on the cart");
    return true;
}

void NanMoTianLunView::addJiuAction() {
    qe::Node* bottle = getZhuoZiChild("jiuping");
    if (!bottle) return;
    const qe::Vec2 at = bottle->getPosition();
    // The start is mirrored across x = 0: a bottle resting at x 200 slides in from -200 at the
    // same height.
    comeIn(bottle, {-at.x, at.y}, 0.5f, [this, bottle] {
        // A bottle picked up while it slid in needs no pointer any more.
        if (step_ != MOTIANLUN_STEP_JIU || !bottle->isVisible()) return;
        // The pointer leads to the glass's first child, the same node onPour tests, so the hint
        // ends where pouring works.
        qe::Node* glass = getZhuoZiChild("jiu1");
        if (glass && !glass->getChildren().empty())
            HeadManager::getInstance()->addMoveHead(bottle, glass->getChildren().front());
    });
}

// The bottle on the table goes to opacity 0 and its dragged copy is hidden, leaving the pouring to
// the animation. The callback in addDaoJiuAction brings the bottle back for the other glass.
void NanMoTianLunView::onPour(const qe::Vec2& point) {
    for (int glass : {1, 2}) {
        qe::Node* cup = getZhuoZiChild(glass == 1 ? "jiu1" : "jiu2");
        if (!cup || cup->getChildren().empty() ||
            !getIsClickNode(cup->getChildren().front(), point))
            continue;
        if (qe::Node* bottle = getZhuoZiChild("jiuping")) bottle->setOpacity(0);
        getDropingView()->setVisible(false);
        addDaoJiuAction(glass);
    }
}

void NanMoTianLunView::addDaoJiuAction(int glass) {
    const std::string number = std::to_string(glass);
    // Glass 1 plays "nan2_daojiu_1_animate.csb". The animation is given the same 1 second as the
    // wine's fade below, so the glass fills while the pouring is seen.
    addPanelAnimation("nan2_daojiu_" + number + "_animate.csb", kPourSound, kPourSeconds, false,
                      [this] {
                          if (qe::Node* bottle = getZhuoZiChild("jiuping")) {
                              bottle->setOpacity(kWhole);
                              bottle->setVisible(true);
                          }
                      });
    if (qe::Node* wine = childOf(getZhuoZiChild(("jiu" + number).c_str()), "jiu")) {
        // Marks the glass as poured at once: a finger lifted before the fade has got anywhere
        // still finds a value other than 0.
        wine->setOpacity(kEmptyPlace);
        wine->runAction(qe::FadeTo::create(kPourSeconds, kWhole));
    }
}

// The wheel seems to rise because the clouds sink: each moves from its home to y -200, is put back
// and starts again without end, at a pace of its own. Eating begins after 2.5 seconds while the
// clouds go on.
void NanMoTianLunView::addShengKongAction() {
    if (qe::Node* clouds = childOf(getUIBgNode(), "yuncai")) {
        for (qe::Node* cloud : clouds->getChildren()) {
            const qe::Vec2 home = cloud->getPosition();
            const float seconds =
                static_cast<float>(std::rand() % kCloudSecondsSpread + kCloudSecondsMin);
            cloud->runAction(qe::RepeatForever::create(qe::Sequence::create(
                qe::MoveTo::create(seconds, {home.x, kCloudBottom}), qe::Place::create(home))));
        }
    }
    runAction(
        qe::Sequence::create(qe::DelayTime::create(kRiseSeconds),
                             qe::CallFunc::create([this] { changeStep(MOTIANLUN_STEP_CHI); })));
}

void NanMoTianLunView::onBite(qe::Node* place) {
    ++bites_;
    changeJinDu();
    SoundManager::getInstance()->onPlayEffect(kBiteSound);
    if (qe::Node* food = foodOf(place)) {
        food->runAction(qe::Sequence::create(qe::FadeTo::create(kBiteFade, 0),
                                             qe::DelayTime::create(kBiteBack),
                                             qe::FadeTo::create(kBiteFade, kWhole)));
    }
}

void NanMoTianLunView::changeJinDu() {
    qe::Node* meter = findUI("jindu");
    // The float factor keeps the fraction: one bite of six gives about 16.7 percent, three give 50
    // and the sixth gives 100, which also ends the eating step.
    if (auto* bar = childOf<qe::ProgressBar>(meter, "pro"))
        bar->setPercentage(bites_ * 100.0f / kBitesWanted);
    if (bites_ < kBitesWanted) return;
    if (step_ != MOTIANLUN_STEP_XIANGFA) changeStep(MOTIANLUN_STEP_XIANGFA);
    if (meter) meter->runAction(popOutAction());
}

void NanMoTianLunView::addXiangFaAction() {
    qe::Node* bubble = findUI("xiangfa");
    if (!bubble) return;
    bubble->setVisible(true);
    // The pointer stays on the bubble until it is tapped; nothing moves the stage on from here by
    // itself.
    HeadManager::getInstance()->addClickHead(bubble, HEAD_CENTER);
    showPopIn(bubble);
}

void NanMoTianLunView::startDrag(qe::Node* node, qe::Touch* touch, const std::string& image) {
    setDropNode(node);
    onDropBegin(touch, image, false, 0, kDragScale, false);
}

// Sorts a touch into a tap, remembered with setClickNode, or a drag, begun with startDrag; false
// means nothing here was hit. A pointer goes as soon as its node is touched, while a tap's effect
// waits for onTouchEnded.
bool NanMoTianLunView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    const qe::Vec2 at = touch->getLocation();
    HeadManager* heads = HeadManager::getInstance();
    for (const auto& [step, name] :
         {std::pair{MOTIANLUN_STEP_NAN, "nan"}, std::pair{MOTIANLUN_STEP_GIRL, "girl"}}) {
        qe::Node* figure = findUI(name);
        // A figure reacts in its own step and while at 255. The tap sets 254, so it cannot be
        // seated twice while step_ waits for the fade.
        if (step_ != step || !figure || figure->getOpacity() != kWhole) continue;
        for (qe::Node* part : figure->getChildren()) {
            if (!getIsClickNode(part, at)) continue;
            heads->removeClickHead();
            figure->setOpacity(kTapped);
            setClickNode(figure);
            return true;
        }
    }
    if (qe::Node* cart = findUI("shangcai")) {
        for (qe::Node* plate : cart->getChildren()) {
            if (plate->getName() != "panzi" || !getIsClickNode(plate, at)) continue;
            startDrag(plate, touch, "");
            return true;
        }
    }
    if (step_ == MOTIANLUN_STEP_JIU) {
        qe::Node* bottle = getZhuoZiChild("jiuping");
        if (getIsClickNode(bottle, at)) {
            heads->removeMoveHead();
            startDrag(bottle, touch, kBottleImage);
            return true;
        }
    }
    if (step_ == MOTIANLUN_STEP_CHI && bites_ < kBitesWanted) {
        if (qe::Node* places = getZhuoZiChild("cai")) {
            for (qe::Node* place : places->getChildren()) {
                qe::Node* food = foodOf(place);
                if (!food || food->getOpacity() != kWhole || !getIsClickNode(place, at)) continue;
                heads->removeClickHead();
                // Set on touch begin and not at release, so another touch cannot claim the same
                // food in between.
                food->setOpacity(kTapped);
                setClickNode(place);
                return true;
            }
        }
    }
    if (step_ == MOTIANLUN_STEP_XIANGFA) {
        qe::Node* bubble = findUI("xiangfa");
        if (getIsClickNode(bubble, at)) {
            heads->removeClickHead();
            setClickNode(bubble);
            return true;
        }
    }
    return false;
}

void NanMoTianLunView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* node = getDropNode();
    qe::Sprite* copy = getDropingView();
    if (!node || !copy) return;
    if (copy->isVisible()) {
        const qe::Vec2 finger = touch->getLocation();
        // The name of the dragged node chooses the work: a plate looks for a table place, the
        // bottle for a glass.
        if (node->getName() == "panzi") {
            onServe(node, workPoint(copy, finger, {-kPlateTip, kPlateTip}));
        } else if (node->getName() == "jiuping") {
            onPour(workPoint(copy, finger, {-kBottleTip, kBottleTip}));
        }
    }
    onDropMove(touch);
}

// Drags are settled first and return early. That keeps apart the two uses of the name "panzi": as
// the dragged node it is a plate from the cart, as the clicked node it is a table place to bite
// from.
void NanMoTianLunView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (qe::Node* node = getDropNode()) {
        if (node->getName() == "panzi") {
            if (step_ == MOTIANLUN_STEP_CAI && getIsServed()) {
                removeCaiBanAction();
                changeStep(MOTIANLUN_STEP_JIU);
            }
        } else if (node->getName() == "jiuping") {
            qe::Node* wine1 = childOf(getZhuoZiChild("jiu1"), "jiu");
            qe::Node* wine2 = childOf(getZhuoZiChild("jiu2"), "jiu");
            // After one glass the other is still at 0, so the step stays and the bottle can be
            // dragged again. Once both have left 0 the ride starts, even if the second is still
            // filling.
            if (wine1 && wine2 && wine1->getOpacity() != 0 && wine2->getOpacity() != 0)
                changeStep(MOTIANLUN_STEP_SHENGKONG);
        }
        onDropEnd(touch);
        return;
    }
    qe::Node* clicked = getClickNode();
    setClickNode(nullptr);
    if (!clicked) return;
    if (clicked == findUI("nan")) {
        addNanShangZhuoAction();
    } else if (clicked == findUI("girl")) {
        addGirlShangZhuoAction();
    } else if (clicked->getName() == "panzi") {
        onBite(clicked);
    } else if (clicked->getName() == "xiangfa") {
        // With the bubble hidden and the step changed, another tap cannot open a second fruit
        // popup.
        clicked->setVisible(false);
        changeStep(MOTIANLUN_STEP_SHUIGUO);
    }
}
