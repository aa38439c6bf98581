#pragma once
// What the boy's and the girl's maps share: the way back to the other character and the stage
// choice.

#include "game/frame/BaseView.h"

class MapView : public BaseView {
public:
    // Picks the stage: remembers it, clicks and squashes it, and 0.3 s later opens its scene.
    virtual void onSeleteScene(qe::Node* node);

protected:
    // The scene a stage tag opens on this map; 0 for a tag the map does not list.
    virtual int getStageScene(int tag) const = 0;
    // "fanhui" shows only once the character's three stages are played; it hops either way.
    void showFanHui(bool allPlayed);
    // Tells the role selection to play the other character's comic, behind the loading cover.
    void onFanHui(int otherRole);
    static bool isStageNode(const qe::Node* node);
    // The promotion kit's map strip, on the main panel at a place of the map's.
    void addAppStrip(const qe::Vec2& position);
};
