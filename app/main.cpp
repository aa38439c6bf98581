// The quillora executable: plays in a window, or headless in simulated time; plays automation
// scripts, records them, and lets the monkey loose.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/DemoAppDelegate.h"
#include "app/DesktopHost.h"
#include "app/StopSignal.h"
#include "app/automation/Monkey.h"
#include "app/automation/ObservedAppDelegate.h"
#include "app/automation/Screenshot.h"
#include "app/automation/ScriptRecorder.h"
#include "app/automation/ScriptRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "game/frame/GameAppDelegate.h"
#include "game/host/SDKManager.h"
#include "game/promo/KVHttpManager.h"

namespace {

// Long enough for the logo, the loading cover and the home screen settling in.
constexpr double kHeadlessDefaultSeconds = 6.0;

bool isAutomated(const quillora::Options& options) {
    return !options.script.empty() || options.monkey >= 0;
}

// Automated runs click wherever they like; they must never start the user's browser or mailer.
bool refuseToSpawn(const std::vector<std::string>& argv) {
    qe::logInfo("automation: not starting " +
                (argv.empty() ? std::string("a program") : argv.front()));
    return true;
}

void reportFailure(const quillora::ScriptError& error) {
    std::fprintf(stderr, "quillora: %s\n", error.describe().c_str());
}

int runScript(const quillora::Options& options,
              const quillora::ScriptRunner::Environment& environment) {
    quillora::ScriptRunner runner(environment);
    if (auto error = runner.runFile(options.script)) {
        // A stop signal ends the game under the script: that is no fault of the script.
        if (!StopSignal::received()) reportFailure(*error);
        return 1;
    }
    qe::logInfo("script " + options.script + ": every expectation held");
    return 0;
}

int runMonkey(const quillora::Options& options,
              const quillora::ScriptRunner::Environment& environment) {
    quillora::ScriptRunner runner(environment);
    // Played as it is made: the run holds one action at a time, however many it plays.
    if (auto error = runner.runText("monkey " + std::to_string(options.monkey))) {
        if (StopSignal::received()) return 1;
        reportFailure(*error);
        std::fprintf(stderr,
                     "quillora: the same seed and count play the same again: quillora --headless "
                     "--window %dx%d --monkey %d --seed %u\n",
                     options.width, options.height, options.monkey, options.seed);
        return 1;
    }
    const std::string why = quillora::Monkey::checkAlive(runner);
    if (!why.empty()) {
        std::fprintf(stderr, "quillora: after %d monkey actions (seed %u): %s\n", options.monkey,
                     options.seed, why.c_str());
        return 1;
    }
    qe::logInfo("monkey: " + std::to_string(options.monkey) + " actions (seed " +
                std::to_string(options.seed) + "), the game still answers");
    return 0;
}

// A person plays at the frame rate, but every frame takes one fixed time step, so the recording
// plays back frame for frame in simulated time.
int runRecording(qe::Application& app, const quillora::ScriptRecorder& recorder,
                 const std::string& path) {
    qe::Director& director = qe::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director.isEnded()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        app.run(1);
        const double rest =
            director.getAnimationInterval() - (SDL_GetPerformanceCounter() - start) / frequency;
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    return recorder.save(path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that no signal from here on kills the process half way.
    StopSignal::install();
    std::string error;
    auto options =
        quillora::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quillora: %s\n%s", error.c_str(), quillora::usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", quillora::usageText().c_str());
        return 0;
    }

    qe::FileUtils& files = qe::FileUtils::getInstance();
    files.setAssetsRoot(options->assetsDir.empty() ? QUILLORA_DEFAULT_ASSETS_DIR
                                                   : options->assetsDir);
    if (!options->dataDir.empty()) files.setWritablePath(options->dataDir);

    qe::WindowConfig config;
    config.title = "Quillora";
    config.width = options->width;
    config.height = options->height;
    config.headless = options->headless;
    config.softwareRenderer = options->software;
    if (options->headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    const bool automated = isAutomated(*options);
    const bool simulated = options->headless || automated || !options->record.empty();
    qe::Director& director = qe::Director::getInstance();
    director.setClock(simulated ? qe::Director::Clock::Simulated : qe::Director::Clock::Real);
    // Nobody sees a headless frame: draw only what a screenshot asks for.
    director.setDrawEveryFrame(!options->headless);
    // Scripts check the sounds the game asked for, which the silent engine records.
    qe::SilentAudioEngine* silent = nullptr;
    if (automated) {
        auto engine = std::make_unique<qe::SilentAudioEngine>();
        silent = engine.get();
        qe::AudioEngine::setInstance(std::move(engine));
    } else if (!options->mute) {
        qe::AudioEngine::setInstance(qe::MixerAudioEngine::create());
    }

    std::unique_ptr<quillora::DesktopHost> host =
        automated ? std::make_unique<quillora::DesktopHost>(refuseToSpawn)
                  : std::make_unique<quillora::DesktopHost>();
    host->setLanguage(options->language);
    host->setCountry(options->country);
    SDKManager::setHost(host.get());
    if (!options->promoUrl.empty()) KVHttpManager::getInstance()->setBaseUrl(options->promoUrl);

    if (!options->record.empty() && !options->seedGiven) {
        // The recording must name the seed it was played with.
        options->seed = std::random_device()();
    }
    // A recording and the monkey are replayed from their seed, so the game is always seeded.
    if (!options->record.empty() || options->monkey >= 0) options->seedGiven = true;
    std::unique_ptr<quillora::ScriptRecorder> recorder;
    GameAppDelegate game;
    quillora::DemoAppDelegate demo;
    quillora::ObservedAppDelegate observed(
        options->demo ? static_cast<qe::AppDelegate&>(demo) : game, [&recorder](bool background) {
            if (!recorder) return;
            if (background) {
                recorder->enteredBackground();
            } else {
                recorder->enteredForeground();
            }
        });
    qe::Application app(observed, config);
    if (!app.launch()) {
        qe::logError("the game could not start");
        return 1;
    }
    // Seeded after launch, where a script's first line (and a recording's `seed`) takes effect.
    if (options->seedGiven) std::srand(options->seed);

    const quillora::ScriptRunner::Environment environment{
        &app, [&host](const std::string& method) { return host->getCallCount(method); }, silent,
        [&host] { host->closeRewardVideo(); },
        // The monkey quits through the exit prompt now and then, and opens the game again.
        [&app] {
            app.shutdown();
            return app.launch();
        },
        options->paced, options->seed};
    int rc = 0;
    if (!options->script.empty()) {
        rc = runScript(*options, environment);
    } else if (options->monkey >= 0) {
        rc = runMonkey(*options, environment);
    } else if (!options->record.empty()) {
        recorder = std::make_unique<quillora::ScriptRecorder>(options->seed);
        recorder->attach();
        rc = runRecording(app, *recorder, options->record);
        recorder->detach();
    } else {
        const double seconds = options->seconds > 0
                                   ? options->seconds
                                   : (options->headless ? kHeadlessDefaultSeconds : 0);
        rc = app.run(
            static_cast<unsigned long long>(seconds / director.getAnimationInterval() + 0.5));
    }
    if (!options->screenshot.empty() && !quillora::Screenshot::save(options->screenshot)) rc = 1;
    if (const int signal = StopSignal::received()) {
        qe::logInfo("stopped by signal " + std::to_string(signal));
        rc = StopSignal::exitStatus();
    }
    recorder.reset();
    app.shutdown();
    SDKManager::setHost(nullptr);
    qe::AudioEngine::setInstance(nullptr);
    SDL_Quit();
    return rc;
}
