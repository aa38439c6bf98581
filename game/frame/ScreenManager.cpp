/*
 * Switches the game between scenes and measures designs against the window. A switch records the
 * target scene and clears the effects, then either builds the new view at once or puts up a cover
 * whose timed actions clear the old scene, purge caches and build the new one. Both routes end in
 * loadingCallBack, which chooses the view from currentScene_, so that field has to be set before
 * it runs.
 */
#include "game/frame/ScreenManager.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "game/boy/NanDressUpView.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/characters/HeadManager.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/LoadingView.h"
#include "game/frame/LogoView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/SUIManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/girl/NvDressUpView.h"
#include "game/girl/NvKaFeiView.h"
#include "game/girl/NvMakeUpView.h"
#include "game/host/SDKManager.h"
#include "game/language/LanguageManager.h"
#include "game/promo/KVAppManager.h"
#include "game/promo/KVAppZhuAnNiuView.h"
#include "game/screens/HomeView.h"
#include "game/screens/Map1View.h"
#include "game/screens/Map2View.h"
#include "game/screens/SelectView.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "game/trophies/TrophyView.h"

namespace {
constexpr int kLoadingCoverZ = 200;
}

ScreenManager* ScreenManager::getInstance() {
    static ScreenManager* instance = new ScreenManager();
    return instance;
}

void ScreenManager::changeScene(int scene, bool loading) {
    SUIManager::getInstance()->setSUIView_index(0);
    // A trophy won in a stage is celebrated before the player goes anywhere but its room; home
    // and the logo come before any stage, so they never ask.
    if (currentScene_ != SCENE_HOME && currentScene_ != SCENE_LOGO && scene != SCENE_TROPHY &&
        TrophyManager::getInstance()->getIsNewOpenTrophy()) {
        return;
    }
    // The faces painted in the make-up go on to the dress-up, whichever scene comes next.
    if (currentScene_ == SCENE_MAKEUP) {
        // This has to come before the main layer is cleared, while the make-up view still exists.
        // If the layer holds no view, or one of another type, the cast gives null and nothing is
        // saved.
        if (auto* makeup = dynamic_cast<NvMakeUpView*>(MainLayer::getInstance()->getUINode())) {
            makeup->onSaveFace();
            makeup->onSaveFaceNv();
        }
    }
    // From here getCurrentScene names the new scene, although behind a cover the old view stays
    // for another 0.3 s.
    currentScene_ = scene;
    ButtonLayer::getInstance()->setNextVisible(false);
    SDKManager::hideBanner();
    // Home's stars and any earlier cover go here. It must precede adding the new cover, which
    // lives on the same layer and would be removed too.
    EffectLayer::getInstance()->removeAllChildren();
    // The immediate route clears just the main layer; clearOldScene runs only behind a cover.
    if (!loading) {
        MainLayer::getInstance()->removeAllChildren();
        loadingCallBack();
        return;
    }
    LoadingView* cover = LoadingView::create();
    if (!cover) return;
    EffectLayer::getInstance()->addChild(cover, kLoadingCoverZ);
    cover_ = cover;
    runLoadingSequence(cover);
}

// The weak reference becomes empty once the cover is destroyed, and a cover taken off its layer
// has no parent, so either one ends the loading state.
bool ScreenManager::getIsLoading() const {
    const LoadingView* cover = cover_.get();
    return cover && cover->getParent();
}

// Counted from the start, the old scene goes at 0.3 s, the caches are purged at 0.8 s, the new
// view is built at 1.3 s and the cover is told to clear at 1.5 s. The purge has to follow the
// clearing, because textures the old view still holds do not count as unused.
void ScreenManager::runLoadingSequence(LoadingView* cover) {
    cover->runAction(qe::Sequence::create(
        qe::DelayTime::create(0.3f), qe::CallFunc::create([this] { clearOldScene(); }),
        qe::DelayTime::create(0.5f), qe::CallFunc::create([] {
            // Without a renderer only the texture purge is skipped; idle sound effects are still
            // released.
            if (qe::Renderer* renderer = qe::Director::getInstance().getRenderer()) {
                renderer->getTextureCache().removeUnusedTextures();
            }
            qe::AudioEngine::getInstance().purgeIdleEffects();
        }),
        qe::DelayTime::create(0.5f), qe::CallFunc::create([this] { loadingCallBack(); }),
        qe::DelayTime::create(0.2f), qe::CallFunc::create([cover] { cover->onClear(); })));
}

void ScreenManager::clearOldScene() {
    MainLayer::getInstance()->removeAllChildren();
    UiLayer::getInstance()->removeAllChildren();
    SoundManager::getInstance()->onStopAllEffect();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead();
    // A language picked in the chooser has been reacted to: the old scene is gone, and the new
    // one is built in that language.
    LanguageManager* languages = LanguageManager::getInstance();
    // The flag is used up here, so the promotion kit is refreshed once per language change and not
    // at every covered switch.
    if (!languages->getIsXiuGai()) return;
    languages->setIsXiuGai(false);
    // The promotion kit follows: its apps are asked for again in the new language.
    KVAppManager* apps = KVAppManager::getInstance();
    apps->clearAppList();
    // Every language other than LANGUAGE_ZH gets "en-US".
    apps->setCountry(languages->getCurrentLanguage() == LANGUAGE_ZH ? "zh-CN" : "en-US");
    if (KVAppZhuAnNiuView* button = ButtonLayer::getInstance()->getAppButton()) {
        button->changeLanguage();
    }
}

void ScreenManager::loadingCallBack() {
    ButtonLayer::getInstance()->changeScene();
    SoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
    qe::Node* view = nullptr;
    switch (currentScene_) {
        case SCENE_LOGO:
            view = LogoView::create();
            break;
        case SCENE_HOME:
            SDKManager::showBanner();
            // The flag is tested before it is set: while it is still false this visit shows no
            // interstitial, and setting it lets later visits show one.
            if (DataManager::getInstance()->getFirstHome()) SDKManager::showCBInterstial();
            DataManager::getInstance()->setFirstHome(true);
            EffectLayer::getInstance()->addScreenStar();
            view = HomeView::create();
            break;
        case SCENE_SELECT:
            SDKManager::showBanner();
            view = SelectView::create();
            break;
        case SCENE_TROPHY:
            SDKManager::showBanner();
            view = TrophyView::create();
            break;
        case SCENE_MAP:
            SDKManager::showBanner();
            // Role 1 gets Map1View; any other value falls to Map2View.
            if (DataManager::getInstance()->getSelectRole() == 1) {
                view = Map1View::create();
            } else {
                view = Map2View::create();
            }
            break;
        case SCENE_KAFEI:
            SDKManager::showBanner();
            SDKManager::showAmobInterstial();
            view = NvKaFeiView::create();
            break;
        case SCENE_NV_DRESSUP:
            SDKManager::showBanner();
            SDKManager::showAmobInterstial();
            view = NvDressUpView::create();
            break;
        case SCENE_MUMA:
            SDKManager::showBanner();
            SDKManager::showAmobInterstial();
            view = NanXuanZhuanMuMaView::create();
            break;
        case SCENE_NAN_DRESSUP:
            SDKManager::showBanner();
            SDKManager::showAmobInterstial();
            view = NanDressUpView::create();
            break;
        // This stage and SCENE_MOTIANLUN use the same interstitial call as home, while the four
        // stages above use showAmobInterstial.
        case SCENE_MAKEUP:
            SDKManager::showBanner();
            SDKManager::showCBInterstial();
            view = NvMakeUpView::create();
            break;
        case SCENE_MOTIANLUN:
            SDKManager::showBanner();
            SDKManager::showCBInterstial();
            view = NanMoTianLunView::create();
            break;
        // A value with no case, such as 11, leaves view null; addUINode ignores it and the main
        // layer gets no view.
        default:
            break;
    }
    MainLayer::getInstance()->addUINode(view);
}

// The larger ratio fills the window and may overflow one axis. A 1024 × 680 design in a 1280 × 720
// window has ratios 1.25 and about 1.06; 1.25 makes it 850 high, 130 more than the window. Both w
// and h must be non-zero, as they are divisors.
float ScreenManager::getScreenBigScale(float w, float h) const {
    qe::Size win = qe::Director::getInstance().getWinSize();
    return std::max(win.width / w, win.height / h);
}

// In the same 1280 × 720 window this gives about 1.06: the design is then some 1084 wide and
// leaves about 196 units free.
float ScreenManager::getScreenSmallScale(float w, float h) const {
    qe::Size win = qe::Director::getInstance().getWinSize();
    return std::min(win.width / w, win.height / h);
}

float ScreenManager::getScreenFullScaleX(float w) const {
    return qe::Director::getInstance().getWinSize().width / w;
}

float ScreenManager::getScreenFullScaleY(float h) const {
    return qe::Director::getInstance().getWinSize().height / h;
}

// Multiplies from the node up to the root, so 0.5 inside a parent at 2 gives 1. A null node gives
// 1.
float ScreenManager::getScreenNodeScaleX(qe::Node* node) const {
    float scale = 1;
    for (qe::Node* n = node; n; n = n->getParent()) scale *= n->getScaleX();
    return scale;
}

float ScreenManager::getScreenNodeScaleY(qe::Node* node) const {
    float scale = 1;
    for (qe::Node* n = node; n; n = n->getParent()) scale *= n->getScaleY();
    return scale;
}

// The walk starts at the parent, so a null node or one without a parent counts as visible.
bool ScreenManager::getScreenNodeVisible(qe::Node* node) const {
    for (qe::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
