#pragma once
// The in-scene part of start-up: search folders, the one scene, saved progress, the layer stack
// and the banner strip.

class GameMain {
public:
    void onRun();

private:
    void addBannerStrip();
};
