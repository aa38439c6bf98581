#pragma once
// The small celebration a stage shows when it is done: a chime and hearts rising from the bottom.

#include "game/frame/BaseView.h"

class StepEndView : public BaseView {
public:
    static StepEndView* create() { return qe::createAutoreleased<StepEndView>(); }
    void onRun() override;
};
