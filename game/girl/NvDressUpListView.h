#pragma once
// The girl's item list: the items of one garment kind of either girl.

#include "game/characters/DressUpListView.h"
#include "game/girl/NvDressUpListIconView.h"
#include "game/girl/NvDressUpView.h"

class NvDressUpListView : public DressUpListView {
public:
    static NvDressUpListView* create() { return qe::createAutoreleased<NvDressUpListView>(); }
    void addList(NVDRESS_LIST kind) { DressUpListView::addList(kind); }

protected:
    DressUpListIconView* newIcon() override { return NvDressUpListIconView::create(); }
};
