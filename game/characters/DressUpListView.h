#pragma once
// The item list of a dress-up screen: for a garment kind, the eraser and the kind's items, on the
// panel "list.csb" at the right of the screen; it waits while the scene changes.

#include <string>
#include <vector>

#include "game/characters/DRESS_GARMENT.h"
#include "game/characters/DressUpListIconView.h"
#include "game/widgets/ListView.h"

// A child of its screen; the garment table is the screen's and outlives the list.
class DressUpListView : public ListView {
public:
    void onRun() override;
    // Behind the loading cover the list is taken down with its screen: the cover takes the touch.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;

    void setGarments(const std::vector<DRESS_GARMENT>* garments) { garments_ = garments; }
    // The kind's record, or one with nothing but the kind.
    DRESS_GARMENT getGarment(int kind) const;
    // The record of the kind the tray's tool opens, or an empty one (kind 0).
    DRESS_GARMENT getGarmentOfTool(const std::string& tool) const;
    // Rebuilds the list for the kind: the eraser "clear.png" (item 0, no icon name), then items 1
    // to the kind's count; every icon highlights when chosen. Slides the panel in and lets the
    // list run past once. A kind the screen does not have is reported and opens nothing.
    void addList(int kind);

protected:
    // A new icon of the screen's own kind.
    virtual DressUpListIconView* newIcon() = 0;

private:
    const std::vector<DRESS_GARMENT>* garments_ = nullptr;
};
