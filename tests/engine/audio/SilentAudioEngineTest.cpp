// The silent backend's record of the game's calls, and the shared instance.

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/SilentAudioEngine.h"
#include "tests/engine/audio/SoundFolder.h"

namespace qe::test {
namespace {

using Call = SilentAudioEngine::Call;

// Each test has a new engine, so effect ids start at 1 and no music is playing. The two files must
// exist because the engine reports a sound as played only when its file is found.
class SilentAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.writeWav("click_btn.wav", 0.1f);
        sounds.writeWav("bgm.wav", 0.1f);
    }

    SoundFolder sounds;
    SilentAudioEngine engine;
};

// Uses EXPECT throughout, so one run reports every field that differs, and the trace names the
// step it belongs to.
void expectSameCall(const Call& actual, const Call& expected, const std::string& step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(actual.method, expected.method);
    EXPECT_EQ(actual.file, expected.file);
    EXPECT_EQ(actual.loop, expected.loop);
    EXPECT_FLOAT_EQ(actual.pitch, expected.pitch);
    EXPECT_FLOAT_EQ(actual.pan, expected.pan);
    EXPECT_FLOAT_EQ(actual.volume, expected.volume);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.played, expected.played);
}

// One engine goes through all the steps, so their order matters. Music asked for again while it
// plays is recorded with played false, and starts once more after the stop. The missing effect
// uses up no id, so the effects around it get 1 and 2.
TEST_F(SilentAudioEngineTest, RecordsEachCallWithItsArgumentsAsGiven) {
    struct Step {
        std::string what;
        std::function<void()> call;
        Call recorded;
    };
    // The expected values are method, file, loop, pitch, pan, volume, id and played. Arguments a
    // call does not have stay at pitch 1, pan 0 and volume 1.
    const Step steps[] = {
        {"music",
         [&] { engine.playBackgroundMusic("bgm.wav", true); },
         {"playBackgroundMusic", "bgm.wav", true, 1, 0, 1, 0, true}},
        {"same music again",
         [&] { engine.playBackgroundMusic("bgm.wav", false); },
         {"playBackgroundMusic", "bgm.wav", false, 1, 0, 1, 0, false}},
        {"volume out of range",
         [&] { engine.setBackgroundMusicVolume(1.5f); },
         {"setBackgroundMusicVolume", "", false, 1, 0, 1.5f, 0, false}},
        {"effect",
         [&] { engine.playEffect("click_btn.wav", true, 1.5f, -0.5f, 0.25f); },
         {"playEffect", "click_btn.wav", true, 1.5f, -0.5f, 0.25f, 1, true}},
        {"missing effect",
         [&] { engine.playEffect("gone.wav"); },
         {"playEffect", "gone.wav", false, 1, 0, 1, 0, false}},
        {"second effect",
         [&] { engine.playEffect("click_btn.wav"); },
         {"playEffect", "click_btn.wav", false, 1, 0, 1, 2, true}},
        {"stop effect",
         [&] { engine.stopEffect(1); },
         {"stopEffect", "", false, 1, 0, 1, 1, false}},
        {"preload",
         [&] { engine.preloadEffect("click_btn.wav"); },
         {"preloadEffect", "click_btn.wav", false, 1, 0, 1, 0, false}},
        {"stop all",
         [&] { engine.stopAllEffects(); },
         {"stopAllEffects", "", false, 1, 0, 1, 0, false}},
        {"purge",
         [&] { engine.purgeIdleEffects(); },
         {"purgeIdleEffects", "", false, 1, 0, 1, 0, false}},
        {"pause", [&] { engine.pauseAll(); }, {"pauseAll", "", false, 1, 0, 1, 0, false}},
        {"resume", [&] { engine.resumeAll(); }, {"resumeAll", "", false, 1, 0, 1, 0, false}},
        {"stop music",
         [&] { engine.stopBackgroundMusic(); },
         {"stopBackgroundMusic", "", false, 1, 0, 1, 0, false}},
        {"music after stop",
         [&] { engine.playBackgroundMusic("bgm.wav", true); },
         {"playBackgroundMusic", "bgm.wav", true, 1, 0, 1, 0, true}},
    };
    for (const Step& step : steps) {
        step.call();
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(engine.calls().empty());
        expectSameCall(engine.calls().back(), step.recorded, step.what);
    }
    // Checks that each step left exactly one record, since the loop looks only at the last one.
    EXPECT_EQ(engine.calls().size(), std::size(steps));
    // The record keeps the 1.5 as it was given, while the volume in effect is limited to 1.0.
    EXPECT_FLOAT_EQ(engine.getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SilentAudioEngineTest, WasEffectPlayedOnlyForEffectsThatStarted) {
    // Both calls are recorded with a file name, but neither starts an effect.
    engine.playBackgroundMusic("bgm.wav", true);
    engine.preloadEffect("click_btn.wav");
    EXPECT_FALSE(engine.wasEffectPlayed("bgm.wav"));
    EXPECT_FALSE(engine.wasEffectPlayed("click_btn.wav"));

    // A failed attempt is recorded too, yet does not count as played.
    engine.playEffect("gone.wav");
    EXPECT_FALSE(engine.wasEffectPlayed("gone.wav"));
    engine.playEffect("click_btn.wav");
    EXPECT_TRUE(engine.wasEffectPlayed("click_btn.wav"));

    engine.clear();
    EXPECT_TRUE(engine.calls().empty());
    EXPECT_FALSE(engine.wasEffectPlayed("click_btn.wav"));
    // Clearing the record neither stops the music nor reuses ids.
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // The id is 2 because the effect before clear() took 1 and the missing file took none.
    EXPECT_EQ(engine.playEffect("click_btn.wav"), 2u);
}

// Works on the instance shared by the whole process, so it has to start from the silent default
// and put it back at the end.
TEST(AudioEngineInstance, IsSilentUntilTheAppInstallsAnother) {
    EXPECT_NE(dynamic_cast<SilentAudioEngine*>(&AudioEngine::getInstance()), nullptr);

    auto installed = std::make_unique<SilentAudioEngine>();
    SilentAudioEngine* raw = installed.get();
    // Ownership moves to AudioEngine here; raw is used only while that engine is installed.
    AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(&AudioEngine::getInstance(), raw);

    // The call is recorded whether or not the file exists.
    AudioEngine::getInstance().playEffect("anything.wav");
    EXPECT_EQ(raw->calls().size(), 1u);

    // Passing null brings back a silent engine with an empty record, so later tests do not see the
    // call made here.
    AudioEngine::setInstance(nullptr);
    auto* fresh = dynamic_cast<SilentAudioEngine*>(&AudioEngine::getInstance());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls().empty());
}

}  // namespace
}  // namespace qe::test
