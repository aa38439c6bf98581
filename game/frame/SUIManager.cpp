/*
 * Creates the shared popup counter on first use and keeps it.
 */
#include "game/frame/SUIManager.h"

SUIManager* SUIManager::getInstance() {
    static SUIManager* instance = new SUIManager();
    return instance;
}
