/*
 * Starts and stops the whole game inside a test. launch puts the folders, banner reply, audio
 * engine and host in place before the application launches, and shutdown clears the host and audio
 * engine after it has gone. restart reopens the preferences store between the two, when no
 * application is running.
 */
#include "tests/support/game/GameHarness.h"

#include <cstdlib>

#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/host/SDKManager.h"

namespace qe::test {

GameHarness::GameHarness(unsigned seed, bool softwareRenderer)
    : softwareRenderer_(softwareRenderer) {
    // Seeds before launch, so that rand calls made while starting follow the seed too. restart
    // does not seed again, so the sequence carries on.
    std::srand(seed);
    launch();
}

GameHarness::~GameHarness() {
    shutdown();
}

void GameHarness::launch() {
    FileUtils& files = FileUtils::getInstance();
    files.setAssetsRoot(QUILLORA_BUILD_ASSETS_DIR);
    files.setSearchPaths({});
    files.setWritablePath(data_.root());
    host_.setBannerHeight("50");
    auto audio = std::make_unique<SilentAudioEngine>();
    // The raw pointer is taken before the move, which leaves audio empty.
    audio_ = audio.get();
    AudioEngine::setInstance(std::move(audio));
    SDKManager::setHost(&host_);
    WindowConfig config;
    config.headless = true;
    config.softwareRenderer = softwareRenderer_;
    app_ = std::make_unique<Application>(delegate_, config);
    Director& director = Director::getInstance();
    director.setClock(Director::Clock::Simulated);
    // Tests look at state, not pixels; a screenshot still draws on demand.
    director.setDrawEveryFrame(false);
    if (!app_->launch()) std::abort();
}

void GameHarness::shutdown() {
    if (!app_) return;
    // The application goes first, while the host and audio engine are still set for any calls it
    // makes on its way out.
    app_->shutdown();
    app_.reset();
    SDKManager::setHost(nullptr);
    AudioEngine::setInstance(nullptr);
    audio_ = nullptr;
    Director::getInstance().setDrawEveryFrame(true);
}

void GameHarness::restart() {
    shutdown();
    data_.restart();
    launch();
}

void GameHarness::advance(float seconds) {
    Director::getInstance().advance(seconds);
}

void GameHarness::tapAt(Vec2 point) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.touchBegan(0, point);
    // Lets the game handle the press in a frame of its own before the lift arrives.
    advance(1.0f / 60);
    dispatcher.touchEnded(0, point);
    advance(1.0f / 60);
}

void GameHarness::tap(const Node* node) {
    if (node) tapAt(node->getWorldBoundingBox().center());
}

}  // namespace qe::test
