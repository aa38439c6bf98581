#pragma once
// What the saved progress keeps of one trophy: its place in the trophy room and whether it is won.

struct SavedTrophy {
    int x = 0;
    int y = 0;
    bool open = false;
};
