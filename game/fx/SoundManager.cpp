#include "game/fx/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "game/state/LocalManager.h"

namespace {

qe::AudioEngine& audio() {
    return qe::AudioEngine::getInstance();
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager* const instance = new SoundManager();
    return instance;
}

void SoundManager::onPlayBgSound(const std::string& file) {
    // Stopping first makes every new scene start its track from the beginning, even when it is
    // the track already playing.
    audio().stopBackgroundMusic();
    // Silenced before it starts, so not even its first moment is heard with sound off.
    if (!soundFlag_) audio().setBackgroundMusicVolume(0.0f);
    audio().playBackgroundMusic(file, true);
}

uint32_t SoundManager::onPlayEffect(const std::string& file) {
    if (!soundFlag_) return 0;
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::onStopEffect(uint32_t id) {
    if (id != 0 && soundFlag_) audio().stopEffect(id);
}

void SoundManager::onPlayLoopEffect(const std::string& file) {
    if (!soundFlag_) return;
    const uint32_t id = audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    // A loop that did not start is not kept: its entry would take the place of a real one of
    // the same name in onStopLoopEffect and leave that one playing.
    if (id != 0) loopEffects_.push_back({file, id});
}

void SoundManager::onStopLoopEffect(const std::string& file) {
    const auto found = std::find_if(loopEffects_.begin(), loopEffects_.end(),
                                    [&](const LOOPEFFECT& loop) { return loop.name == file; });
    if (found == loopEffects_.end()) return;
    audio().stopEffect(found->id);
    loopEffects_.erase(found);
}

void SoundManager::onStopAllLoopEffect() {
    for (const LOOPEFFECT& loop : loopEffects_) audio().stopEffect(loop.id);
    loopEffects_.clear();
}

void SoundManager::onStopAllEffect() {
    onStopAllLoopEffect();
    audio().stopAllEffects();
}

void SoundManager::onStopSound() {
    soundFlag_ = false;
    onStopAllEffect();
    audio().setBackgroundMusicVolume(0.0f);
    LocalManager::getInstance()->onWriteLocal_Sound();
}

void SoundManager::onPlaySound() {
    soundFlag_ = true;
    audio().setBackgroundMusicVolume(1.0f);
    LocalManager::getInstance()->onWriteLocal_Sound();
}

void SoundManager::onStopBgSoundAD() {
    if (soundFlag_) audio().setBackgroundMusicVolume(0.0f);
}

void SoundManager::onPlayBgSoundAD() {
    if (soundFlag_) audio().setBackgroundMusicVolume(1.0f);
}

void SoundManager::playClickTool() {
    onPlayEffect("click_btn.mp3");
}

void SoundManager::playClickToolDouDou() {
    onPlayEffect("doudou.mp3");
}

void SoundManager::playAddTool() {
    onPlayEffect("daojuchuxian.mp3");
}
