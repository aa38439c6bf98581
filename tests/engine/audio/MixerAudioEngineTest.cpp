// The device-backed engine on SDL's dummy driver: real decoding and mixing, no hardware.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "tests/engine/audio/DummyMixer.h"
#include "tests/engine/audio/SoundFolder.h"
#include "tests/support/LogCapture.h"

namespace qe::test {
namespace {

// Every test builds its own tones, log capture and engine, so no playing channel or decoded sound
// carries over from one test to the next. The engine is driven through its own methods, while the
// results are read straight from SDL_mixer.
class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.writeWav("beep.wav", 0.2f);
        // The longer tones leave room for a test to seek to 1.0 seconds.
        sounds.writeWav("tune.wav", 2.0f);
        sounds.writeWav("other.wav", 2.0f);
    }

    // A mixer engine, or a test failure when the dummy driver did not give one.
    MixerAudioEngine* open(int channels = 32) {
        // Call this once per test. The new engine is created before the assignment drops the old
        // one, and an engine created while another is open comes out silent. The fixture keeps
        // ownership; the returned pointer is borrowed.
        engine = openDummyMixer(channels);
        // create() falls back to a silent engine instead of returning null, so only the cast tells
        // whether the device opened.
        auto* mixer = dynamic_cast<MixerAudioEngine*>(engine.get());
        // An ASSERT cannot be used in a function that returns a value, so callers assert on the
        // pointer themselves before using it.
        EXPECT_NE(mixer, nullptr) << "the dummy audio driver did not open";
        return mixer;
    }

    // Members are destroyed in reverse order: the engine goes first, then the log capture, and the
    // sound files last.
    SoundFolder sounds;
    LogCapture log;
    std::unique_ptr<AudioEngine> engine;
};

TEST_F(MixerAudioEngineTest, PlaysAGeneratedMp3AsMusicAndAsAnEffect) {
    sounds.writeWav("song.wav", 1.0f);
    // A missing encoder skips the test, while an encoder that ran and failed is a failure. Both
    // macros return, so neither case falls through.
    switch (sounds.encodeMp3("song.wav", "song.mp3")) {
        case SoundFolder::Encoding::NoEncoder:
            GTEST_SKIP() << "the lame encoder is not installed";
        case SoundFolder::Encoding::Failed:
            FAIL() << "lame did not encode the test tone";
        case SoundFolder::Encoding::Done:
            break;
    }
    MixerAudioEngine* mixer = open();
    ASSERT_NE(mixer, nullptr);

    mixer->playBackgroundMusic("song.mp3", true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    uint32_t first = mixer->playEffect("song.mp3", true);
    uint32_t second = mixer->playEffect("song.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Music does not occupy a mixer channel, so the two counted here are the effects. They loop,
    // so neither can end before it is counted.
    EXPECT_EQ(Mix_Playing(-1), 2);

    mixer->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    mixer->stopBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

// Paused, the track stands still, so its position tells whether it was started again.
TEST_F(MixerAudioEngineTest, SameTrackAndVolumeChangesKeepThePosition) {
    MixerAudioEngine* mixer = open();
    ASSERT_NE(mixer, nullptr);
    mixer->playBackgroundMusic("tune.wav", true);
    mixer->pauseAll();
    // The later checks compare against this position, so the test stops here if the seek is
    // refused.
    ASSERT_EQ(Mix_SetMusicPosition(1.0), 0);

    // Starting the track afresh would put the position back near 0.
    mixer->playBackgroundMusic("tune.wav", true);
    EXPECT_NEAR(Mix_GetMusicPosition(nullptr), 1.0, 0.01);
    mixer->setBackgroundMusicVolume(0.5f);
    EXPECT_NEAR(Mix_GetMusicPosition(nullptr), 1.0, 0.01);
    // Passing -1 reads the volume without changing it; 0.5 of 128 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);

    // Another track does start from its beginning, still held by the pause.
    mixer->playBackgroundMusic("other.wav", true);
    EXPECT_NEAR(Mix_GetMusicPosition(nullptr), 0.0, 0.01);
    EXPECT_EQ(Mix_PausedMusic(), 1);
}

TEST_F(MixerAudioEngineTest, PauseHoldsMusicAndEffectsIncludingOnesStartedWhilePaused) {
    MixerAudioEngine* mixer = open();
    ASSERT_NE(mixer, nullptr);
    mixer->playBackgroundMusic("tune.wav", true);
    mixer->playEffect("beep.wav", true);
    mixer->pauseAll();
    // This effect starts after pauseAll(), yet must be held too: the paused count below is 2, one
    // from before the pause and this one.
    mixer->playEffect("beep.wav", true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 2);

    mixer->resumeAll();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Mix_Playing also counts paused channels, so it is the zero from Mix_Paused above that shows
    // the sounds are running again.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioEngineTest, StaleIdDoesNotStopTheSoundThatReusedItsChannel) {
    // With one channel, the second sound has to take channel 0 again, so an id made of the channel
    // number alone would repeat.
    MixerAudioEngine* mixer = open(1);
    ASSERT_NE(mixer, nullptr);
    uint32_t old = mixer->playEffect("beep.wav", true);
    ASSERT_NE(old, 0u);
    Mix_HaltChannel(0);  // the sound ends on its own
    uint32_t current = mixer->playEffect("beep.wav", true);
    ASSERT_NE(current, 0u);
    EXPECT_NE(current, old);

    // The id of the ended sound must be ignored, although its old channel is busy with the new
    // one.
    mixer->stopEffect(old);
    EXPECT_EQ(Mix_Playing(0), 1);
    mixer->stopEffect(current);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(MixerAudioEngineTest, NoFreeChannelPlaysNothing) {
    MixerAudioEngine* mixer = open(1);
    ASSERT_NE(mixer, nullptr);
    // The looping effect holds the only channel, so the next request gets id 0 and a log line
    // instead of cutting it off.
    EXPECT_NE(mixer->playEffect("beep.wav", true), 0u);
    EXPECT_EQ(mixer->playEffect("beep.wav"), 0u);
    EXPECT_EQ(log.count("channels are busy"), 1);
}

TEST_F(MixerAudioEngineTest, GainIsClampedIntoTheChannelVolume) {
    struct Case {
        float gain;
        int volume;
    };
    const Case cases[] = {{1.0f, MIX_MAX_VOLUME},
                          {0.5f, MIX_MAX_VOLUME / 2},
                          {0.0f, 0},
                          {2.0f, MIX_MAX_VOLUME},
                          {-1.0f, 0}};
    MixerAudioEngine* mixer = open(1);
    ASSERT_NE(mixer, nullptr);
    for (const Case& c : cases) {
        // The 0.7 is the pan, which must leave the channel volume to the gain alone: gain 2.0
        // gives 128 and gain -1.0 gives 0.
        ASSERT_NE(mixer->playEffect("beep.wav", true, 1.0f, 0.7f, c.gain), 0u);
        EXPECT_EQ(Mix_Volume(0, -1), c.volume) << "gain " << c.gain;
        // Frees the only channel; otherwise the next case would get id 0.
        mixer->stopAllEffects();
    }
}

TEST_F(MixerAudioEngineTest, UndecodableFilePlaysNothingAndIsReportedOnce) {
    // The files exist, so what fails is the decoding and not the search for them.
    sounds.writeBytes("broken.wav", std::string(512, 'x'));
    sounds.writeBytes("broken.mp3", std::string(512, '\0'));
    MixerAudioEngine* mixer = open();
    ASSERT_NE(mixer, nullptr);
    for (const char* file : {"broken.wav", "broken.mp3"}) {
        SCOPED_TRACE(file);
        // A preload, two plays and two music starts make five attempts per file, but only two log
        // lines.
        mixer->preloadEffect(file);
        EXPECT_EQ(mixer->playEffect(file), 0u);
        EXPECT_EQ(mixer->playEffect(file), 0u);
        mixer->playBackgroundMusic(file, true);
        mixer->playBackgroundMusic(file, true);
        EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    }
    // One line for the effect cache, one for the music.
    EXPECT_EQ(log.count("broken.wav\" does not decode"), 2);
    EXPECT_EQ(log.count("broken.mp3\" does not decode"), 2);
    EXPECT_NE(mixer->playEffect("beep.wav"), 0u);
}

// Which decoded effects a purge kept shows when their files break afterwards: a kept one
// still plays, a freed one is read again and does not decode.
TEST_F(MixerAudioEngineTest, APurgeFreesTheEffectsNoChannelIsPlaying) {
    sounds.writeWav("ended.wav", 0.2f);
    MixerAudioEngine* mixer = open(4);
    ASSERT_NE(mixer, nullptr);
    // Free channels are taken from the lowest up, so the three effects sit on channels 0, 1 and 2.
    const uint32_t playing = mixer->playEffect("tune.wav", true);
    ASSERT_NE(playing, 0u);
    ASSERT_NE(mixer->playEffect("other.wav", true), 0u);
    ASSERT_NE(mixer->playEffect("ended.wav", true), 0u);
    Mix_HaltChannel(2);  // the sound on the third channel ends on its own
    // Decoded but never started, so no channel holds it when the purge comes.
    mixer->preloadEffect("beep.wav");
    mixer->pauseAll();  // a paused sound is still playing
    mixer->purgeIdleEffects();
    mixer->resumeAll();
    EXPECT_EQ(Mix_Playing(0), 1);  // purging stops nothing
    EXPECT_EQ(Mix_Playing(1), 1);

    struct Case {
        const char* file;
        bool kept;
    };
    const Case cases[] = {
        {"tune.wav", true}, {"other.wav", true}, {"ended.wav", false}, {"beep.wav", false}};
    // From here on only a decoded copy still in memory can play.
    for (const Case& c : cases) sounds.writeBytes(c.file, std::string(512, 'x'));
    // Stopping the sound after the purge must not matter: what counts is that it was playing when
    // the purge ran.
    mixer->stopEffect(playing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(mixer->playEffect(c.file) != 0, c.kept);
        EXPECT_EQ(log.count(std::string(c.file) + "\" does not decode"), c.kept ? 0 : 1);
        mixer->stopAllEffects();
    }
}

TEST_F(MixerAudioEngineTest, WithoutADeviceItFallsBackToTheSilentEngine) {
    // The setting outlasts this test, but openDummyMixer() sets the driver again on each call.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine = MixerAudioEngine::create();
    ASSERT_NE(dynamic_cast<SilentAudioEngine*>(engine.get()), nullptr);
    EXPECT_EQ(log.count("no sound device"), 1);
    EXPECT_NE(engine->playEffect("beep.wav"), 0u);
}

TEST_F(MixerAudioEngineTest, ASecondEngineIsSilentAndLeavesTheFirstWorking) {
    MixerAudioEngine* mixer = open();
    ASSERT_NE(mixer, nullptr);
    std::unique_ptr<AudioEngine> second = openDummyMixer();
    EXPECT_NE(dynamic_cast<SilentAudioEngine*>(second.get()), nullptr);
    // Destroying the silent engine must not close the device the first one still uses, which the
    // effect played next shows.
    second.reset();
    EXPECT_NE(mixer->playEffect("beep.wav", true), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
}  // namespace qe::test
