#pragma once
// Shows a small child where to act: the tapping pointer, the sliding pointer and the bouncing
// markers, drawn on the effect layer in world coordinates.

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// Which point of the target node the tapping pointer's fingertip is put on. Any other value
// (the stages use HEAD_POSITION) means the node's own anchor point.
enum HEADPOSITION {
    HEAD_POSITION = 1,
    HEAD_LEFT_BOTTOM = 4,
    HEAD_RIGHT = 6,
    HEAD_CENTER = 8,
};

// Pointers keep no state here: each is found again by its node name on the effect layer, so a
// scene change that clears the layer can never leave this manager holding a dead pointer.
class HeadManager {
public:
    static HeadManager* getInstance();
    HeadManager(const HeadManager&) = delete;
    HeadManager& operator=(const HeadManager&) = delete;

    // Replaces any tapping or sliding pointer by a tapping pointer on the node's point.
    void addClickHead(qe::Node* node, int position);
    void removeClickHead();

    // Replaces any tapping or sliding pointer by one sliding again and again from start to end
    // (world points). A stage may hide it for the rest of a pass by setting its opacity to 1.
    void addMoveHead(const qe::Vec2& start, const qe::Vec2& end);
    void addMoveHead(qe::Node* start, const qe::Vec2& end);
    void addMoveHead(qe::Node* start, qe::Node* end);
    void removeMoveHead();

    // A bouncing marker over the node, carrying the node's tag; any number may show at once.
    void addTiShiQuanHead(qe::Node* node);
    // Removes the earliest marker with the node's tag.
    void removeTiShiQuanHead(qe::Node* node);
    void removeTiShiQuanHead();

private:
    HeadManager() = default;
};
