#pragma once
// Scene 10, the boy's dress-up: the girl and the boy side by side, dressed from the garment tray,
// then posed for a photo.

#include <vector>

#include "game/characters/DressUpView.h"

// The garment kinds: 1–8 dress the girl ("girl", the first girl's outfit of the girl's dress-up),
// 9–12 the boy ("nan").
enum NANDRESS_LIST {
    NANDRESS_TOUFA = 1,
    NANDRESS_TOUSHI = 2,
    NANDRESS_XIANGLIAN = 3,
    NANDRESS_ERHUAN = 4,
    NANDRESS_WAZI = 5,
    NANDRESS_XIEZI = 6,
    NANDRESS_LIANYIQUN = 7,
    NANDRESS_SHOUCHI = 8,
    NANDRESS_SHANGYI = 9,
    NANDRESS_XIAYI = 10,
    NANDRESS_XIONGHUA = 11,
    NANDRESS_NAN_XIEZI = 12,
};

class NanDressUpView : public DressUpView {
public:
    static NanDressUpView* create() { return qe::createAutoreleased<NanDressUpView>(); }

    // Both figures in their outfits, the stage marked played, the tray.
    void onRun() override;
    void addList(NANDRESS_LIST kind) { DressUpView::addList(kind); }

    // The twelve kinds of NANDRESS_LIST.
    static const std::vector<DRESS_GARMENT>& getGarments();

protected:
    const char* getSecondFigure() const override { return "nan"; }
};
