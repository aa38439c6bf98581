/*
 * Plays the map screen of role 1 through simulated touches and stepped time, then reads the
 * outcome from the current scene, MapManager's current map and the nodes themselves. Each test
 * starts on a map freshly opened by SetUp, and stage() finds its buttons and labels by name and
 * tag. Opening a stage replaces the map, so pointers to the map or its nodes hold only until the
 * scene changes.
 */
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/screens/Map1View.h"
#include "game/screens/MapManager.h"
#include "tests/game/screens/MapTestFixture.h"

namespace {

using qe::test::MapTestFixture;

class Map1ViewTest : public MapTestFixture {
protected:
    void SetUp() override {
        map = openMap<Map1View>(1);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->getUINode(), nullptr);
    }
    qe::Node* stage(const char* name, int tag) { return childNamed(map->getUINode(), name, tag); }

    Map1View* map = nullptr;
};

TEST_F(Map1ViewTest, EachStageButtonAndLabelOpensItsSceneAfterPointThreeSeconds) {
    struct Case {
        const char* name;
        int tag, scene;
    };
    const Case cases[] = {
        {"step", 1, SCENE_MUMA},         {"step", 2, SCENE_MOTIANLUN},
        {"step", 3, SCENE_NAN_DRESSUP},  {"step", 4, SCENE_TROPHY},
        {"level", 1, SCENE_MUMA},        {"level", 2, SCENE_MOTIANLUN},
        {"level", 3, SCENE_NAN_DRESSUP}, {"level", 4, SCENE_TROPHY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << "#" << c.tag);
        // SetUp's map serves the first case only. Each case ends in the scene it opened, so the
        // next one needs a new map and a new lookup of the node.
        if (&c != cases) map = openMap<Map1View>(1);
        ASSERT_NE(map, nullptr);
        qe::Node* node = stage(c.name, c.tag);
        ASSERT_NE(node, nullptr);
        game.audio().clear();
        game.tap(node);
        EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), c.tag);
        EXPECT_TRUE(game.audio().wasEffectPlayed("click_btn.mp3"));
        // The two steps bracket the 0.3 s delay: at 0.25 s the map still shows, and 0.25 + 0.1 =
        // 0.35 s is past the switch.
        game.advance(0.25f);
        EXPECT_EQ(currentScene(), SCENE_MAP);
        game.advance(0.1f);
        EXPECT_EQ(currentScene(), c.scene);
    }
}

TEST_F(Map1ViewTest, ALabelSquashesItsButtonToo) {
    qe::Node* step = stage("step", 2);
    ASSERT_NE(step, nullptr);
    game.tap(stage("level", 2));
    EXPECT_NE(step->getScaleX(), 1.0f);
    game.advance(0.3f);
    EXPECT_FLOAT_EQ(step->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(step->getScaleY(), 1.0f);
}

// The first tap claims the map at once, before its scene opens, so the taps on stages 2 and 3
// leave the current map at 1.
TEST_F(Map1ViewTest, OnlyTheFirstStagePickedOpens) {
    game.tap(stage("step", 1));
    game.tap(stage("step", 2));
    game.tap(stage("level", 3));
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 1);
    game.advance(0.5f);
    EXPECT_EQ(currentScene(), SCENE_MUMA);
}

TEST_F(Map1ViewTest, AStageReleasedOutsideItOpensNothing) {
    qe::Node* step1 = stage("step", 1);
    ASSERT_NE(step1, nullptr);
    const qe::Rect box = step1->getWorldBoundingBox();
    const qe::Vec2 offBox[] = {
        {box.getMaxX() + 5, box.getMidY()},  // just off its right edge
        centreOf(stage("step", 2)),          // onto another stage
        {box.getMidX(), box.getMinY() - 5},  // just under it
    };
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    for (qe::Vec2 release : offBox) {
        SCOPED_TRACE(::testing::Message() << release.x << ", " << release.y);
        touches.touchBegan(0, centreOf(step1));
        game.advance(kFrame);
        touches.touchMoved(0, release);
        touches.touchEnded(0, release);
        // Longer than the 0.3 s a picked stage takes to open, so a stage opened by this release
        // would show in the check below.
        game.advance(1);
        ASSERT_EQ(currentScene(), SCENE_MAP);  // else the map is gone
        EXPECT_FALSE(map->getIsClose());
    }
    // Still browsing: a proper tap afterwards opens the stage.
    game.tap(step1);
    game.advance(0.5f);
    EXPECT_EQ(currentScene(), SCENE_MUMA);
}

TEST_F(Map1ViewTest, AClosedStageOrOneWithoutARecordCannotBePicked) {
    MapManager::getInstance()->setMapOpen(1, false);
    game.tap(stage("step", 1));
    game.tap(stage("level", 1));
    // Retagging button 2 gives a button whose id has no record, as the records run from 1 to 6.
    stage("step", 2)->setTag(7);
    game.tap(stage("step", 7));
    game.advance(0.5f);
    ASSERT_EQ(currentScene(), SCENE_MAP);  // else the map is gone
    EXPECT_FALSE(map->getIsClose());
    MapManager::getInstance()->setMapOpen(1, true);
}

TEST_F(Map1ViewTest, CloudsDriftUpLeftAtTheirOwnPace) {
    qe::Node* clouds = map->getUINode()->getChildByName("yuncai");
    ASSERT_NE(clouds, nullptr);
    ASSERT_FALSE(clouds->getChildren().empty());
    std::vector<qe::Vec2> before;
    for (qe::Node* cloud : clouds->getChildren()) before.push_back(cloud->getPosition());
    // Well inside the first crossing (the map is 2.7 s old, a crossing takes 14 to 23 s), so each
    // cloud covers 7/d of the way (-2048, 1360).
    constexpr float kSeconds = 7;
    game.advance(kSeconds);
    const auto& children = clouds->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const qe::Vec2 moved = children[i]->getPosition() - before[i];
        // The share of the crossing done, taken from x; y must give the same share for the cloud
        // to keep to its line. A 14 s crossing gives 7/14 = 0.5, a move of (-1024, 680), and a 23
        // s one gives 7/23, about 0.304.
        const float share = -moved.x / 2048;
        EXPECT_NEAR(moved.y / 1360, share, 1e-3f);
        EXPECT_GE(share, kSeconds / 23 - 1e-3f);
        EXPECT_LE(share, kSeconds / 14 + 1e-3f);
    }
}

}  // namespace
