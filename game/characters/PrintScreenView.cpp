/*
 * Shows the snapshot of the screen in a framed popup and turns presses on its three buttons into
 * calls to the print-screen manager or the UI layer. onRun builds the backdrop, the panel and the
 * scaled snapshot; onEnter and onExit register and remove the touch listener. A touch is handled
 * in two halves: its start stores the pressed button as the click node, its end acts on that node
 * by name. The effect layer is hidden shortly after building and shown again on exit.
 */
#include "game/characters/PrintScreenView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/characters/PrintScreenManager.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kPanel = "printscreen/printscreen.csb";
// Ahead of every game popup and list, behind only the promotion kit's popups.
constexpr int kTouchPriority = -1001;
constexpr float kHideEffectsDelay = 0.2f;
// The panel is laid out upright: 680 wide, 1024 high.
constexpr float kDesignWidth = 680;
constexpr float kDesignHeight = 1024;
}  // namespace

void PrintScreenView::onRun() {
    EffectManager::getInstance()->addPrintScreen();
    // The effect just added gets 0.2 seconds to be seen before the whole effect layer goes.
    runAction(qe::Sequence::create(
        qe::DelayTime::create(kHideEffectsDelay),
        qe::CallFunc::create([] { EffectLayer::getInstance()->setVisible(false); })));
    SoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");

    const qe::Size win = qe::Director::getInstance().getWinSize();
    if (qe::Sprite* backdrop = qe::Sprite::create("printscreen/printscreen_alpha_bg.png")) {
        backdrop->setScale(
            ScreenManager::getInstance()->getScreenBigScale(kDesignWidth, kDesignHeight));
        backdrop->setPosition(win.width / 2, win.height / 2);
        addChild(backdrop);
    }
    qe::Node* ui = ReaderManager::getNodeFromStudio(kPanel, ALIGN_CENTER, SCALE_STRETCH,
                                                    kDesignWidth, kDesignHeight);
    if (!ui) return;
    ScreenNodes::warnMissing(ui, kPanel, {"png", "core", "close", "email", "photo"});
    setUINode(ui);
    addChild(ui);

    qe::Node* holder = findUI("png");
    qe::Node* core = findUI("core");
    qe::RenderTexture* snapshot = PrintScreenManager::getInstance()->printScreen();
    if (holder && core && snapshot && win.width > 0 && win.height > 0) {
        const qe::Size frame = core->getContentSize();
        const qe::Size place = holder->getContentSize();
        snapshot->setAnchorPoint({0.5f, 0.5f});
        snapshot->setPosition(place.width / 2, place.height / 2);
        // Fits a window-sized picture to the scaled size of "core", each axis by itself: a frame
        // 500 wide at scale 1 in a window 1000 wide gives 0.5.
        snapshot->setScale(frame.width * core->getScaleX() / win.width,
                           frame.height * core->getScaleY() / win.height);
        holder->addChild(snapshot);
    }

    // The panel stretches unevenly to the window; its buttons keep their round shape.
    const float sx = ui->getScaleX(), sy = ui->getScaleY();
    for (const char* name : {"close", "email", "photo"}) {
        qe::Node* button = findUI(name);
        if (!button || sx <= 0 || sy <= 0) continue;
        // The larger axis is shrunk to match the smaller: with sx 1 and sy 1.25 the button gets
        // scaleY 0.8, and 1.25 * 0.8 is 1 again. This overwrites that axis's own scale, so it
        // counts on buttons laid out at scale 1.
        if (sx <= sy)
            button->setScaleY(sx / sy);
        else
            button->setScaleX(sy / sx);
    }
}

void PrintScreenView::onEnter() {
    listener_ = makeTouchListener();
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener_.get(), kTouchPriority);
    // Neither the base view's scene-graph listener nor its effect ticks: the node's own enter.
    qe::Node::onEnter();
}

void PrintScreenView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    if (listener_)
        qe::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    // Dropped only after the dispatcher has been told, since the removal needs the pointer.
    listener_.reset();
    qe::Node::onExit();
}

bool PrintScreenView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    for (const char* name : {"close", "email", "photo"}) {
        qe::Node* button = findUI(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    // Taken even when no button was hit; the listener swallows touches, so nothing behind the
    // popup reacts.
    return true;
}

void PrintScreenView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    // Cleared before acting, so no press is left over for a later touch.
    setClickNode(nullptr);
    if (!clicked) return;
    const std::string& name = clicked->getName();
    if (name == "email") {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close") {
        // The layer lets go of the popup here; it lives until this touch is done with it.
        qe::RefPtr<PrintScreenView> self(this);
        UiLayer::getInstance()->removeHideBannerUI(this);
    }
}

// The base version forwards a cancelled touch to onTouchEnded, which here would press the stored
// button.
void PrintScreenView::onTouchCancelled(qe::Touch*, qe::Event*) {
    setClickNode(nullptr);
}
