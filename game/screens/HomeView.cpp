/*
 * Builds the title screen in layers and runs it on a timed sequence: a still, the entrance
 * animation, then endless idle loops. A touch that begins on "start" closes the view to further
 * touches when it ends, and onStart then plays the feedback and changes the scene after a delay.
 */
#include "game/screens/HomeView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/language/LanguagePaoPaoView.h"
#include "game/promo/KVAppHomeView.h"
#include "game/promo/RateUsView.h"
#include "game/promo/YinSiZhengCeShuPingView.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kForeground = "kaichang.csb";
}  // namespace

void HomeView::onRun() {
    addUIBgNodeFromStudio("kaichang_bj.csb");
    if (qe::Node* ui = addUINodeFromStudio(kForeground)) {
        ScreenNodes::warnMissing(ui, kForeground, {"start", "title"});
    }
    if (KVAppHomeView* strip = KVAppHomeView::create()) addChild(strip);
    if (RateUsView* rateUs = RateUsView::create()) addChild(rateUs);
    if (YinSiZhengCeShuPingView* privacy = YinSiZhengCeShuPingView::create()) addChild(privacy);
    if (LanguagePaoPaoView* bubble = LanguagePaoPaoView::create()) addChild(bubble);
    // The entrance starts 1.5 s after onRun and the idle loops 1 s after that, at 2.5 s. The loops
    // start on time even if the entrance could not be loaded.
    runAction(qe::Sequence::create(
        qe::DelayTime::create(1.5f), qe::CallFunc::create([this] {
            qe::Node* ui = getUINode();
            qe::Action* entrance = ReaderManager::getActionFromStudio(kForeground, false);
            if (ui && entrance) ui->runAction(entrance);
        }),
        qe::DelayTime::create(1.0f), qe::CallFunc::create([this] { addAnimate(); })));
}

void HomeView::addAnimate() {
    if (qe::Node* start = findUI("start")) {
        // Pulses between 0.9 and 1.1 of full size, one round a second; only the first shrink
        // starts from the scale the node already has.
        start->runAction(qe::RepeatForever::create(qe::Sequence::create(
            qe::ScaleTo::create(0.5f, 0.9f), qe::ScaleTo::create(0.5f, 1.1f))));
    }
    if (qe::Node* title = findUI("title")) {
        // One round lasts 5.4 s: 5 s at rest, then a 0.4 s wobble. The last turn goes back to 0,
        // so the title rests upright.
        title->runAction(qe::RepeatForever::create(
            qe::Sequence::create(qe::DelayTime::create(5.0f), qe::RotateTo::create(0.1f, -20),
                                 qe::RotateTo::create(0.2f, 20), qe::RotateTo::create(0.1f, 0))));
    }
}

void HomeView::onStart() {
    SoundManager::getInstance()->playClickTool();
    qe::Node* start = findUI("start");
    if (!start) return;
    EffectLayer::getInstance()->addParticle("home_start.plist", start);
    EffectManager::getInstance()->playToFlatToInit(start, 1, 1);
    // The 1.25 s wait leaves time for the particles and the squash to be seen. Without a "start"
    // node the method has already returned, and no scene change is scheduled.
    start->runAction(qe::Sequence::create(qe::DelayTime::create(1.25f), qe::CallFunc::create([] {
                                              ScreenManager::getInstance()->changeScene(
                                                  SCENE_SELECT, true);
                                          })));
}

bool HomeView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    // Once leaving, every touch is refused, so the switch is asked for exactly once.
    if (getIsClose()) return false;
    qe::Node* start = findUI("start");
    if (!getIsClickNode(start, touch->getLocation())) return false;
    setClickNode(start);
    return true;
}

// The release point is not tested: a touch that began on "start" counts wherever it ends.
void HomeView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    if (!clicked || clicked->getName() != "start") return;
    setIsClose(true);
    onStart();
}
