/*
 * Reports the rate-us press by passing a path and a tag to KVADManager, which does the reporting.
 */
#include "game/promo/KVRateUsManager.h"

#include "game/promo/KVADManager.h"

KVRateUsManager* KVRateUsManager::getInstance() {
    static KVRateUsManager* instance = new KVRateUsManager();
    return instance;
}

void KVRateUsManager::onClickRateUsHttp() {
    KVADManager::getInstance()->onReportHttp("v1/api/commentClick", "http_ClickRateUs");
}
