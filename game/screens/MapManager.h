#pragma once
// Keeps which map stages may be entered, and the stage the player picked last.

#include <vector>

#include "game/screens/MAP_TYPE.h"

class MapManager {
public:
    // Created on first use, with its list of stages, and kept for the whole process.
    static MapManager* getInstance();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Appends the stages 1–6, closed, in id order.
    void onInitMap();
    // A copy of the stage's record; an id without a record reads as that id, closed.
    MAP_TYPE getMap(int id) const;
    const std::vector<MAP_TYPE>& getMapList() const { return maps_; }
    // An id without a record is ignored.
    void setMapOpen(int id, bool open);

    virtual int getCurrentMap() const { return currentMap_; }
    virtual void setCurrentMap(int id) { currentMap_ = id; }

protected:
    MapManager() = default;
    virtual ~MapManager() = default;

private:
    std::vector<MAP_TYPE> maps_;
    int currentMap_ = 0;
};
