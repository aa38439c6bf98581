// The sound manager as the silent audio engine sees it: the sound switch applied to music and
// effects, the music restarting per scene, looping effects by name, and the saved switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "game/fx/SoundManager.h"
#include "game/state/LocalManager.h"
#include "tests/support/ScratchDataFolder.h"

namespace {

using qe::SilentAudioEngine;
using Call = SilentAudioEngine::Call;

const char* const kMusic = "sound/bg.mp3";

// The sound manager is one shared instance that outlives each test, so it is reset on both sides
// of a test. The audio engine, the assets root and the search paths are swapped for the test and
// put back afterwards.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The silent engine only answers for files that exist, as a device would.
        for (const char* name :
             {kMusic, "click_btn.mp3", "doudou.mp3", "daojuchuxian.mp3", "pour.mp3", "stir.mp3"}) {
            // The name "missing.mp3" is left out on purpose of this list: tests use it for an
            // effect that cannot start.
            data.write(name, "");
        }
        qe::FileUtils& files = qe::FileUtils::getInstance();
        // Both settings are read before they are overwritten below, as TearDown() writes these
        // copies back.
        savedRoot = files.getAssetsRoot();
        savedSearchPaths = files.getSearchPaths();
        files.setAssetsRoot(data.root());
        // With no search paths left, file names are looked up against the scratch folder alone.
        files.setSearchPaths({});

        // Back to the manager as it is created: sound on, no loops running.
        sound->onStopAllLoopEffect();
        // The reset runs before the new engine is installed, so its calls do not appear in the
        // log. Tests that compare the whole log from the start depend on this order.
        sound->setSoundFlag(true);
        auto engine = std::make_unique<SilentAudioEngine>();
        // The plain pointer is taken before ownership moves to the audio engine holder. It is
        // valid only until the next setInstance().
        audio = engine.get();
        qe::AudioEngine::setInstance(std::move(engine));
    }
    void TearDown() override {
        // Loops are stopped while the engine that gave out their ids is still installed.
        sound->onStopAllLoopEffect();
        sound->setSoundFlag(true);
        qe::AudioEngine::setInstance(nullptr);
        qe::FileUtils::getInstance().setAssetsRoot(savedRoot);
        qe::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    }

    // Reduces the log to method names in call order, for tests where the sequence itself is the
    // rule.
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const Call& call : audio->calls()) names.push_back(call.method);
        return names;
    }
    long countCalls(const std::string& method) const {
        return std::count_if(audio->calls().begin(), audio->calls().end(),
                             [&](const Call& call) { return call.method == method; });
    }
    // Keeps the order of the stops, so a test can tell which of two loops went first.
    std::vector<uint32_t> stoppedIds() const {
        std::vector<uint32_t> ids;
        for (const Call& call : audio->calls()) {
            if (call.method == "stopEffect") ids.push_back(call.id);
        }
        return ids;
    }

    qe::test::ScratchDataFolder data;
    std::string savedRoot;
    std::vector<std::string> savedSearchPaths;
    SoundManager* sound = SoundManager::getInstance();
    SilentAudioEngine* audio = nullptr;
};

TEST_F(SoundManagerTest, SoundIsOnWhenTheManagerIsCreated) {
    // The derived type gives the test a second manager beside the shared one. Its values are those
    // the constructor leaves, not those SetUp() has set.
    struct FreshSoundManager : SoundManager {};
    const FreshSoundManager fresh;
    EXPECT_TRUE(fresh.getSoundFlag());
    EXPECT_TRUE(fresh.getLoopEffects().empty());
}

TEST_F(SoundManagerTest, EffectsPlayOnceAtFullGainOnlyWithSoundOn) {
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* file;
    };
    const Case cases[] = {
        {"onPlayEffect", [&] { sound->onPlayEffect("pour.mp3"); }, "pour.mp3"},
        {"playClickTool", [&] { sound->playClickTool(); }, "click_btn.mp3"},
        {"playClickToolDouDou", [&] { sound->playClickToolDouDou(); }, "doudou.mp3"},
        {"playAddTool", [&] { sound->playAddTool(); }, "daojuchuxian.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended with sound off, so each one has to switch it on again.
        sound->setSoundFlag(true);
        // Clearing after the switch keeps any call made by setSoundFlag() out of the count below.
        audio->clear();
        c.play();
        // Has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(audio->calls().size(), 1u);
        const Call& call = audio->calls()[0];
        EXPECT_EQ(call.method, "playEffect");
        EXPECT_EQ(call.file, c.file);
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.pitch, 1.0f);
        EXPECT_FLOAT_EQ(call.pan, 0.0f);
        EXPECT_FLOAT_EQ(call.volume, 1.0f);

        sound->setSoundFlag(false);
        // This empties the list that the reference above points into, so it must not be used from
        // here on.
        audio->clear();
        c.play();
        EXPECT_TRUE(audio->calls().empty()) << "an effect reached the player with sound off";
    }
}

TEST_F(SoundManagerTest, AnEffectIsKnownByItsIdAndStoppedOnlyWithSoundOn) {
    const uint32_t id = sound->onPlayEffect("pour.mp3");
    // Zero is the id of a sound that did not start, so a real one must differ from it.
    ASSERT_NE(id, 0u);
    EXPECT_EQ(sound->onPlayEffect("missing.mp3"), 0u);

    audio->clear();
    sound->onStopEffect(0);  // "no sound" as callers keep it
    EXPECT_TRUE(audio->calls().empty());
    sound->onStopEffect(id);
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{id});

    sound->setSoundFlag(false);
    // With sound off the result is the same zero as for a missing file, so callers need just one
    // check.
    EXPECT_EQ(sound->onPlayEffect("pour.mp3"), 0u);
    audio->clear();
    // A real id this time, unlike the zero above: it is the switch that keeps the stop from the
    // engine.
    sound->onStopEffect(id);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundManagerTest, EveryNewSceneRestartsTheMusicAndSilencesItWithSoundOff) {
    sound->onPlayBgSound(kMusic);
    sound->onPlayBgSound(kMusic);  // the next scene asks for the same track
    // A stop comes before each start even for the same track, which is what makes the music begin
    // again. With sound on no volume call is made.
    ASSERT_EQ(methods(), (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic",
                                                   "stopBackgroundMusic", "playBackgroundMusic"}));
    for (const Call& call : audio->calls()) {
        if (call.method != "playBackgroundMusic") continue;
        EXPECT_TRUE(call.played) << "the track was not started from its beginning";
        EXPECT_TRUE(call.loop);
        EXPECT_EQ(call.file, kMusic);
    }
    // The list above holds no volume call, so this is the volume the engine started with.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);

    sound->setSoundFlag(false);
    audio->clear();
    sound->onPlayBgSound(kMusic);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the switch silences music, never stops it";
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // Silenced before it starts, so nothing of it is heard.
    EXPECT_EQ(methods(),
              (std::vector<std::string>{"stopBackgroundMusic", "setBackgroundMusicVolume",
                                        "playBackgroundMusic"}));
}

TEST_F(SoundManagerTest, TheSwitchSilencesTheMusicWithoutRestartingIt) {
    sound->onPlayBgSound(kMusic);
    // One effect of each kind, as they are stopped in different ways: the loop by its id, the
    // one-shot by the call that stops all effects.
    sound->onPlayEffect("pour.mp3");
    sound->onPlayLoopEffect("stir.mp3");
    // The id is read now because onStopSound() empties the list. at() throws on an empty list,
    // where [] would be undefined.
    const uint32_t loop = sound->getLoopEffects().at(0).id;
    audio->clear();

    sound->onStopSound();
    EXPECT_FALSE(sound->getSoundFlag());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // Only the loop is stopped by id, since the manager keeps no list of one-shot effects to go
    // through.
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{loop});
    EXPECT_EQ(methods().back(), "setBackgroundMusicVolume");
    EXPECT_EQ(countCalls("stopAllEffects"), 1) << "the one-shot effects went on playing";
    EXPECT_TRUE(sound->getLoopEffects().empty());

    audio->clear();
    sound->onPlaySound();
    EXPECT_TRUE(sound->getSoundFlag());
    // Switching on is a single volume change. The music was running all along, and the loops that
    // were stopped do not come back.
    EXPECT_EQ(methods(), std::vector<std::string>{"setBackgroundMusicVolume"});
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SoundManagerTest, AdsSilenceTheMusicOnlyWhileSoundIsOn) {
    sound->onPlayBgSound(kMusic);
    sound->onStopBgSoundAD();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    sound->onPlayBgSoundAD();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);

    sound->onStopSound();
    // Drops the calls made by onStopSound(), so that the empty log below speaks for the two ad
    // calls alone.
    audio->clear();
    sound->onStopBgSoundAD();
    // The end of an ad normally sets the volume back to 1. With sound off it must leave the 0
    // alone, or the ad would undo the player's choice.
    sound->onPlayBgSoundAD();
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f) << "the ad made the music audible";
}

TEST_F(SoundManagerTest, LoopEffectsStopByNameOldestFirst) {
    sound->onPlayLoopEffect("pour.mp3");
    sound->onPlayLoopEffect("stir.mp3");
    // The same name a second time makes a second entry with its own id, so the list can hold
    // duplicates.
    sound->onPlayLoopEffect("pour.mp3");
    ASSERT_EQ(sound->getLoopEffects().size(), 3u);
    for (const Call& call : audio->calls()) {
        EXPECT_TRUE(call.loop) << call.file;
        EXPECT_FLOAT_EQ(call.volume, 1.0f) << call.file;
    }
    // The ids are copied out first, because the entries move and vanish as loops are stopped.
    const uint32_t firstPour = sound->getLoopEffects()[0].id;
    const uint32_t stir = sound->getLoopEffects()[1].id;
    const uint32_t secondPour = sound->getLoopEffects()[2].id;

    audio->clear();
    // One call stops one loop. The list is searched from the oldest entry, so the first "pour.mp3"
    // goes and the later one plays on until it is asked for again.
    sound->onStopLoopEffect("pour.mp3");
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{firstPour});
    sound->onStopLoopEffect("pour.mp3");
    EXPECT_EQ(stoppedIds(), (std::vector<uint32_t>{firstPour, secondPour}));
    sound->onStopLoopEffect("pour.mp3");  // none left by that name
    EXPECT_EQ(stoppedIds().size(), 2u);
    ASSERT_EQ(sound->getLoopEffects().size(), 1u);
    EXPECT_EQ(sound->getLoopEffects()[0].name, "stir.mp3");

    audio->clear();
    // The remaining loop is stopped by its id and dropped from the list, and stopAllEffects comes
    // last for everything else.
    sound->onStopAllEffect();
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{stir});
    EXPECT_EQ(methods().back(), "stopAllEffects");
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, LoopsThatNeverStartedAreNotKept) {
    sound->setSoundFlag(false);
    // The two ways a loop can fail to start: sound is off here, and the file does not exist
    // further down.
    sound->onPlayLoopEffect("pour.mp3");
    sound->setSoundFlag(true);
    sound->onPlayLoopEffect("missing.mp3");
    EXPECT_TRUE(sound->getLoopEffects().empty());

    // So a later stop by that name reaches the loop that does play.
    sound->onPlayLoopEffect("pour.mp3");
    const uint32_t playing = sound->getLoopEffects().at(0).id;
    audio->clear();
    // Had the failed start left an entry, this call would have used it up as the oldest of that
    // name, and the loop that can be heard would have gone on.
    sound->onStopLoopEffect("pour.mp3");
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{playing});
}

TEST_F(SoundManagerTest, StopAllLoopEffectsLeavesOtherEffectsPlaying) {
    sound->onPlayLoopEffect("pour.mp3");
    sound->onPlayLoopEffect("stir.mp3");
    // A copy, not a reference, since the manager empties its own list in the call under test.
    const std::vector<LOOPEFFECT> loops = sound->getLoopEffects();
    audio->clear();
    sound->onStopAllLoopEffect();
    EXPECT_EQ(stoppedIds(), (std::vector<uint32_t>{loops[0].id, loops[1].id}));
    // The engine's stop for all effects would also end the one-shot ones, so it must not be used
    // here.
    EXPECT_EQ(countCalls("stopAllEffects"), 0);
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, TheSavedSwitchHoldsAcrossARestart) {
    // A first start: nothing saved, the music is heard.
    LocalManager::getInstance()->onReadLocal();
    sound->onPlayBgSound(kMusic);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);

    // Turning the sound off also saves the switch, which the read after the restart depends on.
    sound->onStopSound();
    data.restart();
    // The flag is on before the saved data is read, so silence afterwards can only come from what
    // was saved.
    sound->setSoundFlag(true);  // as the manager is created on the next start
    auto engine = std::make_unique<SilentAudioEngine>();
    audio = engine.get();
    // A new engine starts at full volume with an empty log, so nothing of the silence before the
    // restart carries over.
    qe::AudioEngine::setInstance(std::move(engine));

    // The read has to come before the music is started, because onPlayBgSound() goes by the flag
    // at that moment.
    LocalManager::getInstance()->onReadLocal();
    sound->onPlayBgSound(kMusic);
    sound->playClickTool();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // The saved switch covers effects too: the click never reaches the engine, while the music
    // runs at volume 0.
    EXPECT_FALSE(audio->wasEffectPlayed("click_btn.mp3"));
}

}  // namespace
