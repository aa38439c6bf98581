#pragma once
// Canned feedback: the button squash, idle jumps and shakes, dress-up sparkles, the camera flash.

#include "engine/scene/Node.h"

class EffectManager {
public:
    static EffectManager* getInstance();

    // Stops the node's actions, then squashes it and restores it to (sx, sy) in 0.3 s; the node
    // returns to (sx, sy) however the squash ends, stopped part way included.
    void playToFlatToInit(qe::Node* node, float sx, float sy);
    // For ever: one 50-unit hop in place per second.
    void playJump(qe::Node* node);
    // For ever: rocks between −15° and +15°.
    void playShake(qe::Node* node);
    // A random sparkle ("sanhua1–3.plist") at the node, with the dress-up sound.
    void addDressUpPar(qe::Node* node);
    // The photo's camera flash over the whole screen.
    void addPrintScreen();

private:
    EffectManager() = default;
};
