// What every audio backend promises the game alike, run against each of them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "tests/engine/audio/DummyMixer.h"
#include "tests/engine/audio/SoundFolder.h"
#include "tests/support/LogCapture.h"

namespace qe::test {
namespace {

// Runs one set of behaviour checks on the silent and the mixer audio engine, so that code using
// the AudioEngine interface can rely on either. Each parameter pairs a factory with a type check;
// the fixture writes two sounds, opens the engine through the factory and lets the test body run
// only if the type check passes. The tests then work through the interface alone, with a fresh
// engine for each test.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<AudioEngine>()> open;
    // Guards against a backend quietly falling back and the suite testing the same one twice.
    std::function<bool(AudioEngine&)> isExpected;
};

// Test names and messages show the backend's name, not its bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class AudioEngineContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        sounds.writeWav("beep.wav", 0.2f);
        sounds.writeWav("tune.wav", 1.0f);
        engine = GetParam().open();
        // The null check comes first because isExpected takes a reference. A fatal failure in
        // SetUp makes GoogleTest skip the test body, so no test dereferences a null engine.
        ASSERT_TRUE(engine && GetParam().isExpected(*engine));
    }

    // Members are destroyed in reverse order, so the engine goes before the log capture and the
    // sound folder it was opened after.
    SoundFolder sounds;
    LogCapture log;
    std::unique_ptr<AudioEngine> engine;
};

TEST_P(AudioEngineContract, MissingFilePlaysNothingAndIsReportedOncePerName) {
    EXPECT_EQ(engine->playEffect("nope.wav"), 0u);
    EXPECT_EQ(engine->playEffect("nope.wav", true), 0u);
    engine->preloadEffect("nope.wav");
    EXPECT_EQ(engine->playEffect("other.wav"), 0u);
    engine->playBackgroundMusic("nope-music.wav", true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());

    // The quotes are part of the search, so only the whole name matches: "nope-music.wav" does not
    // add to the count for "nope.wav".
    EXPECT_EQ(log.count("\"nope.wav\""), 1);
    EXPECT_EQ(log.count("\"other.wav\""), 1);
    EXPECT_EQ(log.count("\"nope-music.wav\""), 1);
}

TEST_P(AudioEngineContract, EffectIdsAreNonZeroAndUnique) {
    std::set<uint32_t> ids;
    for (int i = 0; i < 5; ++i) {
        uint32_t id = engine->playEffect("beep.wav", i % 2 == 0, 1.0f, -0.5f, 0.5f);
        EXPECT_NE(id, 0u);
        ids.insert(id);
    }
    // The set drops duplicates, so one repeated id would leave 4 entries.
    EXPECT_EQ(ids.size(), 5u);
    // Stopping ids that are gone, unknown or 0 is harmless.
    for (uint32_t id : ids) engine->stopEffect(id);
    for (uint32_t id : ids) engine->stopEffect(id);
    engine->stopEffect(0);
    engine->stopEffect(0xffffffffu);
    engine->stopAllEffects();
    EXPECT_NE(engine->playEffect("beep.wav"), 0u);
}

TEST_P(AudioEngineContract, MusicVolumeIsClampedAndKept) {
    struct Case {
        float asked;
        float kept;
    };
    // NaN compares false with both bounds, so limiting by comparisons alone would let it through;
    // the contract maps it to 0.
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.0f, 1.0f},
                          {3.0f, 1.0f},   {0.0f, 0.0f},  {NAN, 0.0f}};
    engine->playBackgroundMusic("tune.wav", true);
    for (const Case& c : cases) {
        engine->setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), c.kept) << "asked " << c.asked;
        // Volume 0 mutes the music without ending it.
        EXPECT_TRUE(engine->isBackgroundMusicPlaying()) << "asked " << c.asked;
    }
}

TEST_P(AudioEngineContract, MusicPlaysUntilStoppedOrReplacedByAMissingTrack) {
    engine->playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());

    engine->playBackgroundMusic("tune.wav", true);
    // The failed request must still end the track that was playing.
    engine->playBackgroundMusic("missing.wav", true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineContract, PausedMusicStillCountsAsPlaying) {
    engine->playBackgroundMusic("tune.wav", true);
    engine->pauseAll();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->resumeAll();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

// A new backend joins every test above by adding an entry here. Its name becomes part of the test
// name, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, AudioEngineContract,
    ::testing::Values(
        Backend{"silent", [] { return std::make_unique<SilentAudioEngine>(); },
                [](AudioEngine& e) { return dynamic_cast<SilentAudioEngine*>(&e) != nullptr; }},
        Backend{"mixer", [] { return openDummyMixer(); },
                [](AudioEngine& e) { return dynamic_cast<MixerAudioEngine*>(&e) != nullptr; }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
}  // namespace qe::test
