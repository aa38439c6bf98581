#pragma once
// Painting with a finger: each brush move copies the pixels under a round brush, and along the
// line from the previous brush point, from a finished picture into the canvas an image node
// shows.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Sprite.h"
#include "game/characters/DrawCopyManager.h"

// The node shows its canvas at one point per pixel, so a point in the node's own space is a
// canvas pixel with y counted upwards. Uploading the canvas is the costly step: a move refreshes
// the node's texture only on every third move that changed pixels, and the end of a stroke shows
// whatever is still waiting.
class DrawManager : public DrawCopyManager {
public:
    // Created on first use; kept for the process.
    static DrawManager* getInstance();

    // Starts a stroke at a world point: the next move is joined to it.
    void onDrawBegan(const qe::Vec2& point);
    // One brush move to a world point on node, painting the canvas loaded from initFile with
    // the picture loaded from drawFile. A null node, a file that does not load, or a canvas and
    // picture of different sizes (reported) paint nothing; the point still becomes the last one.
    void onDrawImage(qe::Sprite* node, const qe::Vec2& point, const std::string& initFile,
                     const std::string& drawFile, DRAWTYPE type, int radius, bool isAuto);
    // Ends a stroke: changes not shown yet are shown now.
    void onDrawEnd();
    // Reloads the canvas of that file from the file: every stroke on it is gone. A canvas that
    // was never loaded, or a file that no longer loads (reported; the strokes stay), is left.
    void onClearDrawImage(const std::string& file);

private:
    DrawManager() = default;

    // The round stamp at q, then, when joined, the strips of the line from p (canvas pixels).
    void addDrawRects(const qe::Vec2& p, const qe::Vec2& q);
    // One strip of the joining line at (x, y): vertical strips for a shallow line.
    void addStrip(float x, float y, bool vertical);
    void applyBlend();
    // Shows the canvas waiting to be shown on its node, and restarts the refresh count.
    void onRefresh();

    // The node and canvas whose changes are not shown yet.
    qe::WeakRef<qe::Sprite> pendingNode_;
    std::string pendingFile_;
    bool pending_ = false;
    // The last pair reported for mismatched sizes, so a stroke reports it once.
    std::string mismatch_;
};
