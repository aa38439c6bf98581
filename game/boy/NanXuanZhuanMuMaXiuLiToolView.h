#pragma once
// The tray of new gears in the carousel's repair popup: a gear dragged onto the slot with its
// tag snaps in; when every gear is in, the tray leaves and the oil can comes.

#include "game/widgets/ToolView.h"

// A gear in its slot drops to opacity 0 in the tray; the slot shows its new gear "hao". The tray
// works inside a NanXuanZhuanMuMaXiuLiView, whose frame "kuang" holds the slots.
class NanXuanZhuanMuMaXiuLiToolView : public ToolView {
public:
    static NanXuanZhuanMuMaXiuLiToolView* create() {
        return qe::createAutoreleased<NanXuanZhuanMuMaXiuLiToolView>();
    }

    void onRun() override;
    bool onToolDropBegan(qe::Touch* touch) override;
    void onToolDropMoved(qe::Touch* touch) override;
    void onToolDropEnded(qe::Touch* touch) override;

    // A gear of the tray is still waiting to be put in.
    bool getHasChiLun() const;
};
