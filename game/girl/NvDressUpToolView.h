#pragma once
// The girl's garment tray: a tool for each of the sixteen garment kinds of the two girls.

#include "game/characters/DressUpToolView.h"

class NvDressUpToolView : public DressUpToolView {
public:
    static NvDressUpToolView* create() { return qe::createAutoreleased<NvDressUpToolView>(); }
    void onRun() override;
};
