#pragma once
// One item of the girl's dress-up list.

#include "game/characters/DressUpListIconView.h"

class NvDressUpListIconView : public DressUpListIconView {
public:
    static NvDressUpListIconView* create() {
        return qe::createAutoreleased<NvDressUpListIconView>();
    }
};
