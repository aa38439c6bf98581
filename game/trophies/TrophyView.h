#pragma once
// The trophy room (scene 12): won trophies stand where the player last put them and can be
// dragged anywhere; trophies not won yet show as grey placeholders.

#include "game/frame/BaseView.h"

class TrophyView : public BaseView {
public:
    static TrophyView* create() { return qe::createAutoreleased<TrophyView>(); }

    void onRun() override;
    // Shows each won trophy and hides its placeholder, and the other way round; the trophy still
    // waiting for its celebration sparkles.
    void showOpenTrophy();

    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

private:
    // A trophy never placed keeps its place from the scene file, which is saved at once; the
    // others go back to their saved places.
    void placeTrophies();

    qe::Vec2 touchLocation_;
};
