/*
 * Plays the making of one coffee as a row of steps: cup, beans, grinder, powder, water, milk,
 * spoon, end. changeStpe brings in what a step needs, onTouchBegan lets just that step's things be
 * picked up, and onDropAccept tests the drag against the cup, the grinder or the spoon's place. A
 * step ends either when the finger lifts, in onTouchEnded, or when a timed pour or grind is over.
 * Opacity doubles as state: it tells whether a cup is placed, beans are loaded or a tool is used
 * up.
 */
#include "game/girl/NvKaFeiZhiZuoView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Sprite.h"
#include "game/characters/HeadManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/girl/CoffeeImages.h"
#include "game/girl/NvKaFeiView.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"

namespace {
const char* const kScene = "nv1_zhizuo.csb";
const std::string kToolSound = "daojuchuxian.mp3";
const std::string kBeansSound = "daodongxi.mp3";
const std::string kGrinderSound = "zq_nv1/kafeiji.mp3";
const std::string kWaterSound = "daoshui.mp3";
const std::string kMilkSound = "daoyeti.mp3";

// These values are compared as well as shown: 255 means ready or in place, 254 looks the same but
// marks a loaded grinder, 1 is present but too faint to see, and 0 is spent. Changing one changes
// both the look and the logic.
constexpr uint8_t kFull = 255;
constexpr uint8_t kHoldsBeans = 254;
constexpr uint8_t kUnseen = 1;
constexpr uint8_t kUsedUp = 0;

constexpr float kPourSeconds = 1.0f;
constexpr float kGrindStepSeconds = 0.2f;
// The six turns of 0.2 s in addMoFenAction add up to these 1.2 s. Change both together, or the
// grinder stops before or after the powder is done.
constexpr float kGrindSeconds = 1.2f;
constexpr float kSwitchHintDelay = 0.5f;
// The tool's tip lies this share of the dragged copy's size up and left of the finger.
constexpr float kTipShare = 0.3f;
constexpr float kDragScale = 1.2f;

void setNodeOpacity(qe::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void playToolSound() {
    SoundManager::getInstance()->onPlayEffect(kToolSound);
}
}  // namespace

void NvKaFeiZhiZuoView::onRun() {
    addGrayLayer();
    if (qe::Node* ui = addUINodeFromStudio(kScene)) {
        ScreenNodes::warnMissing(
            ui, kScene,
            {"xuqiudan", "kafei", "beizi", "kafeidou", "mofen", "shui", "niunai", "shaozi"});
        ScreenNodes::warnMissing(childOf(ui, "mofen"), kScene, {"mofen", "kai", "fenmo", "wan"});
    }
    // The cups of the different kinds share the name beizi; addKaFei then shows just the ordered
    // one.
    if (qe::Node* kafei = findUI("kafei")) {
        for (qe::Node* cup : kafei->getChildren()) {
            if (cup->getName() == "beizi") cup->setVisible(false);
        }
    }
    hideChildren(getUINode(), {"shaozi", "niunai", "kafeidou", "mofen", "beizi", "shui"});
    addXuQiu();
    addKaFei();
    changeStpe(ZHIZUO_STEP_BEIZI);
}

void NvKaFeiZhiZuoView::addXuQiu() {
    qe::Node* card = childOf(findUI("xuqiudan"), "xuqiudan");
    setImage(childOf(card, "beizi"), CoffeeImages::getOrderBeiZi());
    setImage(childOf(card, "huawen"), CoffeeImages::getOrderHuaWen());
    setImage(childOf(card, "yanse"), CoffeeImages::getOrderYanSe());
}

void NvKaFeiZhiZuoView::addKaFei() {
    setNodeOpacity(childOf(findUI("kafei"), "shaozi"), kUnseen);
    qe::Node* cup = getBeiZi();
    if (!cup) {
        qe::logWarning(std::string(kScene) + ": no cup of kind " +
                       std::to_string(DataManager::getInstance()->getKaFeiBeiZi()) + " to fill");
        return;
    }
    cup->setVisible(true);
    cup->setOpacity(kUnseen);
    qe::Node* coffee = childOf(cup, "yanse");
    // Coffee and pattern get their pictures now, while still unseen, so the later pours need just
    // fade them in.
    setImage(coffee, CoffeeImages::getYanSe());
    setNodeOpacity(coffee, kUnseen);
    qe::Node* latte = childOf(cup, "huawen");
    setImage(latte, CoffeeImages::getHuaWen());
    setNodeOpacity(latte, kUnseen);
}

// Looked up from the order on each call; null when the scene has no cup of the ordered kind.
qe::Node* NvKaFeiZhiZuoView::getBeiZi() const {
    return childOf(findUI("kafei"), "beizi", DataManager::getInstance()->getKaFeiBeiZi());
}

void NvKaFeiZhiZuoView::changeStpe(ZHIZUO_STEP step) {
    if (step == step_) return;
    step_ = step;
    switch (step) {
        case ZHIZUO_STEP_BEIZI:
            addBeiZiAction();
            break;
        case ZHIZUO_STEP_KAFEIDOU:
            addKaFeiDouAction();
            break;
        case ZHIZUO_STEP_MOFEN:
            removeKaFeiDouAction();
            break;
        case ZHIZUO_STEP_FEN:
            HeadManager::getInstance()->addMoveHead(childOf(findUI("mofen"), "wan"), getBeiZi());
            break;
        case ZHIZUO_STEP_SHUI:
            addShuiAction();
            break;
        case ZHIZUO_STEP_NIUNAI:
            addHuaWenAction();
            break;
        case ZHIZUO_STEP_SHAOZI:
            addShaoZiAction();
            break;
        case ZHIZUO_STEP_END: {
            auto* cafe = dynamic_cast<BaseView*>(getParent());
            if (!cafe) {
                qe::logWarning("the coffee-making popup has no view to close it; it stays open");
                return;
            }
            qe::WeakRef<BaseView> owner(cafe);
            // The callback holds a weak reference to the café and does not touch the popup, which
            // is being closed. If the café is gone by then, no cup is served.
            cafe->removeSUINode(this, ADD_UI_SCALE, [owner] {
                if (auto* kafei = dynamic_cast<NvKaFeiView*>(owner.get())) kafei->addZhiZuoEnd();
            });
            break;
        }
        default:
            break;
    }
}

void NvKaFeiZhiZuoView::addBeiZiAction() {
    playToolSound();
    qe::Node* shelf = findUI("beizi");
    slideIn(shelf, false, [this, shelf] {
        // A cup taken while the shelf slid in needs no pointer any more.
        qe::Node* target = getBeiZi();
        if (step_ != ZHIZUO_STEP_BEIZI || (target && target->getOpacity() == kFull)) return;
        const int kind = DataManager::getInstance()->getKaFeiBeiZi();
        for (qe::Node* cup : shelf->getChildren()) {
            // Shelf cups carry their kind as the tag, so the hand points from the ordered cup to
            // its place.
            if (cup->getTag() == kind) HeadManager::getInstance()->addMoveHead(cup, target);
        }
    });
}

void NvKaFeiZhiZuoView::addKaFeiDouAction() {
    slideOut(findUI("beizi"));
    playToolSound();
    slideIn(findUI("kafeidou"), true);
    qe::Node* grinder = findUI("mofen");
    if (!grinder) return;
    // The switch, the falling powder and the powder in the bowl belong to later moments, which
    // show them.
    hideChildren(grinder, {"kai", "fenmo"});
    hideChildren(childOf(grinder, "wan"), {"fen"});
    // The grinder takes only beans of the ordered colour.
    grinder->setTag(DataManager::getInstance()->getKaFeiYanSe());
    slideIn(grinder, true);
}

void NvKaFeiZhiZuoView::removeKaFeiDouAction() {
    slideOut(findUI("kafeidou"));
    qe::Node* power = childOf(findUI("mofen"), "kai");
    if (!power) return;
    power->setVisible(true);
    // The hint comes half a second late and is dropped if the switch is hidden by then, since
    // onTouchEnded hides it on a tap.
    runAction(
        qe::Sequence::create(qe::DelayTime::create(kSwitchHintDelay), qe::CallFunc::create([power] {
                                 if (power->isVisible())
                                     HeadManager::getInstance()->addClickHead(power, HEAD_CENTER);
                             })));
}

void NvKaFeiZhiZuoView::addMoFenAction() {
    SoundManager::getInstance()->onPlayLoopEffect(kGrinderSound);
    qe::Node* grinder = findUI("mofen");
    if (grinder) {
        grinder->runAction(qe::Sequence::create(
            qe::RotateTo::create(kGrindStepSeconds, 20), qe::RotateTo::create(kGrindStepSeconds, 0),
            qe::RotateTo::create(kGrindStepSeconds, -20),
            qe::RotateTo::create(kGrindStepSeconds, 0), qe::RotateTo::create(kGrindStepSeconds, 20),
            qe::RotateTo::create(kGrindStepSeconds, 0)));
    }
    if (qe::Node* falling = childOf(grinder, "fenmo")) {
        falling->setVisible(true);
        falling->runAction(
            qe::Sequence::create(qe::DelayTime::create(kGrindSeconds), qe::Hide::create()));
    }
    if (qe::Node* powder = childOf(childOf(grinder, "wan"), "fen")) {
        powder->setVisible(true);
        powder->setOpacity(0);
        powder->runAction(qe::FadeTo::create(kGrindSeconds, kFull));
    }
    // Timed on the popup, so the grind ends even if the scene file lacks the powder.
    runAction(
        qe::Sequence::create(qe::DelayTime::create(kGrindSeconds), qe::CallFunc::create([this] {
                                 // The looped sound has to be stopped explicitly, with the same
                                 // name it was started with.
                                 SoundManager::getInstance()->onStopLoopEffect(kGrinderSound);
                                 changeStpe(ZHIZUO_STEP_FEN);
                             })));
}

void NvKaFeiZhiZuoView::addShuiAction() {
    playToolSound();
    qe::Node* kettle = findUI("shui");
    slideIn(kettle, false, [this, kettle] {
        // A kettle poured while it slid in needs no pointer any more.
        if (step_ != ZHIZUO_STEP_SHUI || kettle->getOpacity() == kUsedUp) return;
        HeadManager::getInstance()->addMoveHead(kettle, getBeiZi());
    });
}

// No pointer is given here: the player has to find the jug whose pattern matches the order card.
void NvKaFeiZhiZuoView::addHuaWenAction() {
    playToolSound();
    slideIn(findUI("niunai"), false);
}

void NvKaFeiZhiZuoView::addShaoZiAction() {
    slideOut(findUI("niunai"));
    playToolSound();
    slideIn(findUI("shaozi"), true);
}

// The pours all go through here and last one second. The callback runs when the pour is over, and
// is null where something else moves the step on.
qe::Node* NvKaFeiZhiZuoView::addPour(const std::string& file, const std::string& loop,
                                     std::function<void()> then) {
    return addPanelAnimation(file, loop, kPourSeconds, false, std::move(then));
}

// No callback is passed: onTouchEnded moves on to the grinder's switch once the finger lets go of
// the jar.
void NvKaFeiZhiZuoView::addDaoKaFeiDouAction(int kind) {
    addPour("nv1_kafeidou_" + std::to_string(kind) + "_animate.csb", kBeansSound, nullptr);
}

void NvKaFeiZhiZuoView::addDaoFenAction() {
    slideOut(findUI("mofen"));
    addPour("nv1_daofen_animate.csb", kBeansSound, [this] { changeStpe(ZHIZUO_STEP_SHUI); });
}

void NvKaFeiZhiZuoView::addDaoShuiAction() {
    addPour("nv1_daoshui_animate.csb", kWaterSound, [this] { changeStpe(ZHIZUO_STEP_NIUNAI); });
    // The fade lasts as long as the pour, so the coffee is fully visible when the milk step
    // begins.
    if (qe::Node* coffee = childOf(getBeiZi(), "yanse"))
        coffee->runAction(qe::FadeTo::create(kPourSeconds, kFull));
}

void NvKaFeiZhiZuoView::addDaoNaiAction() {
    qe::Node* animation =
        addPour("nv1_daonai_animate.csb", kMilkSound, [this] { changeStpe(ZHIZUO_STEP_SHAOZI); });
    // The animation's file name is the same for every pattern, so the jug gets the ordered one
    // here, after addPour has returned the node.
    setImage(childOf(childOf(animation, "niunai"), "huawen"), CoffeeImages::getNiuNaiHuaWen());
    if (qe::Node* latte = childOf(getBeiZi(), "huawen"))
        latte->runAction(qe::FadeTo::create(kPourSeconds, kFull));
}

void NvKaFeiZhiZuoView::startDrag(qe::Node* node, qe::Touch* touch) {
    setDropNode(node);
    onDropBegin(touch, "", false, 0, kDragScale, false);
}

bool NvKaFeiZhiZuoView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    // A tapped switch stays the click node after its release. Without this reset, the end of the
    // next touch would start the grinder again.
    setClickNode(nullptr);
    const qe::Vec2 at = touch->getLocation();
    HeadManager* heads = HeadManager::getInstance();
    // Returns the first hit in child order, so where things overlap the earlier child wins; nodes
    // with the name given as skip are passed over.
    auto firstHit = [this, &at](qe::Node* group, const char* skip) -> qe::Node* {
        if (!group) return nullptr;
        for (qe::Node* node : group->getChildren()) {
            if (node->getName() != skip && getIsClickNode(node, at)) return node;
        }
        return nullptr;
    };
    switch (step_) {
        case ZHIZUO_STEP_BEIZI:
            if (qe::Node* cup = firstHit(findUI("beizi"), "")) {
                heads->removeMoveHead();
                startDrag(cup, touch);
            }
            break;
        case ZHIZUO_STEP_KAFEIDOU:
            if (qe::Node* jar = firstHit(findUI("kafeidou"), "")) startDrag(jar, touch);
            break;
        case ZHIZUO_STEP_MOFEN: {
            qe::Node* power = childOf(findUI("mofen"), "kai");
            if (getIsClickNode(power, at)) {
                heads->removeClickHead();
                setClickNode(power);
            }
            break;
        }
        case ZHIZUO_STEP_FEN: {
            qe::Node* bowl = childOf(findUI("mofen"), "wan");
            if (getIsClickNode(bowl, at)) {
                heads->removeMoveHead();
                startDrag(bowl, touch);
            }
            break;
        }
        case ZHIZUO_STEP_SHUI: {
            qe::Node* kettle = findUI("shui");
            if (getIsClickNode(kettle, at)) {
                heads->removeMoveHead();
                startDrag(kettle, touch);
            }
            break;
        }
        case ZHIZUO_STEP_NIUNAI:
            // The yingzi nodes lie in the same group but cannot be dragged; onDropAccept makes one
            // vanish together with its jug.
            if (qe::Node* jug = firstHit(findUI("niunai"), "yingzi")) startDrag(jug, touch);
            break;
        case ZHIZUO_STEP_SHAOZI:
            if (qe::Node* spoon = firstHit(findUI("shaozi"), "")) startDrag(spoon, touch);
            break;
        default:
            break;
    }
    // The popup holds every touch, so nothing of the café under it can be tapped meanwhile.
    return true;
}

// Called from onTouchMoved, so a drop counts as soon as the tool's tip reaches its target, without
// waiting for the release. False leaves everything as it was and the copy goes on following the
// finger, so the player can try again after a wrong choice. Nodes are told apart by name, and the
// tags of cups, jars and jugs are compared with the order.
bool NvKaFeiZhiZuoView::onDropAccept(qe::Node* node, const qe::Vec2& point) {
    DataManager* data = DataManager::getInstance();
    qe::Node* cup = getBeiZi();
    const std::string& name = node->getName();
    if (name == "beizi") {
        // The cup stands at opacity 1 until the matching one arrives; full opacity means it is
        // placed, and a further drop is refused.
        if (!cup || cup->getOpacity() == kFull || node->getTag() != cup->getTag() ||
            !getIsClickNode(cup, point))
            return false;
        cup->setOpacity(kFull);
        EffectManager::getInstance()->addDressUpPar(cup);
    } else if (name == "kafeidou") {
        qe::Node* grinder = findUI("mofen");
        if (!grinder || grinder->getOpacity() != kFull || grinder->getTag() != node->getTag() ||
            !getIsClickNode(childOf(grinder, "mofen"), point))
            return false;
        // 254 blocks a second load of beans, and onTouchEnded reads it as the sign to go on. For
        // ordered colour 2, just a jar tagged 2 gets this far.
        grinder->setOpacity(kHoldsBeans);
        addDaoKaFeiDouAction(node->getTag());
    } else if (name == "wan" || name == "shui") {
        if (!getIsClickNode(cup, point)) return false;
        node->setOpacity(kUsedUp);
        if (name == "wan") {
            addDaoFenAction();
        } else {
            addDaoShuiAction();
        }
    } else if (name == "huawen") {
        qe::Node* latte = childOf(cup, "huawen");
        if (node->getTag() != data->getKaFeiHuaWen() || !latte || latte->getOpacity() == kFull ||
            !getIsClickNode(cup, point))
            return false;
        addDaoNaiAction();
        node->setOpacity(kUsedUp);
        setNodeOpacity(getYingZi(node), kUsedUp);
    } else if (name == "shaozi") {
        qe::Node* place = childOf(findUI("kafei"), "shaozi");
        if (!getIsClickNode(place, point)) return false;
        // There is no wrong spoon. The choice must be stored before getShaoZi builds the picture
        // from it, and addZhiZuoEnd reads it again for the cup in the café.
        data->setKaFeiShaoZi(node->getTag());
        node->setOpacity(kUsedUp);
        place->setOpacity(kFull);
        setImage(place, CoffeeImages::getShaoZi());
        EffectManager::getInstance()->addDressUpPar(place);
    } else {
        return false;
    }
    // A hidden copy is the sign of an accepted drop: onTouchMoved then stops testing, and
    // onTouchEnded ends the spoon step because of it.
    getDropingView()->setVisible(false);
    return true;
}

void NvKaFeiZhiZuoView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* node = getDropNode();
    qe::Sprite* copy = getDropingView();
    if (!node || !copy || !copy->isVisible()) return;
    // The tested point is the tool's tip and not the finger: for a copy of 100 by 200 it lies 30
    // to the left and 60 up.
    onDropAccept(node, workPoint(copy, touch->getLocation(), {-kTipShare, kTipShare}));
    if (copy->isVisible()) onDropMove(touch);
}

void NvKaFeiZhiZuoView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (qe::Node* node = getDropNode()) {
        HeadManager::getInstance()->removeMoveHead();
        const std::string& name = node->getName();
        qe::Sprite* copy = getDropingView();
        if (name == "beizi") {
            qe::Node* cup = getBeiZi();
            // The cup was placed during the drag, but the next step waits for the release, so the
            // shelf does not slide out while the finger is still dragging.
            if (cup && cup->getOpacity() == kFull && step_ != ZHIZUO_STEP_KAFEIDOU)
                changeStpe(ZHIZUO_STEP_KAFEIDOU);
        } else if (name == "kafeidou") {
            qe::Node* grinder = findUI("mofen");
            if (grinder && grinder->getOpacity() != kFull) changeStpe(ZHIZUO_STEP_MOFEN);
        } else if (name == "shaozi") {
            if (copy && !copy->isVisible()) changeStpe(ZHIZUO_STEP_END);
        }
        onDropEnd(touch);
    }
    if (qe::Node* power = getClickNode(); power && power->getName() == "kai") {
        power->setVisible(false);
        addMoFenAction();
    }
}
