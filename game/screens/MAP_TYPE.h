#pragma once
// One stage of a map: its id (the tag of its node on the map) and whether it may be entered.

struct MAP_TYPE {
    int id = 0;
    bool open = false;
};
