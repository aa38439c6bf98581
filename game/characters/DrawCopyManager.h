#pragma once
// The copy blend of the painting, the one the make-up paints with.

#include "game/characters/DrawCoverManager.h"

class DrawCopyManager : public DrawCoverManager {
protected:
    DrawCopyManager() = default;
    // Every pixel of the current brush areas takes the picture's four channels at the same place.
    void onDrawCopy();
};
