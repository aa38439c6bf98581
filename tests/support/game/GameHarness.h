#pragma once
// The whole game running headless in simulated time, as a test meets it: the recording host, the
// silent audio engine, a scratch data folder and a fixed seed.

#include <memory>
#include <string>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/scene/Node.h"
#include "game/frame/GameAppDelegate.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScratchDataFolder.h"

namespace qe::test {

class GameHarness {
public:
    // Starts the game: after this the logo scene is showing. Tests draw with SDL's software
    // renderer (the same pixels everywhere); benchmarks may ask for the GLES2 path.
    explicit GameHarness(unsigned seed = 1, bool softwareRenderer = true);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Simulated game time, in 1/60 s frames.
    void advance(float seconds);
    // Quits and starts the game again on the same data folder, as a player reopening it.
    void restart();

    // A touch down and up, one frame apart, at a window point.
    void tapAt(Vec2 point);
    void tap(const Node* node);

    RecordingHost& host() { return host_; }
    SilentAudioEngine& audio() { return *audio_; }
    ScratchDataFolder& data() { return data_; }
    Application& app() { return *app_; }

private:
    void launch();
    void shutdown();

    bool softwareRenderer_;
    ScratchDataFolder data_;
    RecordingHost host_;
    SilentAudioEngine* audio_ = nullptr;  // owned by the audio engine's shared slot
    GameAppDelegate delegate_;
    std::unique_ptr<Application> app_;
};

}  // namespace qe::test
