/*
 * Holds one window-sized layer for panels, and remembers the banner's state when a panel opens so
 * that closing it brings back only a banner that was showing.
 */
#include "game/frame/UiLayer.h"

#include "engine/platform/Director.h"
#include "game/frame/SingletonNode.h"
#include "game/host/SDKManager.h"
#include "game/state/DataManager.h"

UiLayer* UiLayer::getInstance() {
    static UiLayer* instance = [] {
        UiLayer* layer = makeSingletonNode<UiLayer>();
        if (layer) layer->setContentSize(qe::Director::getInstance().getWinSize());
        return layer;
    }();
    return instance;
}

void UiLayer::addHideBannerUI(qe::Node* node) {
    if (!node) return;
    addChild(node);
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    if (bannerWasVisible_) SDKManager::hideBanner();
}

void UiLayer::removeHideBannerUI(qe::Node* node) {
    // A null node or another parent's child is not removed, but the banner is still restored.
    if (node && node->getParent() == this) removeChild(node, true);
    if (bannerWasVisible_) SDKManager::showBanner();
}
