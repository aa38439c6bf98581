#pragma once
// Base of the promotion kit's popups: ranked ahead of every game popup.

#include "game/frame/SUIView.h"

class SUIADView : public SUIView {
public:
    void onEnter() override;
};
