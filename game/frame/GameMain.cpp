/*
 * Assembles the running game in one pass: search folders, scene, saved state, promotion managers,
 * then the layers and a hidden banner strip. The order carries dependencies, because the layers
 * are singletons built on first use and read what the earlier calls have loaded.
 */
#include "game/frame/GameMain.h"

#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockManager.h"
#include "game/promo/KVADManager.h"
#include "game/promo/KVAppManager.h"
#include "game/promo/KVCheckManager.h"
#include "game/state/DataManager.h"
#include "game/state/LocalManager.h"

void GameMain::onRun() {
    qe::FileUtils& files = qe::FileUtils::getInstance();
    // Comes first so that pictures and sounds named without a folder, such as "ad.png", can be
    // found by everything below.
    for (const char* folder : {"common", "sound", "particle"}) files.addSearchPath(folder);
    qe::Director& director = qe::Director::getInstance();
    qe::Scene* scene = qe::Scene::create();
    director.runWithScene(scene);
    DataManager::getInstance()->onNewRun();
    LockManager::getInstance()->onInitLock();
    // Before the buttons: they apply the saved sound switch when they are built.
    LocalManager::getInstance()->onReadLocal();
    KVADManager::getInstance()->onNewRun();
    KVAppManager::getInstance()->onNewRun();
    KVAppManager::getInstance()->onLoadAppHttp();
    KVCheckManager::getInstance()->onCheckHttp();
    // The getInstance() calls here may be the first ones, and ButtonLayer builds all its buttons
    // inside that call.
    scene->addChild(MainLayer::getInstance());
    scene->addChild(ButtonLayer::getInstance());
    scene->addChild(UiLayer::getInstance());
    scene->addChild(EffectLayer::getInstance());
    addBannerStrip();
}

void GameMain::addBannerStrip() {
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    qe::Sprite* strip = qe::Sprite::create("ad.png");
    if (!scene || !strip) return;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const float h = static_cast<float>(SDKManager::getBannerHeight());
    strip->setAnchorPoint({0.5f, 0});
    // Anchored at its bottom centre, the strip starts one banner height below the top: with a
    // 680-point window and a height of 50, its lower edge is at 630.
    strip->setPosition(win.width * 0.5f, win.height - h);
    strip->setName("banner_bg");
    scene->addChild(strip);
    strip->setVisible(false);
    if (qe::Sprite* backing = qe::Sprite::create("hei.png")) {
        const qe::Size size = backing->getContentSize();
        backing->setAnchorPoint({0.5f, 0});
        backing->setPosition(strip->getContentSize().width / 2, 0);
        // An empty picture would divide by zero. Otherwise the backing stretches to the window's
        // width and the banner's height: a picture 10 wide in a 1360-point window is scaled by
        // 136.
        if (size.width > 0 && size.height > 0)
            backing->setScale(win.width / size.width, h / size.height);
        // The negative order puts the backing behind the strip's own picture.
        strip->addChild(backing, -1);
    }
}
