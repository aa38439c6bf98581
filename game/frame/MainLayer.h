#pragma once
// The first layer: holds the current game scene's view, and answers the device's back key.

#include "engine/base/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

class MainLayer : public qe::Layer {
public:
    static MainLayer* getInstance();

    // Adds the view and remembers it; null is ignored.
    void addUINode(qe::Node* node);
    // The current view, or null once the scene switcher has cleared the layer (the layer's
    // child list owns the view, so a remembered pointer would outlive it).
    virtual qe::Node* getUINode() const;
    virtual void setUINode(qe::Node* node) { uiNode_ = node; }

    void onEnter() override;
    void onKeyReleased(int keyCode, qe::Event* event);

private:
    qe::WeakRef<qe::Node> uiNode_;
};
