#pragma once
// The cover blend of the painting: the picture laid over the canvas by its alpha.

#include "game/characters/DrawClearManager.h"

class DrawCoverManager : public DrawClearManager {
protected:
    DrawCoverManager() = default;
    // Every pixel of the current brush areas: the picture's pixel over the canvas pixel
    // (straight, not premultiplied, alpha).
    void onDrawCover();
};
