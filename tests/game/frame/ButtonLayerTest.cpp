/*
 * Exercises the global buttons that lie over the scenes: which of them each scene shows, the gear
 * that unfolds a column, the music switch, the next button and the sliding aside during a drag.
 * Buttons sit inside menus, and it is the menus that slide, so visibility and position are judged
 * through the whole tree where that matters. Most tests switch the scene, let the buttons settle
 * and then tap or advance time. The last one keeps a finger down across a scene switch, where the
 * old scene disappears in the middle of a drag.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "game/frame/BaseView.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/widgets/DropView.h"
#include "tests/support/game/GameHarness.h"

namespace {

class ButtonLayerTest : public ::testing::Test {
protected:
    void SetUp() override { game.advance(3.5f); }
    // The global buttons are named after their pictures.
    static qe::Node* find(const char* name) {
        // The buttons are grandchildren of the layer, one level below its menus. Without a match
        // the result is null, which most callers dereference directly, so a renamed button stops
        // the test.
        for (qe::Node* menu : ButtonLayer::getInstance()->getChildren()) {
            if (qe::Node* b = menu->getChildByName(name)) return b;
        }
        return nullptr;
    }
    // Takes hidden parents into account, unlike isVisible(), which reads only the node's own flag.
    // A missing button counts as not shown.
    static bool shown(const char* name) {
        qe::Node* b = find(name);
        return b && b->isVisibleInTree();
    }
    int particlesOnEffectLayer() {
        int n = 0;
        for (qe::Node* c : EffectLayer::getInstance()->getChildren())
            n += dynamic_cast<qe::ParticleSystem*>(c) != nullptr;
        return n;
    }
    // Counts only calls that were really played: a request that the audio turned down is recorded
    // too, but with played false.
    int effectPlays(const std::string& file) {
        int n = 0;
        for (const auto& c : game.audio().calls())
            n += c.method == "playEffect" && c.file == file && c.played;
        return n;
    }
    qe::test::GameHarness game;
};

TEST_F(ButtonLayerTest, VisibilityPerScene) {
    struct Case {
        int scene;
        bool layer, next, map;
    };
    // The next and map columns are the buttons' own flags. On the logo, home and select scenes
    // both are true although the layer as a whole is hidden, so the player sees neither.
    const Case cases[] = {{SCENE_LOGO, false, true, true},
                          {SCENE_HOME, false, true, true},
                          {SCENE_SELECT, false, true, true},
                          {SCENE_MAP, true, false, false},
                          // A stage hides its next button until the stage is done.
                          {SCENE_MUMA, true, false, true},
                          {SCENE_TROPHY, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ScreenManager::getInstance()->changeScene(c.scene, false);
        game.advance(0.45f);  // folded; the logo moves on to home only at 0.5 s
        ButtonLayer* layer = ButtonLayer::getInstance();
        EXPECT_EQ(layer->isVisible(), c.layer);
        EXPECT_EQ(find("mainbtn_next")->isVisible(), c.next);
        EXPECT_EQ(find("mainbtn_map")->isVisible(), c.map);
        // Folded: the gear shows, the column does not.
        EXPECT_TRUE(find("mainbtn_set_on")->isVisible());
        EXPECT_FALSE(find("mainbtn_home")->isVisible());
    }
}

TEST_F(ButtonLayerTest, TheGearUnfoldsAndATapAnywhereFoldsItWithoutReachingTheScene) {
    ScreenManager::getInstance()->changeScene(SCENE_KAFEI, false);
    game.advance(0.5f);
    game.tap(find("mainbtn_set_on"));
    game.advance(0.5f);
    EXPECT_TRUE(shown("mainbtn_set_off"));
    EXPECT_FALSE(shown("mainbtn_set_on"));
    for (const char* name :
         {"mainbtn_home", "mainbtn_music_on", "mainbtn_save", "mainbtn_common"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_FALSE(shown("mainbtn_music_off"));
    // Noted before the tap, since a touch that got through to the scene might lead somewhere else.
    const int scene = ScreenManager::getInstance()->getCurrentScene();
    game.tapAt({600, 300});
    game.advance(0.5f);
    EXPECT_TRUE(shown("mainbtn_set_on"));
    EXPECT_FALSE(shown("mainbtn_home"));
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), scene);
}

TEST_F(ButtonLayerTest, TheMusicButtonSwitchesSoundAndTheSwitchSurvivesARestart) {
    ScreenManager::getInstance()->changeScene(SCENE_KAFEI, false);
    game.advance(0.5f);
    game.tap(find("mainbtn_set_on"));
    game.advance(0.5f);
    game.tap(find("mainbtn_music_on"));
    game.advance(0.5f);
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(shown("mainbtn_music_off"));
    EXPECT_FALSE(shown("mainbtn_music_on"));
    EXPECT_FLOAT_EQ(game.audio().getBackgroundMusicVolume(), 0.0f);
    game.restart();
    // Read straight after the restart, before any time passes, so the switch must have been stored
    // and loaded again; the volume is checked later, once music has been started anew.
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    game.advance(3.5f);
    EXPECT_FLOAT_EQ(game.audio().getBackgroundMusicVolume(), 0.0f);  // home's music, silent
}

TEST_F(ButtonLayerTest, FoldingDuringTheMusicSquashLeavesTheButtonAtItsSize) {
    ScreenManager::getInstance()->changeScene(SCENE_KAFEI, false);
    game.advance(0.5f);
    // The scale the buttons rest at in this window, expected on both axes, because a squash
    // changes width and height separately.
    const float f = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    // The order matters: sound starts on, so only the "on" button can be tapped first, and that
    // tap brings out the "off" button for the second round.
    for (const char* tapped : {"mainbtn_music_on", "mainbtn_music_off"}) {
        SCOPED_TRACE(tapped);
        game.tap(find("mainbtn_set_on"));
        game.advance(0.5f);
        game.tap(find(tapped));  // the other music button shows and squashes
        game.advance(0.1f);
        game.tapAt({600, 300});  // folds the gear within the squash
        game.advance(0.5f);
        for (const char* name : {"mainbtn_music_on", "mainbtn_music_off"}) {
            EXPECT_FLOAT_EQ(find(name)->getScaleX(), f) << name;
            EXPECT_FLOAT_EQ(find(name)->getScaleY(), f) << name;
        }
    }
}

TEST_F(ButtonLayerTest, NextShowsOnceWithOneSparkleAndOneChime) {
    ScreenManager::getInstance()->changeScene(SCENE_KAFEI, false);
    ButtonLayer* layer = ButtonLayer::getInstance();
    // Makes sure that the first call with true is a real change; the second must then add neither
    // sparkle nor chime.
    layer->setNextVisible(false);
    // Other particles may already be on the layer, so only the increase is checked.
    const int particles = particlesOnEffectLayer();
    game.audio().clear();
    layer->setNextVisible(true);
    layer->setNextVisible(true);
    EXPECT_EQ(particlesOnEffectLayer(), particles + 1);
    EXPECT_EQ(effectPlays("lingling.mp3"), 1);
    game.tap(find("mainbtn_next"));
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
}

TEST_F(ButtonLayerTest, DraggingSlidesTheGearLeftAndNextRightAndBack) {
    ScreenManager::getInstance()->changeScene(SCENE_KAFEI, false);
    game.advance(0.5f);
    ButtonLayer* layer = ButtonLayer::getInstance();
    // The parents are measured because the slide moves the menus; the buttons keep their positions
    // inside them.
    qe::Node* gearMenu = find("mainbtn_set_on")->getParent();
    qe::Node* nextMenu = find("mainbtn_next")->getParent();
    const qe::Vec2 home = gearMenu->getPosition();
    const float f = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    layer->onDropStartAction();
    game.advance(0.35f);
    // The distance is 200 units times the screen scale: at f = 0.5 the gear menu would go 100 to
    // the left and the next menu 100 to the right, each from its own resting place.
    EXPECT_NEAR(gearMenu->getPositionX(), home.x - 200 * f, 0.01f);
    EXPECT_NEAR(nextMenu->getPositionX(), 200 * f, 0.01f);
    layer->onDropEndAction();
    game.advance(0.35f);
    EXPECT_NEAR(gearMenu->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(nextMenu->getPositionX(), 0, 0.01f);
}

TEST_F(ButtonLayerTest, ADragHeldThroughASceneSwitchLeavesEveryButtonAtItsPlace) {
    ScreenManager* screens = ScreenManager::getInstance();
    screens->changeScene(SCENE_KAFEI, true);
    game.advance(4);  // the cover gone, the first guest's wish popped in
    const char* const buttons[] = {"mainbtn_set_on",    "mainbtn_home", "mainbtn_music_on",
                                   "mainbtn_music_off", "mainbtn_map",  "mainbtn_next"};
    std::map<std::string, qe::Vec2> resting;
    // World positions, so that a menu left shifted is noticed; the local positions of the buttons
    // would look right even then.
    for (const char* name : buttons) resting[name] = find(name)->convertToWorldSpaceAR({0, 0});

    auto* cafe = dynamic_cast<BaseView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(cafe, nullptr);
    game.tap(cafe->getUINode()->getChildByName("xiangfa1"));  // the coffee-making popup
    game.advance(1);
    DropView* making = nullptr;
    for (qe::Node* child : cafe->getChildren()) {
        if (auto* view = dynamic_cast<DropView*>(child)) making = view;
    }
    ASSERT_NE(making, nullptr);
    // Two nested nodes bear the same name, and the inner one is what gets dragged.
    qe::Node* cup = making->getUINode()->getChildByName("beizi")->getChildByName("beizi");
    ASSERT_NE(cup, nullptr);
    const qe::Vec2 grab = cup->getWorldBoundingBox().center();
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    // Sent to the dispatcher directly and not as a tap, because the finger has to stay down while
    // time passes and the scene changes.
    touches.touchBegan(0, grab);
    game.advance(0.5f);
    ASSERT_NE(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    // Confirms that the drag has pushed the gear aside; otherwise finding it at its place later
    // would prove nothing.
    ASSERT_NE(find("mainbtn_set_on")->convertToWorldSpaceAR({0, 0}), resting["mainbtn_set_on"]);

    screens->changeScene(SCENE_MAP, true);
    // The finger moves while the old scene is still there, so the drag is active right up to the
    // removal.
    touches.touchMoved(0, grab + qe::Vec2{-50, 20});
    game.advance(2);  // past the old scene's removal at 0.3 s and the new one's arrival
    ASSERT_EQ(screens->getCurrentScene(), SCENE_MAP);
    for (const char* name : buttons) {
        const qe::Vec2 at = find(name)->convertToWorldSpaceAR({0, 0});
        EXPECT_NEAR(at.x, resting[name].x, 0.01f) << name;
        EXPECT_NEAR(at.y, resting[name].y, 0.01f) << name;
    }

    // The finger moves and lifts long after the view it had grabbed is gone. This late end must
    // neither bring back the dragged picture nor shift the buttons once more.
    touches.touchMoved(0, grab + qe::Vec2{-80, 40});
    touches.touchEnded(0, grab + qe::Vec2{-80, 40});
    game.advance(1.5f);  // the loading cover gone too
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    EXPECT_NEAR(find("mainbtn_set_on")->convertToWorldSpaceAR({0, 0}).x,
                resting["mainbtn_set_on"].x, 0.01f);
    // Being in the right place is not enough: a touch still held by the old drag could block the
    // buttons, so the gear is tapped and has to unfold.
    game.tap(find("mainbtn_set_on"));  // the map's buttons still answer
    game.advance(0.5f);
    EXPECT_TRUE(shown("mainbtn_set_off"));
    EXPECT_TRUE(shown("mainbtn_home"));
}

}  // namespace
