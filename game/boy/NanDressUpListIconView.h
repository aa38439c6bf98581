#pragma once
// One item of the boy's dress-up list.

#include "game/characters/DressUpListIconView.h"

class NanDressUpListIconView : public DressUpListIconView {
public:
    static NanDressUpListIconView* create() {
        return qe::createAutoreleased<NanDressUpListIconView>();
    }
};
