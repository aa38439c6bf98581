#pragma once
// Scene 6, the girl's make-up: two large faces, a tray of make-up tools for each and the colour
// list of the tool in hand. No score and no end: the player leaves with Next, and the scene
// switcher then captures both painted faces.

#include "engine/scene/Sprite.h"
#include "game/characters/SaveFaceView.h"

class NvMakeUpListView;
class NvMakeUpToolView;

class NvMakeUpView : public SaveFaceView {
public:
    static NvMakeUpView* create() { return qe::createAutoreleased<NvMakeUpView>(); }

    // Entering the stage plays it: the map flag and trophy 2 at once, the tray after 1.5 s.
    void onRun() override;

    NvMakeUpToolView* getToolView() const { return toolView_; }
    NvMakeUpListView* getListView() const { return listView_; }
    // The face part a painting kind paints (MAKEUP_LIST), showing its canvas; null when the
    // screen's file lacks it.
    qe::Sprite* getPartNode(int kind) const;
    // The part shows its base image again and its canvas starts again from the file: every
    // stroke on that part of that face is gone.
    void onResetPart(int kind);

private:
    // Children of this view.
    NvMakeUpToolView* toolView_ = nullptr;
    NvMakeUpListView* listView_ = nullptr;
};
