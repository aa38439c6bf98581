#pragma once
// The carousel's saddle chooser: a tray of saddles for the horse of the current saddle step; the
// last saddle tapped before "sure" is the horse's.

#include "game/widgets/ToolView.h"

// Works on a NanXuanZhuanMuMaView, whose step says which horse the saddle is for. "sure" shows
// with a squash and a sparkle once a first saddle has been tapped. Locked saddles ask for a
// video (ToolView).
class NanXuanZhuanMuMaMaAnView : public ToolView {
public:
    static NanXuanZhuanMuMaMaAnView* create() {
        return qe::createAutoreleased<NanXuanZhuanMuMaMaAnView>();
    }

    void onRun() override;
    void onToolClick(qe::Touch* touch) override;

    // The tray has a saddle to tap and its "sure"; without them no choice can be made.
    bool getCanChoose() const;

private:
    // The tray's saddles and "sure": "tool"/"tool1".
    qe::Node* getGroup() const { return childOf(getToolNode(), "tool1"); }
};
