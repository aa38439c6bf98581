#pragma once
// The game's one way to play music and sound effects, honouring the player's sound switch.

#include <cstdint>
#include <string>
#include <vector>

#include "game/fx/LOOPEFFECT.h"

// The switch silences music by volume only, so switching sound back on resumes the track where
// it is; effects are never started while it is off. Looping effects are kept by file name,
// because the mini-games that start them (pouring, stirring) stop them by name.
class SoundManager {
public:
    // Created on first use and kept for the whole process.
    static SoundManager* getInstance();
    virtual ~SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The player's sound switch; only stores (the saved flag is applied through it at start).
    virtual bool getSoundFlag() const { return soundFlag_; }
    virtual void setSoundFlag(bool flag) { soundFlag_ = flag; }

    // The looping effects that are playing, oldest first.
    const std::vector<LOOPEFFECT>& getLoopEffects() const { return loopEffects_; }

    // Restarts the music with file, looping, from its beginning.
    void onPlayBgSound(const std::string& file);
    // The effect's id, or 0 when nothing plays (sound off, or the file cannot be played).
    uint32_t onPlayEffect(const std::string& file);
    void onStopEffect(uint32_t id);
    void onPlayLoopEffect(const std::string& file);
    // Stops the oldest looping effect started with file, if any.
    void onStopLoopEffect(const std::string& file);
    void onStopAllLoopEffect();
    void onStopAllEffect();

    // The player's switch: also saved, so it holds after a restart.
    void onStopSound();
    void onPlaySound();

    // Silence the music around a full-screen ad; with sound off the music stays silent.
    void onStopBgSoundAD();
    void onPlayBgSoundAD();

    // Feedback sounds of buttons and tools.
    void playClickTool();
    void playClickToolDouDou();
    void playAddTool();

protected:
    SoundManager() = default;

private:
    bool soundFlag_ = true;
    std::vector<LOOPEFFECT> loopEffects_;
};
