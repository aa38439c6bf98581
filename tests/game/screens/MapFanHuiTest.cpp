/*
 * Checks when the map's fanhui node can be seen and tapped, and where a tap on it leads. Each case
 * restarts the game, writes the played flags, opens the map of one role and then taps the node, in
 * that order, so the flags are in place before the map is built. Role 1 depends on the three nan
 * flags and role 2 on the three nv flags.
 */
#include "engine/platform/Director.h"
#include "game/screens/Map1View.h"
#include "game/screens/Map2View.h"
#include "tests/game/screens/MapTestFixture.h"

namespace {

using qe::test::MapTestFixture;

struct Played {
    bool nan1, nan2, nan3, nv1, nv2, nv3;
};

// Writes all six flags, the false ones too, so no case inherits a flag from the one before.
void markPlayed(const Played& p) {
    DataManager* data = DataManager::getInstance();
    data->setMapNan1(p.nan1);
    data->setMapNan2(p.nan2);
    data->setMapNan3(p.nan3);
    data->setMapNv1(p.nv1);
    data->setMapNv2(p.nv2);
    data->setMapNv3(p.nv3);
}

class MapFanHuiTest : public MapTestFixture {
protected:
    qe::Node* openAndFindFanHui(int role) {
        // The conditional operator finds no common type for Map1View* and Map2View*, so one side
        // is cast to BaseView* and the other converts to match.
        BaseView* map =
            role == 1 ? static_cast<BaseView*>(openMap<Map1View>(role)) : openMap<Map2View>(role);
        if (!map || !map->getUINode()) return nullptr;
        return map->getUINode()->getChildByName("fanhui");
    }
};

TEST_F(MapFanHuiTest, HiddenAndUntouchableUntilTheRolesThreeStagesArePlayed) {
    struct Case {
        int role;
        Played played;
        bool shown;
    };
    const Case cases[] = {
        {1, {false, false, false, false, false, false}, false},
        {1, {true, false, false, false, false, false}, false},  // one flag only
        {1, {true, true, false, false, false, false}, false},
        {1, {false, true, true, true, true, true}, false},  // the girl's stages do not count
        {1, {true, true, true, false, false, false}, true},
        {2, {false, false, false, false, false, true}, false},  // one flag only
        {2, {false, false, false, true, false, true}, false},
        {2, {true, true, true, true, true, false}, false},
        {2, {false, false, false, true, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "role " << c.role << ", case " << (&c - cases));
        game.restart();
        markPlayed(c.played);
        qe::Node* fanhui = openAndFindFanHui(c.role);
        ASSERT_NE(fanhui, nullptr);
        EXPECT_EQ(fanhui->isVisible(), c.shown);
        // It hops in place whether shown or not, so it is already hopping when it appears.
        EXPECT_GT(fanhui->getNumberOfRunningActions(), 0u);
        // A hidden node still has a place on the screen, so the tap is aimed there and must leave
        // the scene at the map.
        game.tap(fanhui);
        EXPECT_EQ(currentScene(), c.shown ? SCENE_SELECT : SCENE_MAP);
    }
}

TEST_F(MapFanHuiTest, LeadsToTheOtherCharactersComic) {
    for (int role : {1, 2}) {
        SCOPED_TRACE(role);
        game.restart();
        markPlayed({true, true, true, true, true, true});
        qe::Node* fanhui = openAndFindFanHui(role);
        ASSERT_NE(fanhui, nullptr);
        game.tap(fanhui);
        EXPECT_EQ(currentScene(), SCENE_SELECT);
        // 3 - role swaps the two roles: 1 gives 2, and 2 gives 1.
        EXPECT_EQ(DataManager::getInstance()->getSelectRole(), 3 - role);
        EXPECT_TRUE(DataManager::getInstance()->getSelectManHua());
    }
}

}  // namespace
