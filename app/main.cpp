// The quillora executable: plays in a window, or headless in simulated time.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/DemoAppDelegate.h"
#include "app/DesktopHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/frame/GameAppDelegate.h"
#include "game/host/SDKManager.h"

namespace {

constexpr double kHeadlessDefaultSeconds = 3.0;

bool writeScreenshot(const std::string& path) {
    qe::Director& director = qe::Director::getInstance();
    director.drawScene();
    qe::Renderer* renderer = director.getRenderer();
    qe::Image* image = renderer ? renderer->readPixels() : nullptr;
    if (!image || !image->saveToPNG(path)) {
        qe::logError("could not write the screenshot \"" + path + "\"");
        return false;
    }
    qe::logInfo("screenshot written to " + path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = quillora::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quillora: %s\n%s", error.c_str(), quillora::usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", quillora::usageText().c_str());
        return 0;
    }

    qe::FileUtils& files = qe::FileUtils::getInstance();
    files.setAssetsRoot(options->assetsDir.empty() ? QUILLORA_DEFAULT_ASSETS_DIR : options->assetsDir);
    if (!options->dataDir.empty()) files.setWritablePath(options->dataDir);
    if (options->seedGiven) std::srand(options->seed);

    qe::WindowConfig config;
    config.title = "Quillora";
    config.width = options->width;
    config.height = options->height;
    config.headless = options->headless;
    if (options->headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    qe::Director& director = qe::Director::getInstance();
    director.setClock(options->headless ? qe::Director::Clock::Simulated : qe::Director::Clock::Real);
    if (!options->mute) qe::AudioEngine::setInstance(qe::MixerAudioEngine::create());

    quillora::DesktopHost host;
    host.setLanguage(options->language);
    host.setCountry(options->country);
    SDKManager::setHost(&host);
    GameAppDelegate game;
    quillora::DemoAppDelegate demo;
    qe::Application app(options->demo ? static_cast<qe::AppDelegate&>(demo) : game, config);
    if (!app.launch()) {
        qe::logError("the game could not start");
        return 1;
    }
    double seconds = options->seconds > 0 ? options->seconds : (options->headless ? kHeadlessDefaultSeconds : 0);
    auto frames = static_cast<unsigned long long>(seconds / director.getAnimationInterval() + 0.5);
    int rc = app.run(frames);
    if (!options->screenshot.empty() && !writeScreenshot(options->screenshot)) rc = 1;
    app.shutdown();
    SDKManager::setHost(nullptr);
    qe::AudioEngine::setInstance(nullptr);
    SDL_Quit();
    return rc;
}
