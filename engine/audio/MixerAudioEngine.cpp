#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

namespace qe {

namespace {

// The mixer's channels and music are globals of the library: a second engine would fight
// the first over them.
bool mixerInUse = false;

std::string mixerError() {
    return Mix_GetError();
}

}  // namespace

std::unique_ptr<AudioEngine> MixerAudioEngine::create(int channels) {
    if (mixerInUse) {
        logError("the sound mixer is already in use by another audio engine: this one is silent");
        return std::make_unique<SilentAudioEngine>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("no sound device (" + std::string(SDL_GetError()) + "): sound is off");
        return std::make_unique<SilentAudioEngine>();
    }
    // WAV effects still play without an MP3 decoder, so this is worth a warning, not silence.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning("no MP3 decoder (" + mixerError() + "): MP3 sounds will not play");
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("the sound device does not open (" + mixerError() + "): sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioEngine>();
    }
    return std::unique_ptr<AudioEngine>(new MixerAudioEngine(std::max(1, channels)));
}

MixerAudioEngine::MixerAudioEngine(int channels) {
    mixerInUse = true;
    channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(channels)), 0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

MixerAudioEngine::~MixerAudioEngine() {
    Mix_HaltChannel(-1);
    stopBackgroundMusic();
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

int MixerAudioEngine::mixerVolume(float unit) {
    return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME));
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = findSoundFile(file);
    if (!path.empty() && path == musicPath_ && isBackgroundMusicPlaying()) return;
    stopBackgroundMusic();
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logErrorOnce("undecodable:" + path,
                     "sound file \"" + path + "\" does not decode (" + mixerError() + ")");
        return;
    }
    // The mixer counts loops after the first play: 0 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        logError("music \"" + path + "\" does not start (" + mixerError() + ")");
        stopBackgroundMusic();
        return;
    }
    if (paused_) Mix_PauseMusic();
    musicPath_ = path;
}

void MixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

uint32_t MixerAudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                      float pan, float gain) {
    std::string path = findSoundFile(file);
    if (path.empty()) return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    int channel = findFreeChannel();
    if (channel < 0) {
        logWarning("all " + std::to_string(channelIds_.size()) + " sound channels are busy: \"" +
                   file + "\" is not played");
        return 0;
    }
    // Volume and panning are set before the sound starts, so its first samples already
    // have them. A centred pan (255, 255) also removes the panning a previous sound left.
    float clampedPan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(gain));
    Mix_SetPanning(channel,
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clampedPan))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clampedPan))));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logError("sound \"" + path + "\" does not start (" + mixerError() + ")");
        return 0;
    }
    if (paused_) Mix_Pause(channel);
    uint32_t id = nextEffectId();
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int MixerAudioEngine::findFreeChannel() const {
    // A paused channel still counts as playing, so pausing never hands its channel away.
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (Mix_Playing(static_cast<int>(channel)) == 0) return static_cast<int>(channel);
    }
    return -1;
}

void MixerAudioEngine::stopEffect(uint32_t id) {
    if (id == 0) return;
    auto found = std::find(channelIds_.begin(), channelIds_.end(), id);
    if (found == channelIds_.end()) return;
    Mix_HaltChannel(static_cast<int>(found - channelIds_.begin()));
    *found = 0;
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    std::string path = findSoundFile(file);
    if (!path.empty()) chunkFor(path);
}

void MixerAudioEngine::purgeIdleEffects() {
    std::erase_if(chunks_, [this](const auto& entry) {
        Mix_Chunk* chunk = entry.second;
        // A file that did not decode stays known as such, so it is not read and reported again.
        if (!chunk || isPlaying(chunk)) return false;
        Mix_FreeChunk(chunk);
        return true;
    });
}

bool MixerAudioEngine::isPlaying(Mix_Chunk* chunk) const {
    // A paused channel counts as playing; a channel that ended still names its last chunk.
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        const int c = static_cast<int>(channel);
        if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
}

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path) {
    auto [entry, added] = chunks_.try_emplace(path, nullptr);
    if (added) {
        entry->second = Mix_LoadWAV(path.c_str());
        if (!entry->second) {
            logError("sound file \"" + path + "\" does not decode (" + mixerError() + ")");
        }
    }
    return entry->second;
}

void MixerAudioEngine::pauseAll() {
    paused_ = true;
    // The mixer marks a paused channel with the current tick count; in SDL's very first
    // millisecond that count is 0, which reads as "not paused", and the pause would not hold.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeAll() {
    paused_ = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace qe
