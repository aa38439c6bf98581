#pragma once
// Scene 1: the logo picture, then on to the home screen.

#include "game/frame/BaseView.h"

class LogoView : public BaseView {
public:
    static LogoView* create() { return qe::createAutoreleased<LogoView>(); }
    void onRun() override;
};
