#pragma once
// Plays the game's background music and sound effects; one shared instance, chosen by the app.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/LogOnce.h"

namespace qe {

// Sound files are names looked up through FileUtils. A name that no search folder holds plays
// nothing, is logged once per name, and (for effects) gives the id 0. Every call is made on
// the frame thread.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine the game talks to. Until the app installs one it is a silent engine, so the
    // game never has to ask whether sound is on.
    static AudioEngine& getInstance();
    // Replaces the shared engine (null brings back a fresh silent one). References obtained
    // from getInstance() before the call are dangling afterwards. The app hands back null
    // before it shuts SDL down, so a device-backed engine closes while SDL is still up.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // --- music: one track at a time ---
    // Starts the track, replacing the current one. Asking for the track that is already
    // playing (or paused by pauseAll) leaves it running where it is: screens ask for their
    // music on every entry and must not restart it. A missing file stops the current track,
    // since the caller no longer wants it, and plays nothing.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    // True from a successful play until the track is stopped or (when not looping) ends;
    // a track paused by pauseAll still counts as playing.
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Clamped to 0..1; takes effect at once on the playing track without restarting it, and
    // holds for the tracks that follow.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // --- effects: many at once, each known by an id ---
    // Returns a non-zero id for the sound it started, 0 when nothing plays (missing or
    // undecodable file, no free channel). pitch 1 is the recorded speed; pan runs from -1
    // (left) to 1 (right); gain from 0 to 1. Out-of-range pan and gain are clamped.
    virtual uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Stops that sound if it still plays; an id that ended, is unknown or is 0 does nothing.
    virtual void stopEffect(uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    // Decodes the effect ahead of its first play, so that play does not stall a frame.
    virtual void preloadEffect(const std::string& file) = 0;
    // Frees the decoded effects (preloaded or played before) that no channel is playing now,
    // paused ones included; they decode again on their next play. Called on a scene change.
    virtual void purgeIdleEffects() = 0;

    // --- the app going to the background and coming back ---
    // Holds the music and every effect where they are; resumeAll continues them.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

protected:
    AudioEngine() = default;

    // The file's full path, or "" (logged the first time per name) when it is missing.
    std::string findSoundFile(const std::string& file);
    // Logs an error only the first time it sees the key, so a sound played every frame
    // cannot flood the log.
    void logErrorOnce(const std::string& key, const std::string& message);
    // Unique, never 0: a caller may keep 0 as "no sound".
    uint32_t nextEffectId();
    static float clampUnit(float value);

private:
    LogOnce reported_;
    uint32_t lastEffectId_ = 0;
};

}  // namespace qe
