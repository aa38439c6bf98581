#pragma once
// Opens the device-backed audio engine on SDL's dummy driver, which needs no sound hardware.

#include <SDL.h>

#include <memory>

#include "engine/audio/MixerAudioEngine.h"

namespace qe::test {

inline std::unique_ptr<AudioEngine> openDummyMixer(int channels = 32) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return MixerAudioEngine::create(channels);
}

}  // namespace qe::test
