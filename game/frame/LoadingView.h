#pragma once
// The cover shown over every scene change: swallows touches, fades in, and dissolves in tiles.

#include "engine/effects/NodeGrid.h"
#include "engine/input/Touch.h"

class LoadingView : public qe::NodeGrid {
public:
    static LoadingView* create() { return qe::createAutoreleased<LoadingView>(); }

    void onEnter() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    void onTouchMoved(qe::Touch* touch, qe::Event* event);
    void onTouchEnded(qe::Touch* touch, qe::Event* event);
    void onTouchCancelled(qe::Touch* touch, qe::Event* event);
    // Dissolves the cover on an 8 × 8 grid over 1.5 s, then removes it.
    void onClear();
};
