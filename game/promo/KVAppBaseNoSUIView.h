#pragma once
// Base of the promotion widgets that sit inside a screen or layer (the strips and the button):
// no popup ranking and no banner handling, touches served in drawing order like any view.

#include "game/promo/KVAppBaseView.h"

class KVAppBaseNoSUIView : public KVAppBaseView {
public:
    void onEnter() override;
    void onExit() override;
};
