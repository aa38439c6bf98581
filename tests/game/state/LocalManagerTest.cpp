// The saved progress: its keys and defaults, values surviving a restart of the game on the same
// data folder, and damaged values read as defaults with a log line.

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Preferences.h"
#include "game/fx/SoundManager.h"
#include "game/state/LocalManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDataFolder.h"

namespace {

using qe::Preferences;

constexpr int kTrophyIds[] = {1, 2, 3, 4};

class LocalManagerTest : public ::testing::Test {
protected:
    // A new start of the program: the sound manager as it is created, then the saved progress.
    void startGame() {
        SoundManager::getInstance()->setSoundFlag(true);
        LocalManager::getInstance()->onReadLocal();
    }
    void TearDown() override { SoundManager::getInstance()->setSoundFlag(true); }

    qe::test::ScratchDataFolder data;
    LocalManager* local = LocalManager::getInstance();
};

TEST_F(LocalManagerTest, AFirstStartReadsTheDefaults) {
    SoundManager::getInstance()->setSoundFlag(false);
    LocalManager::getInstance()->onReadLocal();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag()) << "sound is on at a first start";
    for (int id : kTrophyIds) {
        const SavedTrophy trophy = local->readTrophy(id);
        EXPECT_EQ(trophy.x, 0) << id;
        EXPECT_EQ(trophy.y, 0) << id;
        EXPECT_FALSE(trophy.open) << id;
    }
}

TEST_F(LocalManagerTest, SoundSwitchedOffStaysOffAfterARestart) {
    startGame();
    SoundManager::getInstance()->onStopSound();
    EXPECT_FALSE(Preferences::getInstance().getBool("sound_flag", true));

    data.restart();
    startGame();
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());

    SoundManager::getInstance()->onPlaySound();
    data.restart();
    startGame();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
}

TEST_F(LocalManagerTest, TrophiesAreStoredUnderTheirKeysAndSurviveARestart) {
    for (int id : kTrophyIds) local->writeTrophy(id, {100 * id, -7 * id, id % 2 == 1});

    data.restart();
    for (int id : kTrophyIds) {
        const std::string prefix = "trophy" + std::to_string(id);
        // Native types of the store, so another build of the game reads the same keys.
        EXPECT_EQ(Preferences::getInstance().getInt(prefix + "_x", 1), 100 * id);
        EXPECT_EQ(Preferences::getInstance().getInt(prefix + "_y", 1), -7 * id);
        EXPECT_EQ(Preferences::getInstance().getBool(prefix + "_open", id % 2 == 0), id % 2 == 1);

        const SavedTrophy trophy = local->readTrophy(id);
        EXPECT_EQ(trophy.x, 100 * id);
        EXPECT_EQ(trophy.y, -7 * id);
        EXPECT_EQ(trophy.open, id % 2 == 1);
    }
}

TEST_F(LocalManagerTest, AMovedTrophyKeepsItsNewPlaceAndTheOthersTheirs) {
    for (int id : kTrophyIds) local->writeTrophy(id, {id, id, true});
    local->writeTrophy(2, {512, 300, true});

    data.restart();
    EXPECT_EQ(local->readTrophy(2).x, 512);
    EXPECT_EQ(local->readTrophy(2).y, 300);
    for (int id : {1, 3, 4}) EXPECT_EQ(local->readTrophy(id).x, id);
}

TEST_F(LocalManagerTest, ValuesOfTheWrongTypeReadAsDefaultsWithALogLine) {
    Preferences& store = Preferences::getInstance();
    store.setString("sound_flag", "off");
    store.setBool("trophy1_x", true);
    store.setString("trophy1_y", "12");
    store.setInt("trophy1_open", 1);

    qe::test::LogCapture log;
    SoundManager::getInstance()->setSoundFlag(false);
    local->onReadLocal();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    // As loaded by onReadLocal: reading the keys again would log them again.
    const TROPHY_TYPE trophy = TrophyManager::getInstance()->getTrophy(1);
    EXPECT_EQ(trophy.x, 0);
    EXPECT_EQ(trophy.y, 0);
    EXPECT_FALSE(trophy.open);
    for (const char* key :
         {"\"sound_flag\"", "\"trophy1_x\"", "\"trophy1_y\"", "\"trophy1_open\""}) {
        EXPECT_EQ(log.count(key), 1) << key;
    }

    // Stored values that happen to equal the defaults are not damage.
    local->writeTrophy(1, {});
    SoundManager::getInstance()->onPlaySound();
    qe::test::LogCapture quiet;
    local->onReadLocal();
    local->readTrophy(1);
    EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(LocalManagerTest, AFileThatIsNoStoreStartsTheGameFromDefaults) {
    SoundManager::getInstance()->onStopSound();
    // Damaged while the game is not running: the store is closed before the file is spoilt.
    Preferences::openShared(data.path("elsewhere.sqlite"));
    data.write("preferences.sqlite", "this is not a preferences store");
    qe::test::LogCapture log;
    data.restart();
    startGame();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_FALSE(local->readTrophy(1).open);
    EXPECT_FALSE(log.lines().empty());

    // The store works again afterwards: the next switch is saved.
    SoundManager::getInstance()->onStopSound();
    data.restart();
    startGame();
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
}

}  // namespace
