#pragma once
// The boy's item list: the items of one garment kind of the girl or the boy.

#include "game/boy/NanDressUpListIconView.h"
#include "game/boy/NanDressUpView.h"
#include "game/characters/DressUpListView.h"

class NanDressUpListView : public DressUpListView {
public:
    static NanDressUpListView* create() { return qe::createAutoreleased<NanDressUpListView>(); }
    void addList(NANDRESS_LIST kind) { DressUpListView::addList(kind); }

protected:
    DressUpListIconView* newIcon() override { return NanDressUpListIconView::create(); }
};
