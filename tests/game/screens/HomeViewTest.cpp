#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/screens/HomeView.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class HomeViewTest : public ::testing::Test {
protected:
    // Home built at once, with no cover in front, so a touch reaches it from its first frame.
    HomeView* openHome() {
        ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
        auto* home = dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode());
        if (home && home->getUINode()) start = home->getUINode()->getChildByName("start");
        return home;
    }

    // The game started afresh with home built at once: the centre of its start button.
    qe::Vec2 restartAtHome() {
        game.restart();
        game.advance(3.5f);
        EXPECT_NE(openHome(), nullptr);
        EXPECT_NE(start, nullptr);
        return start ? start->getWorldBoundingBox().center() : qe::Vec2{};
    }

    void press(qe::Vec2 from, qe::Vec2 to) {
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        touches.touchBegan(0, from);
        game.advance(kFrame);
        touches.touchMoved(0, to);
        game.advance(kFrame);
        touches.touchEnded(0, to);
        game.advance(kFrame);
    }

    // Every switch hides the banner first, so this counts the switches asked for.
    int switches() { return game.host().count("hideBanner"); }
    static int currentScene() { return ScreenManager::getInstance()->getCurrentScene(); }

    qe::test::GameHarness game;
    qe::Node* start = nullptr;
};

TEST_F(HomeViewTest, TheSceneSwitcherBuildsHomeBehindTheLogo) {
    game.advance(3.5f);
    auto* home = dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->getUINode(), nullptr);
    ASSERT_NE(home->getUIBgNode(), nullptr);
    EXPECT_NE(home->getUINode()->getChildByName("start"), nullptr);
    EXPECT_NE(home->getUINode()->getChildByName("title"), nullptr);
}

TEST_F(HomeViewTest, ASecondTapOnStartChangesTheSceneOnce) {
    game.advance(3.5f);
    ASSERT_NE(openHome(), nullptr);
    ASSERT_NE(start, nullptr);
    const int before = switches();
    game.tap(start);  // at once: the entrance timeline has not begun
    game.tap(start);
    game.advance(0.5f);
    game.tap(start);
    game.advance(0.4f);
    EXPECT_EQ(currentScene(), SCENE_HOME);  // the switch waits 1.25 s after the first release
    game.advance(0.5f);
    EXPECT_EQ(currentScene(), SCENE_SELECT);
    game.advance(3.0f);
    EXPECT_EQ(switches(), before + 1);
}

// Two fingers on start are one press: it clicks once and starts the game once.
TEST_F(HomeViewTest, TwoFingersOnStartStartTheGameOnce) {
    for (bool secondLiftsFirst : {true, false}) {
        SCOPED_TRACE(secondLiftsFirst ? "the second finger lifts first" : "the first lifts first");
        const qe::Vec2 centre = restartAtHome();
        const int before = switches();
        game.audio().clear();
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        touches.touchBegan(0, centre);
        game.advance(kFrame);
        touches.touchBegan(1, centre + qe::Vec2{10, 0});
        game.advance(kFrame);
        touches.touchEnded(secondLiftsFirst ? 1 : 0, centre);
        game.advance(kFrame);
        touches.touchEnded(secondLiftsFirst ? 0 : 1, centre);
        int clicks = 0;
        for (const auto& call : game.audio().calls()) {
            if (call.method == "playEffect" && call.file == "click_btn.mp3") ++clicks;
        }
        EXPECT_EQ(clicks, 1);
        game.advance(4.5f);
        EXPECT_EQ(currentScene(), SCENE_SELECT);
        EXPECT_EQ(switches(), before + 1);
    }
}

TEST_F(HomeViewTest, OnlyATouchThatBeganOnStartStartsTheGame) {
    struct Case {
        const char* what;
        bool beginOnStart, endOnStart;
        bool starts;
    };
    const Case cases[] = {
        {"tap on start", true, true, true},
        {"began on start, ended elsewhere", true, false, true},
        {"began elsewhere, ended on start", false, true, false},
    };
    const qe::Vec2 corner{5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qe::Vec2 centre = restartAtHome();
        const int before = switches();
        press(c.beginOnStart ? centre : corner, c.endOnStart ? centre : corner);
        game.advance(1.5f);
        EXPECT_EQ(switches(), before + (c.starts ? 1 : 0));
        EXPECT_EQ(currentScene(), c.starts ? SCENE_SELECT : SCENE_HOME);
    }
}

TEST_F(HomeViewTest, TheIdleLoopsBeginAfterTheEntrance) {
    game.advance(3.5f);
    ASSERT_NE(openHome(), nullptr);
    ASSERT_NE(start, nullptr);
    game.advance(2.5f + 0.25f);  // 1.5 s wait, the 1 s greeting, then a quarter of a squeeze
    EXPECT_LT(start->getScaleX(), 1.0f);
    EXPECT_GT(start->getScaleX(), 0.9f);
    game.tap(start);
    // The squash ends the loop and leaves the button at its own size.
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(start->getScaleX(), 1.0f);
}

}  // namespace
