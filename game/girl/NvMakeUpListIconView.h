#pragma once
// One colour of the make-up's list, or its eraser (icon 0): chosen, it becomes the colour its
// tool paints with, or the eyes' colour.

#include "game/widgets/ListIconView.h"

// The icon's style is its list's kind (MAKEUP_LIST); the list belongs to the make-up screen.
class NvMakeUpListIconView : public ListIconView {
public:
    static NvMakeUpListIconView* create() { return qe::createAutoreleased<NvMakeUpListIconView>(); }

    // The colour chosen: the eyes change at once; for a painting tool the colour is set, the
    // eraser also wipes that part of that face, and the face's tool hops until it is picked up.
    void onClick() override;
};
