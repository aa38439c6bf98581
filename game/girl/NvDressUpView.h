#pragma once
// Scene 7, the girl's dress-up: the two girls in the faces made up on the make-up screen, dressed
// from the garment tray, then posed for a photo.

#include <vector>

#include "game/characters/DressUpView.h"

// The garment kinds: 1–8 dress the first girl ("girl"), 9–16 the second ("nv").
enum NVDRESS_LIST {
    NVDRESS_TOUFA = 1,
    NVDRESS_TOUSHI = 2,
    NVDRESS_XIANGLIAN = 3,
    NVDRESS_ERHUAN = 4,
    NVDRESS_WAZI = 5,
    NVDRESS_XIEZI = 6,
    NVDRESS_LIANYIQUN = 7,
    NVDRESS_SHOUCHI = 8,
    NVDRESS_NV_TOUFA = 9,
    NVDRESS_NV_TOUSHI = 10,
    NVDRESS_NV_XIANGLIAN = 11,
    NVDRESS_NV_ERHUAN = 12,
    NVDRESS_NV_WAZI = 13,
    NVDRESS_NV_XIEZI = 14,
    NVDRESS_NV_LIANYIQUN = 15,
    NVDRESS_NV_SHOUCHI = 16,
};

class NvDressUpView : public DressUpView {
public:
    static NvDressUpView* create() { return qe::createAutoreleased<NvDressUpView>(); }

    // Both girls in their outfits and captured faces, the stage marked played, the tray.
    void onRun() override;
    void addList(NVDRESS_LIST kind) { DressUpView::addList(kind); }

    // The sixteen kinds of NVDRESS_LIST.
    static const std::vector<DRESS_GARMENT>& getGarments();

protected:
    const char* getSecondFigure() const override { return "nv"; }
};
