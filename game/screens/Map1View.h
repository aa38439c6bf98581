#pragma once
// Scene 4 for the boy: his amusement-park map with drifting clouds and his four stage buttons.

#include "game/screens/MapView.h"

class Map1View : public MapView {
public:
    static Map1View* create() { return qe::createAutoreleased<Map1View>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
    // A stage's label squashes its button with it.
    void onSeleteScene(qe::Node* node) override;

protected:
    int getStageScene(int tag) const override;

private:
    void driftClouds();
};
