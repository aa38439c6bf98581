#pragma once
// The promotion kit's button on the global button layer: more apps, with its twirling star.

#include "game/promo/KVAppHomeView.h"

class KVAppZhuAnNiuView : public KVAppHomeView {
public:
    static KVAppZhuAnNiuView* create() { return qe::createAutoreleased<KVAppZhuAnNiuView>(); }

    void onRun() override;
    // The button's picture for the current language code (again after a language change).
    void changeLanguage();
    // The button layer outlives a run of the game: a new run may speak another language.
    void onEnter() override;
};
