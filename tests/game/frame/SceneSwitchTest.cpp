/*
 * Runs scene switches through the game harness in game time and checks what shows from outside:
 * the scene value, the loading cover on the effect layer, the main layer's contents, and the calls
 * logged by the host and the audio. A covered switch changes the scene value at once, then clears,
 * purges and builds on a timeline; an uncovered one has done its work when the call returns. After
 * the start-up test, each test first advances 3.5 seconds, so that the logo's own switch to home
 * is over before it measures anything.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/frame/LoadingView.h"
#include "game/frame/LogoView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

// One frame at 60 per second. The timing tests stop this much short of a step to show that it has
// not happened yet.
constexpr float kFrame = 1.0f / 60;

// Counts covers by dynamic type, so other effects on the layer do not matter. A number rather than
// a yes or no lets a test notice two covers stacked on each other.
int coversOnEffectLayer() {
    int n = 0;
    for (qe::Node* child : EffectLayer::getInstance()->getChildren())
        n += dynamic_cast<LoadingView*>(child) != nullptr;
    return n;
}

bool logoShowing() {
    return dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode()) != nullptr;
}

class SceneSwitchTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the harness exists before the singleton
    // below is fetched.
    qe::test::GameHarness game;
    ScreenManager* screens = ScreenManager::getInstance();
};

TEST_F(SceneSwitchTest, StartShowsTheLogoThenHomeBehindTheCover) {
    EXPECT_EQ(screens->getCurrentScene(), SCENE_LOGO);
    EXPECT_TRUE(logoShowing());
    EXPECT_EQ(game.host().count("showBanner"), 0);
    game.advance(0.5f);
    // The logo asked for home: the scene value changes at once, under a cover.
    EXPECT_EQ(screens->getCurrentScene(), SCENE_HOME);
    EXPECT_EQ(coversOnEffectLayer(), 1);
    // The request for home came within the first half second and a cover lasts three, so it is
    // gone by now.
    game.advance(3.0f);
    EXPECT_EQ(coversOnEffectLayer(), 0);
    EXPECT_EQ(game.host().count("showBanner"), 1);
    EXPECT_EQ(game.host().count("showChartBoostInterstitial"), 0);  // not on the first arrival
    EXPECT_TRUE(game.audio().isBackgroundMusicPlaying());
}

TEST_F(SceneSwitchTest,
       TheLoadingTimelineClearsAtPointThreeBuildsAtOnePointThreeAndUncoversAtThree) {
    game.advance(3.5f);  // home, settled
    // Home has no view of its own yet, so "old" is a marker node the test puts in the main layer;
    // the café scene's arrival shows itself by its interstitial.
    qe::Node* marker = qe::Node::create();
    MainLayer::getInstance()->addChild(marker);
    // Holds the marker after the main layer drops it; without this, getParent() below could read a
    // destroyed node.
    qe::RefPtr<qe::Node> keepMarker = marker;
    screens->changeScene(SCENE_KAFEI, true);
    ASSERT_EQ(coversOnEffectLayer(), 1);
    // A weak reference does not keep the cover alive, so get() turning null means it was
    // destroyed, not just detached.
    qe::WeakRef<qe::Node> cover = EffectLayer::getInstance()->getChildren().back();
    struct Step {
        float at;  // seconds since the request
        bool oldCleared, newBuilt, covered;
    };
    // Each step is checked twice, one frame before it is due and when it is due.
    const Step steps[] = {
        {0.3f - kFrame, false, false, true}, {0.3f, true, false, true},
        {1.3f - kFrame, true, false, true},  {1.3f, true, true, true},
        {3.0f - kFrame, true, true, true},   {3.0f, true, true, false},
    };
    float now = 0;
    for (const Step& s : steps) {
        // The table holds times since the request, so only the difference is advanced. The extra
        // 0.0001 keeps float rounding from stopping just short of a step; over six rows it adds
        // 0.0006 s, far less than a frame.
        game.advance(s.at - now + 0.0001f);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(marker->getParent() == nullptr, s.oldCleared);
        // The host log is not cleared in this test, so the count also relies on no such
        // interstitial having been shown on the way to home.
        EXPECT_EQ(game.host().count("showAdmobInterstitial") == 1, s.newBuilt);
        EXPECT_EQ(cover.get() != nullptr, s.covered);
    }
}

TEST_F(SceneSwitchTest, HalfASecondAfterTheClearTheCachesDropWhatTheOldSceneLeft) {
    game.advance(3.5f);
    auto purges = [&] {
        int n = 0;
        for (const auto& call : game.audio().calls()) n += call.method == "purgeIdleEffects";
        return n;
    };
    qe::TextureCache& textures = qe::Director::getInstance().getRenderer()->getTextureCache();
    textures.addTexture("left over", qe::Texture::createRenderTarget(2, 2));
    const int before = purges();  // the logo's switch to home purged too
    screens->changeScene(SCENE_SELECT, true);
    // The clear comes at 0.3 s and the purge half a second later, so 0.8 s less one frame must
    // still find everything in place.
    game.advance(0.8f - kFrame);
    EXPECT_EQ(purges(), before);
    EXPECT_NE(textures.getTextureForKey("left over"), nullptr);
    game.advance(kFrame + 0.0001f);
    EXPECT_EQ(purges(), before + 1);
    EXPECT_EQ(textures.getTextureForKey("left over"), nullptr);
}

TEST_F(SceneSwitchTest, ALaterRequestDuringATransitionWins) {
    game.advance(3.5f);
    const int bannersBefore = game.host().count("showBanner");
    screens->changeScene(SCENE_SELECT, true);
    // Between the clear at 0.3 s and the build at 1.3 s, so the first switch is half done when the
    // second request comes.
    game.advance(0.5f);
    screens->changeScene(SCENE_LOGO, true);
    EXPECT_EQ(coversOnEffectLayer(), 1);  // the first cover went with its pending steps
    // Past the second request's build at 1.3 s, and 1.9 s after the first request, whose own build
    // would also have been due by now.
    game.advance(1.4f);
    EXPECT_EQ(screens->getCurrentScene(), SCENE_LOGO);
    EXPECT_TRUE(logoShowing());
    // Role selection was never built, so its banner call never came.
    EXPECT_EQ(game.host().count("showBanner"), bannersBefore);
}

TEST_F(SceneSwitchTest, TheSecondArrivalAtHomeShowsAnInterstitial) {
    game.advance(3.5f);
    EXPECT_TRUE(DataManager::getInstance()->getFirstHome());
    // Without a cover there is no timeline to wait for, so the count can be checked directly after
    // the call.
    screens->changeScene(SCENE_HOME, false);
    EXPECT_EQ(game.host().count("showChartBoostInterstitial"), 1);
}

TEST_F(SceneSwitchTest, ArrivalAdvertisingPerScene) {
    game.advance(3.5f);
    struct Case {
        int scene;
        int admob, chartboost;
    };
    // The value 11 takes the path that hides the old banner and shows no new one.
    const Case cases[] = {{SCENE_SELECT, 0, 0},     {SCENE_MAP, 0, 0},
                          {SCENE_KAFEI, 1, 0},      {SCENE_MAKEUP, 0, 1},
                          {SCENE_NV_DRESSUP, 1, 0}, {SCENE_MUMA, 1, 0},
                          {SCENE_MOTIANLUN, 0, 1},  {SCENE_NAN_DRESSUP, 1, 0},
                          {SCENE_TROPHY, 0, 0},     {11, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        game.host().clear();
        // The make-up awards its trophy on entering; its celebration would take the next switch.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        screens->changeScene(c.scene, false);
        EXPECT_EQ(game.host().count("showAdmobInterstitial"), c.admob);
        EXPECT_EQ(game.host().count("showChartBoostInterstitial"), c.chartboost);
        EXPECT_EQ(game.host().count("showBanner"), c.scene == 11 ? 0 : 1);
        EXPECT_EQ(game.host().count("hideBanner"), 1);  // every switch hides it first
    }
}

TEST_F(SceneSwitchTest, TheCoverSwallowsTouchesMeantForTheScene) {
    game.advance(3.5f);
    int touched = 0;
    qe::Node* target = qe::Node::create();
    target->setContentSize({1024, 680});
    MainLayer::getInstance()->addChild(target);
    auto* listener = qe::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it.
    listener->onTouchBegan = [&](qe::Touch*, qe::Event*) { return ++touched, true; };
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, target);
    // This tap proves that the listener works, so an unchanged count later can be put down to the
    // cover.
    game.tapAt({500, 300});
    EXPECT_EQ(touched, 1);
    screens->changeScene(SCENE_MAP, true);
    // Still before the clear at 0.3 s. Any later and the target itself would be gone, and the test
    // would pass without the cover doing anything.
    game.advance(0.1f);
    game.tapAt({500, 300});
    EXPECT_EQ(touched, 1);
}

}  // namespace
