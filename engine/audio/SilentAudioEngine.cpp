/*
 * Adds an entry to a list for each request and keeps just enough state, the music path and volume,
 * to answer queries about the music.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>

namespace qe {

// The reference points into calls_ and holds only until the next record(), which may reallocate
// the vector, so callers fill it in at once.
SilentAudioEngine::Call& SilentAudioEngine::record(const std::string& method) {
    Call& call = calls_.emplace_back();
    call.method = method;
    return call;
}

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Call& call = record("playBackgroundMusic");
    call.file = file;
    call.loop = loop;
    std::string path = findSoundFile(file);
    if (path.empty()) {
        // A missing file also ends the current track, and the entry's played stays false.
        musicPath_.clear();
        return;
    }
    // Resolved paths are compared, so two names that lead to one file count as the same track.
    if (path == musicPath_) return;
    musicPath_ = path;
    call.played = true;
}

void SilentAudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    musicPath_.clear();
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").volume = volume;
    // A request for 1.5 is recorded as 1.5 but stored as 1.
    musicVolume_ = clampUnit(volume);
}

uint32_t SilentAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                       float gain) {
    Call& call = record("playEffect");
    call.file = file;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.volume = gain;
    // The entry then keeps its defaults, id 0 and played false.
    if (findSoundFile(file).empty()) return 0;
    call.id = nextEffectId();
    call.played = true;
    return call.id;
}

void SilentAudioEngine::stopEffect(uint32_t id) {
    record("stopEffect").id = id;
}

void SilentAudioEngine::stopAllEffects() {
    record("stopAllEffects");
}

void SilentAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect").file = file;
    // Called only so that a missing file is logged; the path is not needed.
    findSoundFile(file);
}

void SilentAudioEngine::purgeIdleEffects() {
    record("purgeIdleEffects");
}

void SilentAudioEngine::pauseAll() {
    record("pauseAll");
}

void SilentAudioEngine::resumeAll() {
    record("resumeAll");
}

bool SilentAudioEngine::wasEffectPlayed(const std::string& file) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.method == "playEffect" && call.played && call.file == file;
    });
}

}  // namespace qe
