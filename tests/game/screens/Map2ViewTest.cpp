#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/screens/Map2View.h"
#include "game/screens/MapManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/game/screens/MapTestFixture.h"

namespace {

using qe::test::MapTestFixture;

// The harness window is the design size, so the panorama is at scale 1 and its x spans [-1024, 0].
constexpr float kLowestX = 1024 - 2048;

class Map2ViewTest : public MapTestFixture {
protected:
    void SetUp() override {
        map = openMap<Map2View>(2);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->getUIBgNode(), nullptr);
        panorama = map->getUIBgNode();
    }
    float panoramaX() const { return panorama->getPositionX(); }
    qe::Node* step(int tag) { return childNamed(panorama, "step", tag); }
    // Drags the panorama from the middle of the window so it comes to rest near x.
    void scrollTo(float x) {
        drag({512, 200}, {512 + x - panoramaX(), 200});
        game.advance(0.6f);
    }

    Map2View* map = nullptr;
    qe::Node* panorama = nullptr;
};

TEST_F(Map2ViewTest, ThePanoramaScrollsInFromItsRightEnd) {
    game.restart();
    game.advance(4);
    DataManager::getInstance()->setSelectRole(2);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    game.advance(1.3f + kFrame / 2);  // the loading cover builds the screen at 1.3 s
    auto* girl = dynamic_cast<Map2View*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(girl, nullptr);
    qe::Node* bg = girl->getUIBgNode();
    EXPECT_NEAR(bg->getPositionX(), kLowestX, 1024 * kFrame);
    game.advance(1);
    EXPECT_NEAR(bg->getPositionX(), kLowestX / 2, 1024 * kFrame);
    game.advance(1);
    EXPECT_FLOAT_EQ(bg->getPositionX(), 0);
    for (qe::Node* child : bg->getChildren()) {
        if (child->getName() == "par_xing") {
            EXPECT_GT(child->getScaleX(), 0.6f);
            EXPECT_LT(child->getScaleX(), 0.9f);
        }
    }
}

TEST_F(Map2ViewTest, ThePanoramaStaysWithinItsEndsDuringADragAndAfterIt) {
    struct Case {
        float fromX, toX, restX;
    };
    const Case cases[] = {
        // The finger stops before it lifts, so every release carries the park 10 to the right.
        {900, 100, -790},
        {900, 100, kLowestX + 10},  // runs into the right end
        {100, 900, kLowestX + 10 + 800 + 10},
        {100, 900, 0},  // runs into the left end; the nudge stays within it

    };
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromX << " -> " << c.toX);
        touches.touchBegan(0, {c.fromX, 200});
        game.advance(kFrame);
        for (int i = 1; i <= 20; ++i) {
            touches.touchMoved(0, {c.fromX + (c.toX - c.fromX) * i / 20, 200});
            game.advance(kFrame);
            EXPECT_GE(panoramaX(), kLowestX);
            EXPECT_LE(panoramaX(), 0);
        }
        touches.touchEnded(0, {c.toX, 200});
        game.advance(0.6f);
        EXPECT_NEAR(panoramaX(), c.restX, 1e-3f);
        EXPECT_GE(panoramaX(), kLowestX);
        EXPECT_LE(panoramaX(), 0);
    }
}

TEST_F(Map2ViewTest, AStillReleaseNudgesTheParkTenToTheRightWithinItsEnd) {
    scrollTo(-400);
    const float before = panoramaX();
    ASSERT_LT(before, -20);
    game.tapAt({512, 60});  // the ground, not a stage
    game.advance(0.6f);
    EXPECT_FLOAT_EQ(panoramaX(), before + 10);
    scrollTo(0);
    ASSERT_FLOAT_EQ(panoramaX(), 0);
    game.tapAt({512, 60});
    game.advance(0.6f);
    EXPECT_FLOAT_EQ(panoramaX(), 0);
    EXPECT_EQ(currentScene(), SCENE_MAP);
}

TEST_F(Map2ViewTest, AStageOpensOnlyWhenReleasedWithinFiftyOfWhereItWasPressed) {
    struct Case {
        float dx, dy;
        bool opens;
    };
    const Case cases[] = {
        {0, 0, true},   {50, 0, true},   {-50, 50, true}, {0, -50, true},
        {51, 0, false}, {-51, 0, false}, {0, 51, false},  {30, -51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        if (&c != cases) SetUp();
        scrollTo(-300);
        qe::Node* cafe = step(1);
        ASSERT_NE(cafe, nullptr);
        const qe::Vec2 press = centreOf(cafe);
        drag(press, press + qe::Vec2{c.dx, c.dy}, 5);
        game.advance(0.35f);
        EXPECT_EQ(currentScene(), c.opens ? SCENE_KAFEI : SCENE_MAP);
        if (c.opens) {
            EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 1);
        }
    }
}

TEST_F(Map2ViewTest, EachStageOpensItsScene) {
    const int scenes[] = {SCENE_KAFEI, SCENE_MAKEUP, SCENE_NV_DRESSUP, SCENE_TROPHY};
    for (int tag = 1; tag <= 4; ++tag) {
        SCOPED_TRACE(tag);
        if (tag > 1) SetUp();
        qe::Node* node = step(tag);
        ASSERT_NE(node, nullptr);
        scrollTo(512 - node->getPositionX());  // the stage to the middle of the window
        game.tap(node);
        game.tap(step(tag % 4 + 1));  // refused: the map is already leaving
        game.advance(0.35f);
        EXPECT_EQ(currentScene(), scenes[tag - 1]);
        EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), tag);
        // Built; the make-up awards its trophy on entering, whose celebration would hold the way
        // back to the map.
        game.advance(2);
        TrophyManager::getInstance()->setNewOpenTrophy(0);
    }
}

}  // namespace
