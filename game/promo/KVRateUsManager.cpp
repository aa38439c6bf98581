#include "game/promo/KVRateUsManager.h"

#include "game/promo/KVADManager.h"
#include "game/promo/KVHttpManager.h"

KVRateUsManager* KVRateUsManager::getInstance() {
    static KVRateUsManager* instance = new KVRateUsManager();
    return instance;
}

void KVRateUsManager::onClickRateUsHttp() {
    if (KVHttpManager::getInstance()->isIdle()) return;
    KVADManager* ad = KVADManager::getInstance();
    KVHttpManager::getInstance()->post(
        "v1/api/commentClick", "country=" + ad->getCountry() + "&app_code=" + ad->getAppCode(),
        "http_ClickRateUs", nullptr);
}
