#pragma once
// The topmost layer: particle bursts, twinkling stars, the loading cover and the dragged picture;
// it blocks new touches while something is being dragged.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

class EffectLayer : public qe::Layer {
public:
    static EffectLayer* getInstance();

    // A particle system from the file at a world position, scaled to the window's fit scale.
    void addParticle(const std::string& file, const qe::Vec2& worldPosition);
    // The same at the node's position (through its parent) in world space.
    void addParticle(const std::string& file, qe::Node* node);
    // Stars twinkling all over the screen until the layer is cleared.
    void addScreenStar();

    void onEnter() override;
    void onExit() override;
    // Claims the touch exactly while a "drop_view" is on the layer.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event);

private:
    void spawnStar(qe::Node* carrier);
    qe::RefPtr<qe::EventListenerTouchOneByOne> listener_;
};
