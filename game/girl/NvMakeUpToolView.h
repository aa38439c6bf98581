#pragma once
// The make-up's tool tray: for each face an eye-colour chooser and six painting tools. A tap on
// a tool opens its colour list; a painting tool picked up opens it too and paints its face part
// with the chosen colour wherever its tip passes.

#include "engine/input/Touch.h"
#include "game/widgets/ToolView.h"

class NvMakeUpView;

// A press on a painting tool starts its drag at once; the eye tools stay taps. The tray belongs
// to the make-up screen, whose faces it paints and whose list it opens.
class NvMakeUpToolView : public ToolView {
public:
    static NvMakeUpToolView* create() { return qe::createAutoreleased<NvMakeUpToolView>(); }

    void onRun() override;
    // Every canvas of both faces starts again from its file, so the next visit shows clean
    // faces (the faces painted on this one were captured when the screen was left).
    void onExit() override;
    bool onToolDropBegan(qe::Touch* touch) override;
    void onToolDropMoved(qe::Touch* touch) override;
    void onToolDropEnded(qe::Touch* touch) override;
    void onToolClick(qe::Touch* touch) override;

    // The coloured tip of the current colour on the dragged tool (the eyelashes have none).
    void addMeiMao();
    void addYanXian();
    void addYanYing();
    void addSaiHong();
    void addKouHong();

private:
    NvMakeUpView* getMakeUpView() const;
    // The painting kind of the tool being dragged, or 0.
    int getDropKind() const;
    void openList(int kind) const;
    void addTip(int kind);
};
