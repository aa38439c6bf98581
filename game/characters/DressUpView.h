#pragma once
// Base of the two dress-up screens. Dressing: the garment tray and the list its tools open, the
// figures out of reach. Next turns the screen into a photo set: the tray leaves, the camera button
// "zhaoxiang" comes up, the figures are dragged around and mirrored with a tap, the camera takes a
// photo; Next again goes back to the map.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/characters/DRESS_GARMENT.h"
#include "game/characters/DressUpListView.h"
#include "game/characters/DressUpToolView.h"
#include "game/characters/SaveFaceView.h"

// The two modes are told apart by "zhaoxiang" alone: hidden while dressing, shown in the photo
// set. The figures are "girl" and the screen's second figure, children of the UI node.
class DressUpView : public SaveFaceView {
public:
    // The global Next button.
    void addNext();
    // Opens the list of a garment kind of the screen.
    void addList(int kind);

    // The camera button (in the photo set), else a figure (in the photo set).
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    // A touch on a figure that stayed within 10 points of its start both ways mirrors it; the
    // camera button opens the photo without itself in the picture.
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    DressUpToolView* getToolView() const { return toolView_; }
    DressUpListView* getListView() const { return listView_; }

    // The first girl's eight garment kinds, numbered 1 to 8 on both dress-up screens.
    static const std::vector<DRESS_GARMENT>& getGirlGarments();

protected:
    // "nv" or "nan".
    virtual const char* getSecondFigure() const = 0;
    // The background and the stage with the figures from their scene files, the camera hidden.
    void addStage(const std::string& background, const std::string& foreground);
    // The first girl in her outfit from the play state, without sparkles.
    void addGirlOutfit();
    // The tray (shown) and the list (hidden until a tool opens it) over the screen, both working
    // from the screen's garment table, which outlives them.
    void addToolAndList(DressUpToolView* tray, DressUpListView* list,
                        const std::vector<DRESS_GARMENT>& garments);

private:
    bool isFigure(const qe::Node* node) const;
    // Moves the figure with the finger from one window point to another; its centre stays in the
    // window, so a figure is never pushed out of reach.
    static void moveFigure(qe::Node* figure, qe::Vec2 from, qe::Vec2 to);

    // Children of this view.
    DressUpToolView* toolView_ = nullptr;
    DressUpListView* listView_ = nullptr;
    qe::Vec2 touchStart_;
    qe::Vec2 touchLast_;
};
