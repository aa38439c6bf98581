/*
 * Hands out one shared object and resets it in place, so pointers to it stay valid.
 */
#include "game/state/DataManager.h"

DataManager* DataManager::getInstance() {
    static DataManager* const instance = new DataManager();
    return instance;
}

void DataManager::onNewRun() {
    *this = DataManager();
}
