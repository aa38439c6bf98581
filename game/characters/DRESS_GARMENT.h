#pragma once
// One garment kind of a dress-up screen: its tool in the tray, its items in the list, the
// play-state property an item sets and the figure's layer operation that shows it.

#include <string>
#include <vector>

#include "game/characters/SaveFaceView.h"
#include "game/state/DataManager.h"

struct DRESS_GARMENT {
    // The kind's number in its screen's list enumeration.
    int kind = 0;
    // The tray's tool node that opens the kind's list.
    std::string tool;
    // Item n's icon is icon + n + ".png", for n = 1 … items.
    std::string icon;
    int items = 0;
    // What the video locks recognise an item by, with its number.
    std::string iconName;
    // The value the eraser (item 0) sets: the first item again, or 0 for nothing worn.
    int eraser = 0;
    void (DataManager::*setItem)(int) = nullptr;
    void (SaveFaceView::*dress)(bool) = nullptr;

    // The record of kind in garments; for a kind without one, a record of that kind and nothing
    // else.
    static DRESS_GARMENT find(const std::vector<DRESS_GARMENT>& garments, int kind);
    // The record whose tool has that name, or an empty one (kind 0).
    static DRESS_GARMENT findTool(const std::vector<DRESS_GARMENT>& garments,
                                  const std::string& tool);
};
