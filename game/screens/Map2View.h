#pragma once
// Scene 4 for the girl: a panorama twice the screen's width that scrolls in and can be dragged,
// with her four stage buttons on it.

#include "game/screens/MapView.h"

class Map2View : public MapView {
public:
    static Map2View* create() { return qe::createAutoreleased<Map2View>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

protected:
    int getStageScene(int tag) const override;

private:
    // The panorama's x when its right end meets the window's right edge.
    float getLowestX() const;
    // The panorama's x kept between showing its right end and its left end.
    float clampX(float x) const;

    qe::Vec2 touchStart_;
    qe::Vec2 touchLast_;
};
