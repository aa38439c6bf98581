// Particle files as the game plays them: the bytes read as a particle file, and the system it
// describes emitting, moving and drawing its particles for a few frames.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/support/QuietLog.h"
#include "tests/support/HeadlessApp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    qe::test::headlessApp();
    qe::Director::getInstance().setDrawEveryFrame(false);
    // The reader's fixtures hold the textures a particle file may name.
    qe::FileUtils::getInstance().setAssetsRoot(QUILLORA_TEST_DATA_DIR "/scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::optional<qe::ParticleConfig> config = qe::ParticleFile::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (!config) return 0;
    qe::Scene* scene = qe::test::freshScene();
    qe::ParticleSystem* system = qe::ParticleSystem::createWithConfig(*config);
    if (!system) return 0;
    system->setRandomSeed(size);
    system->setPosition(512, 340);
    scene->addChild(system);
    qe::Director& director = qe::Director::getInstance();
    director.advance(20 / 60.0f);
    director.drawScene();
    director.reset();
    return 0;
}
