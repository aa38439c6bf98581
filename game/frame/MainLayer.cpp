/*
 * Holds the current screen's view as a child and remembers it for other code, and answers the Back
 * key with a quit prompt.
 */
#include "game/frame/MainLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/SingletonNode.h"
#include "game/promo/KVAppTuiChuView.h"

MainLayer* MainLayer::getInstance() {
    static MainLayer* instance = makeSingletonNode<MainLayer>();
    return instance;
}

// Does not remove the view added before; it only stops being the one getUINode reports.
void MainLayer::addUINode(qe::Node* node) {
    if (!node) return;
    addChild(node);
    uiNode_ = node;
}

qe::Node* MainLayer::getUINode() const {
    qe::Node* node = uiNode_.get();
    // A view that has since been taken off this layer counts as none, so callers must expect null.
    return node && node->getParent() == this ? node : nullptr;
}

void MainLayer::onEnter() {
    qe::Layer::onEnter();
    auto* keys = qe::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, qe::Event* event) { onKeyReleased(code, event); };
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                            this);
}

void MainLayer::onKeyReleased(int keyCode, qe::Event*) {
    if (keyCode != qe::EventListenerKeyboard::KEY_BACK) return;
    qe::Node* scene = qe::Director::getInstance().getRunningScene();
    // The name marks an open prompt: a second Back press finds it and adds no other.
    if (!scene || scene->getChildByName("tuichu")) return;
    KVAppTuiChuView* prompt = KVAppTuiChuView::create();
    if (!prompt) return;
    prompt->setName("tuichu");
    scene->addChild(prompt);
}
