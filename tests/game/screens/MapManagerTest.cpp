/*
 * Checks the stage records that MapManager holds at a first start, and how it answers for ids
 * outside them.
 */
#include <gtest/gtest.h>

#include "game/screens/MapManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

TEST(MapManagerTest, SixStagesInIdOrderAllOpenOnAFirstStart) {
    qe::test::GameHarness game;
    const auto& maps = MapManager::getInstance()->getMapList();
    ASSERT_EQ(maps.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(maps[i].id, i + 1);
        EXPECT_TRUE(maps[i].open) << "stage " << maps[i].id;
    }
}

TEST(MapManagerTest, AnIdWithoutARecordReadsAsThatIdClosedAndCannotBeOpened) {
    qe::test::GameHarness game;
    MapManager* maps = MapManager::getInstance();
    // 0 and 7 lie just outside the ids 1 to 6, -1 and 1000 further off. Opening them must not add
    // a record, so the list stays at six.
    for (int id : {0, -1, 7, 1000}) {
        maps->setMapOpen(id, true);
        const MAP_TYPE record = maps->getMap(id);
        EXPECT_EQ(record.id, id);
        EXPECT_FALSE(record.open) << "stage " << id;
    }
    EXPECT_EQ(maps->getMapList().size(), 6u);
}

}  // namespace
