/*
 * Holds the one shared engine and gives its implementations common helpers for file lookup, error
 * reporting, effect ids and clamping.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace qe {

namespace {

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& engine = sharedEngine();
    if (!engine) engine = std::make_unique<SilentAudioEngine>();
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // The old engine is destroyed here; null leaves the slot empty until getInstance() fills it.
    sharedEngine() = std::move(engine);
}

std::string AudioEngine::findSoundFile(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) logErrorOnce("missing:" + file, "sound file not found: \"" + file + "\"");
    return path;
}

void AudioEngine::logErrorOnce(const std::string& key, const std::string& message) {
    reported_.error(message, key);
}

uint32_t AudioEngine::nextEffectId() {
    // After 4294967295 the counter wraps to 0, and the second increment makes it 1.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    return lastEffectId_;
}

float AudioEngine::clampUnit(float value) {
    // NaN would pass through std::clamp; treat it as silence.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace qe
