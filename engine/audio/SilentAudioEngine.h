#pragma once
// An audio engine that plays nothing and records every call, for tests and `--mute`.

#include <vector>

#include "engine/audio/AudioEngine.h"

namespace qe {

// It looks files up like the device-backed engine and answers the same way (ids only for
// files that exist, the same music state), so the game takes the same paths with sound off.
// It cannot know how long a track lasts: music plays until it is stopped.
class SilentAudioEngine : public AudioEngine {
public:
    // One call as the game made it: the arguments as given, not clamped.
    struct Call {
        std::string method;  // the method's name: "playEffect", "stopBackgroundMusic", …
        std::string file;    // play and preload calls
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float volume = 1.0f;  // the effect's gain, or the music volume asked for
        uint32_t id = 0;      // the id playEffect returned, or the one stopEffect was given
        bool played = false;  // the call started a sound (false for a missing file or a
                              // track that was already playing)
    };

    SilentAudioEngine() = default;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !musicPath_.empty(); }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void purgeIdleEffects() override;

    void pauseAll() override;
    void resumeAll() override;

    // --- for tests ---
    const std::vector<Call>& calls() const { return calls_; }
    // Whether playEffect started this file (by the name the game gave) since the last clear().
    bool wasEffectPlayed(const std::string& file) const;
    // Forgets the recorded calls; the music state and the ids carry on.
    void clear() { calls_.clear(); }

private:
    Call& record(const std::string& method);

    std::vector<Call> calls_;
    std::string musicPath_;  // "" when no track plays
    float musicVolume_ = 1.0f;
};

}  // namespace qe
