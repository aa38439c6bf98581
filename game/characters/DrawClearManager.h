#pragma once
// The clear blend of the painting: the brush makes the canvas transparent.

#include "game/characters/DrawImageManager.h"

class DrawClearManager : public DrawImageManager {
protected:
    DrawClearManager() = default;
    // Every pixel of the current brush areas on the canvas becomes transparent black.
    void onDrawClear();
};
