/*
 * Builds the global buttons once, as two menus plus a separate promotion button, and animates
 * them. The gear's menu sits at menuHome_, so its buttons use places relative to the gear: folding
 * sends them to {0, 0}, unfolding spreads them in steps along a row and a column. onSetOn and
 * onSetOff drive this through moveButton, which replaces a button's running actions, so a fold can
 * interrupt an unfold. During a drag the menus move as a whole, which leaves the places of their
 * buttons untouched.
 */
#include "game/frame/ButtonLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "game/characters/DressUpView.h"
#include "game/characters/PrintScreenView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/SingletonNode.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/host/SDKManager.h"
#include "game/promo/KVAppZhuAnNiuView.h"

namespace {
// Seconds a button travels. The gear pictures swap after 0.15 + 0.15 = 0.3 s as well, so change
// those literals together with this.
constexpr float kMove = 0.3f;
// Seconds to turn upright again after the travel.
constexpr float kTurnBack = 0.1f;
}  // namespace

// onRun runs inside the initializer of the static, so it must not reach getInstance() again,
// directly or through another manager: re-entering an initializer that is still running is
// undefined behaviour.
ButtonLayer* ButtonLayer::getInstance() {
    static ButtonLayer* instance = [] {
        ButtonLayer* layer = makeSingletonNode<ButtonLayer>();
        if (layer) layer->onRun();
        return layer;
    }();
    return instance;
}

// One picture name gives both the file and the node name: "mainbtn_home" loads mainbtn_home.png.
// The scale comes from fit_, so fit_ has to be set before the first call.
qe::MenuItemImage* ButtonLayer::makeButton(const char* image,
                                           void (ButtonLayer::*handler)(qe::Node*)) {
    std::string file = std::string(image) + ".png";
    auto* button = qe::MenuItemImage::create(
        file, [this, handler](qe::MenuItem* item) { (this->*handler)(item); });
    button->setName(image);  // automation finds the global buttons by their picture's name
    button->setScale(fit_);
    return button;
}

// The order matters: fit_ before the buttons, and the buttons, menuHome_ and the promotion button
// before onSetOff, which reads or moves all of them.
void ButtonLayer::onRun() {
    const qe::Size win = qe::Director::getInstance().getWinSize();
    fit_ = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    setOn_ = makeButton("mainbtn_set_on", &ButtonLayer::onSetOn);
    setOff_ = makeButton("mainbtn_set_off", &ButtonLayer::onSetOff);
    home_ = makeButton("mainbtn_home", &ButtonLayer::onHome);
    // The two music pictures show the current state, so pressing one asks for the opposite: the
    // "on" picture calls onMusicOff and the "off" picture calls onMusicOn.
    musicOn_ = makeButton("mainbtn_music_on", &ButtonLayer::onMusicOff);
    musicOff_ = makeButton("mainbtn_music_off", &ButtonLayer::onMusicOn);
    next_ = makeButton("mainbtn_next", &ButtonLayer::onNext);
    save_ = makeButton("mainbtn_save", &ButtonLayer::onSave);
    common_ = makeButton("mainbtn_common", &ButtonLayer::onCommon);
    map_ = makeButton("mainbtn_map", &ButtonLayer::onMap);
    // An item without a picture that is moved along the row like a button, one step from the gear
    // when folded and two when unfolded.
    spacer_ = qe::MenuItem::create();
    spacer_->setScale(fit_);

    mainMenu_ = qe::Menu::create(
        {home_, spacer_, musicOn_, musicOff_, save_, common_, map_, setOn_, setOff_});
    mainMenu_->setPosition(0, 0);
    addChild(mainMenu_);

    const float nextScale = next_->getScaleX();
    // The height keeps its share of the 680-point design: 120 points below the top there, so y is
    // 560 in a 680-point window and 1120 in a 1360-point one.
    next_->setPosition(win.width - (next_->getContentSize().width * 0.5f + margin_) * nextScale,
                       win.height - 120 * win.height / 680);
    // ScaleTo takes absolute scales, hence the factor: with a fitted scale of 0.5 the button
    // pulses between 0.4 and 0.6, not between 0.8 and 1.2.
    next_->runAction(qe::RepeatForever::create(qe::Sequence::create(
        qe::ScaleTo::create(1.5f, 0.8f * nextScale), qe::ScaleTo::create(1.5f, 1.2f * nextScale))));
    nextMenu_ = qe::Menu::create({next_});
    nextMenu_->setPosition(0, 0);
    addChild(nextMenu_);

    // Starts from the safe area's left edge, so a cutout on that side does not cover the gear.
    const float left = qe::Director::getInstance().getSafeAreaRect().getMinX();
    menuHome_ = {
        (setOn_->getContentSize().width * 0.5f + margin_ + 10) * setOn_->getScaleX() + left,
        win.height - 150 * win.height / 680};
    // From here on the menu's origin is the gear's centre; {0, 0} in the moves below means "behind
    // the gear".
    mainMenu_->setPosition(menuHome_);

    appButton_ = KVAppZhuAnNiuView::create();
    if (appButton_) {
        appButton_->setName("kvapp_button");  // automation's name for it
        addChild(appButton_);
    }

    // Starts folded. The null sender keeps this and the music call below free of the click sound.
    onSetOff(nullptr);
    // Applies the sound switch as it was loaded, and shows the music picture that matches it.
    if (SoundManager::getInstance()->getSoundFlag())
        onMusicOn(nullptr);
    else
        onMusicOff(nullptr);
}

void ButtonLayer::onEnter() {
    qe::Layer::onEnter();
    auto* listener = qe::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](qe::Touch* t, qe::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](qe::Touch* t, qe::Event* e) { onTouchEnded(t, e); };
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
}

// setOff_ appears 0.3 s after onSetOn and hides 0.3 s after onSetOff, so the layer starts and
// stops claiming touches with that delay.
bool ButtonLayer::onTouchBegan(qe::Touch*, qe::Event*) {
    return setOff_->isVisible();
}

void ButtonLayer::onTouchEnded(qe::Touch*, qe::Event*) {
    onSetOff(nullptr);
}

// Visibility is set before the fold because moveAppButton counts map_ when it picks the promotion
// button's place; folding first would leave that button one step off.
void ButtonLayer::changeScene() {
    const int scene = ScreenManager::getInstance()->getCurrentScene();
    setVisible(scene != SCENE_LOGO && scene != SCENE_HOME && scene != SCENE_SELECT);
    next_->setVisible(scene != SCENE_MAP);
    map_->setVisible(scene != SCENE_MAP);
    onSetOff(nullptr);
}

void ButtonLayer::setNextVisible(bool visible) {
    // Already showing: return early, or repeated calls would stack sparkles and replay the chime.
    if (next_->isVisible() && visible) return;
    next_->setVisible(visible);
    if (!visible) return;
    EffectLayer::getInstance()->addParticle("xiaoxing.plist", next_);
    SoundManager::getInstance()->onPlayEffect("lingling.mp3");
}

void ButtonLayer::moveButton(qe::Node* button, const qe::Vec2& to, float angle, bool unfold,
                             bool hideOnArrival) {
    // Drops the earlier move together with its pending Hide; otherwise a button unfolded again in
    // the middle of a fold would vanish on the way out.
    button->stopAllActions();
    qe::FiniteTimeAction* move = unfold
                                     ? static_cast<qe::FiniteTimeAction*>(
                                           qe::EaseBackOut::create(qe::MoveTo::create(kMove, to)))
                                     : qe::EaseBackIn::create(qe::MoveTo::create(kMove, to));
    std::vector<qe::FiniteTimeAction*> steps = {
        qe::Spawn::create(move, qe::RotateTo::create(kMove, angle)),
        qe::RotateTo::create(kTurnBack, 0)};
    // Goes between the travel and the turn back: the button hides at 0.3 s, on arrival, and
    // straightens out of sight during the last 0.1 s.
    if (hideOnArrival) steps.insert(steps.begin() + 1, qe::Hide::create());
    button->runAction(qe::Sequence::create(steps));
}

void ButtonLayer::onSetOn(qe::Node*) {
    SoundManager::getInstance()->playClickTool();
    setOn_->stopAllActions();
    setOn_->runAction(qe::Sequence::create(qe::RotateTo::create(0.15f, 60),
                                           qe::RotateTo::create(0.15f, 0), qe::Hide::create()));
    setOff_->stopAllActions();
    // Waits until the spin of setOn_ has ended, so one gear picture replaces the other in the same
    // place.
    setOff_->runAction(qe::Sequence::create(qe::DelayTime::create(0.3f), qe::Show::create()));
    // One step is a gear plus the margin at the fitted scale: a gear 80 wide with margin 10 and
    // fit_ 0.5 gives (80 + 10) * 0.5 = 45 points.
    const float stepX = (setOn_->getContentSize().width + margin_) * fit_;
    const float stepY = (setOn_->getContentSize().height + margin_) * fit_;
    const bool sound = SoundManager::getInstance()->getSoundFlag();
    // The fold hid these buttons on arrival, so they are shown again before they move.
    home_->setVisible(true);
    moveButton(home_, {stepX, 0}, 60, true, false);
    spacer_->setVisible(true);
    moveButton(spacer_, {2 * stepX, 0}, 60, true, false);
    // Both music buttons travel to the same slot; the sound flag decides which one is seen there.
    musicOn_->setVisible(sound);
    moveButton(musicOn_, {0, -stepY}, -60, true, false);
    musicOff_->setVisible(!sound);
    moveButton(musicOff_, {0, -stepY}, -60, true, false);
    save_->setVisible(true);
    moveButton(save_, {0, -2 * stepY}, -60, true, false);
    common_->setVisible(true);
    moveButton(common_, {0, -3 * stepY}, -60, true, false);
    // Moved without touching its visibility, which changeScene sets by scene; showing it here
    // would bring it up on the map itself.
    moveButton(map_, {0, -4 * stepY}, -60, true, false);
    moveAppButton(4, true);
}

void ButtonLayer::onSetOff(qe::Node* sender) {
    if (sender) SoundManager::getInstance()->playClickTool();
    // Also cancels the Hide of an unfold still under way, so the closed gear is not hidden after
    // the fold.
    setOn_->stopAllActions();
    setOn_->runAction(qe::Sequence::create(qe::DelayTime::create(0.3f), qe::Show::create()));
    setOff_->stopAllActions();
    setOff_->runAction(qe::Sequence::create(qe::RotateTo::create(0.15f, 60),
                                            qe::RotateTo::create(0.15f, 0), qe::Hide::create()));
    const float stepX = (setOn_->getContentSize().width + margin_) * fit_;
    const float stepY = (setOn_->getContentSize().height + margin_) * fit_;
    moveButton(home_, {0, 0}, 60, false, true);
    moveButton(musicOn_, {0, 0}, -60, false, true);
    moveButton(musicOff_, {0, 0}, -60, false, true);
    moveButton(save_, {0, 0}, -60, false, true);
    moveButton(common_, {0, 0}, -60, false, true);
    // The spacer and the map button are not hidden: folded, they rest one step to the right of the
    // gear and one step below it.
    moveButton(spacer_, {stepX, 0}, 60, false, false);
    moveButton(map_, {0, -stepY}, -60, false, false);
    moveAppButton(1, false);
}

// The promotion button is a child of the layer, so menuHome_ is added to its place. Unfolded with
// the map button showing, k = 4 + 1 = 5, one step below the map's slot at 4; with the map hidden,
// k = 4 takes that slot. Folded, k is 2 or 1. The extra 20 points are not scaled by fit_.
void ButtonLayer::moveAppButton(int steps, bool unfold) {
    if (!appButton_) return;
    const float stepY = (setOn_->getContentSize().height + margin_) * fit_;
    const int k = steps + (map_->isVisible() ? 1 : 0);
    moveButton(appButton_, {menuHome_.x, menuHome_.y - (k * stepY + 20)}, -60, unfold, false);
}

void ButtonLayer::onHome(qe::Node*) {
    onSetOff(nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    SoundManager::getInstance()->playClickTool();
}

void ButtonLayer::onMap(qe::Node*) {
    onSetOff(nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    SoundManager::getInstance()->playClickTool();
}

void ButtonLayer::onNext(qe::Node*) {
    SoundManager::getInstance()->playClickTool();
    const int scene = ScreenManager::getInstance()->getCurrentScene();
    // The dress-up scenes take Next as their own next step: the photo set, then the map.
    auto* dressUp = dynamic_cast<DressUpView*>(MainLayer::getInstance()->getUINode());
    // The cast gives null when the main layer holds no view or one of another kind; Next then
    // leads straight to the map.
    if (dressUp && (scene == SCENE_NAN_DRESSUP || scene == SCENE_NV_DRESSUP)) {
        dressUp->addNext();
        return;
    }
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
}

void ButtonLayer::onMusicOff(qe::Node* sender) {
    if (sender) SoundManager::getInstance()->playClickTool();
    SoundManager* sound = SoundManager::getInstance();
    sound->onStopSound();
    // The flag is read back after the switch, so the pictures follow the sound manager's state and
    // not the button pressed.
    musicOn_->setVisible(sound->getSoundFlag());
    musicOff_->setVisible(!sound->getSoundFlag());
    EffectManager::getInstance()->playToFlatToInit(musicOff_, fit_, fit_);
}

void ButtonLayer::onMusicOn(qe::Node* sender) {
    if (sender) SoundManager::getInstance()->playClickTool();
    SoundManager* sound = SoundManager::getInstance();
    sound->onPlaySound();
    musicOn_->setVisible(sound->getSoundFlag());
    musicOff_->setVisible(!sound->getSoundFlag());
    EffectManager::getInstance()->playToFlatToInit(musicOn_, fit_, fit_);
}

void ButtonLayer::onSave(qe::Node*) {
    // Behind the loading cover the photo would show a screen being taken down or not built yet.
    if (ScreenManager::getInstance()->getIsLoading()) {
        qe::logInfo("ButtonLayer: no photo while the scene is changing");
        return;
    }
    // Without a photo view nothing is opened, but the click sound and the button's effect still
    // run.
    if (PrintScreenView* photo = PrintScreenView::create())
        UiLayer::getInstance()->addHideBannerUI(photo);
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(save_, fit_, fit_);
}

void ButtonLayer::onCommon(qe::Node*) {
    SDKManager::showCommon();
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(common_, fit_, fit_);
}

// Slides the gear's menu left and the next button's menu right by 200 design points, 100 when fit_
// is 0.5. The targets are absolute, so a second call does not push them further.
void ButtonLayer::onDropStartAction() {
    mainMenu_->stopAllActions();
    mainMenu_->runAction(qe::MoveTo::create(kMove, menuHome_ - qe::Vec2{200 * fit_, 0}));
    nextMenu_->stopAllActions();
    nextMenu_->runAction(qe::MoveTo::create(kMove, {200 * fit_, 0}));
    slideAppButton(menuHome_.x - 200 * fit_);
}

void ButtonLayer::onDropEndAction() {
    mainMenu_->stopAllActions();
    mainMenu_->runAction(qe::MoveTo::create(kMove, menuHome_));
    nextMenu_->stopAllActions();
    nextMenu_->runAction(qe::MoveTo::create(kMove, {0, 0}));
    slideAppButton(menuHome_.x);
}

// Moves only x and keeps the current height, since that depends on the fold and on the map button.
void ButtonLayer::slideAppButton(float x) {
    if (!appButton_) return;
    appButton_->stopAllActions();
    appButton_->runAction(qe::MoveTo::create(kMove, {x, appButton_->getPositionY()}));
}
