#pragma once
// One stage trophy: whether it is won and where it stands in the trophy room.

struct TROPHY_TYPE {
    int id = 0;  // 1 to 4, the tag of the trophy's nodes in the scene files
    int x = 0;   // x and y both 0: never placed in the room yet
    int y = 0;
    bool open = false;  // won
};
