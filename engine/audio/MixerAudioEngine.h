#pragma once
// The audio engine on the sound device: one streamed music track and effects mixed on channels.

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace qe {

// The mixer is process-wide, so only one of these lives at a time. Pitch is accepted and
// ignored: the mixer cannot resample a playing channel, and the game's sounds keep their
// recorded speed.
class MixerAudioEngine : public AudioEngine {
public:
    // Opens the sound device. Without one (no audio hardware, a refused driver, another
    // engine holding the mixer) it logs why and hands back a silent engine, so the game runs
    // the same, just without sound.
    static std::unique_ptr<AudioEngine> create(int channels = 32);
    ~MixerAudioEngine() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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

private:
    explicit MixerAudioEngine(int channels);
    // The decoded effect, cached by path; null (logged once) when the file does not decode.
    Mix_Chunk* chunkFor(const std::string& path);
    int findFreeChannel() const;
    // Whether a channel is playing the chunk (or holds it paused).
    bool isPlaying(Mix_Chunk* chunk) const;
    static int mixerVolume(float unit);

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
    // A failed decode stays cached as null, so a broken file is read and reported once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // The id of the sound each channel was last given. A channel that is reused gets the new
    // id, so a stale id can never stop the newer sound.
    std::vector<uint32_t> channelIds_;
};

}  // namespace qe
