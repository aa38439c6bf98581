/*
 * Keeps a small list of stage records and finds them by id with a linear search.
 */
#include "game/screens/MapManager.h"

#include <algorithm>

namespace {
constexpr int kStageCount = 6;

// A template, so that the const getMap and the changing setMapOpen can share one search.
template <typename List>
auto findById(List& maps, int id) {
    return std::find_if(maps.begin(), maps.end(),
                        [id](const MAP_TYPE& map) { return map.id == id; });
}
}  // namespace

MapManager* MapManager::getInstance() {
    static MapManager* const instance = [] {
        auto* manager = new MapManager();
        // Runs once, with the instance; a second call would append duplicate ids, and findById
        // would only reach the first of each.
        manager->onInitMap();
        return manager;
    }();
    return instance;
}

void MapManager::onInitMap() {
    for (int id = 1; id <= kStageCount; ++id) maps_.push_back({id, false});
}

MAP_TYPE MapManager::getMap(int id) const {
    auto it = findById(maps_, id);
    return it != maps_.end() ? *it : MAP_TYPE{id, false};
}

void MapManager::setMapOpen(int id, bool open) {
    auto it = findById(maps_, id);
    if (it != maps_.end()) it->open = open;
}
