#pragma once
// The boy's garment tray: a tool for each of the girl's eight garment kinds and the boy's four.

#include "game/characters/DressUpToolView.h"

class NanDressUpToolView : public DressUpToolView {
public:
    static NanDressUpToolView* create() { return qe::createAutoreleased<NanDressUpToolView>(); }
    void onRun() override;
};
