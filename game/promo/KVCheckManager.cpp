/*
 * Posts the app code and package id as one form body through KVHttpManager, passing no call-back;
 * while that manager is idle the post sends nothing.
 */
#include "game/promo/KVCheckManager.h"

#include "game/promo/KVADManager.h"
#include "game/promo/KVHttpManager.h"

KVCheckManager* KVCheckManager::getInstance() {
    static KVCheckManager* instance = new KVCheckManager();
    return instance;
}

void KVCheckManager::onCheckHttp() {
    KVADManager* ad = KVADManager::getInstance();
    KVHttpManager::getInstance()->post(
        "v1/api/checkCode", "app_code=" + ad->getAppCode() + "&app_bag=" + ad->getPackageId(),
        "http_Check", nullptr);
}
