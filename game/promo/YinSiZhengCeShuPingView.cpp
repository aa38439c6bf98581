/*
 * Shows one of several language buttons and opens the host's policy page when a touch begins and
 * ends on the same one. onRun loads the file and lets addAction choose the visible button; the
 * touch methods pass the pressed button along as the click node.
 */
#include "game/promo/YinSiZhengCeShuPingView.h"

#include "game/frame/ReaderManager.h"
#include "game/fx/SoundManager.h"
#include "game/host/SDKManager.h"
#include "game/language/LanguageManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kFile = "yinsizhengce/yinsizhengce_shuping.csb";
}  // namespace

void YinSiZhengCeShuPingView::onRun() {
    qe::Node* ui = ReaderManager::getNodeFromStudio(kFile, ALIGN_BOTTOM, SCALE_FIT, 680, 1024);
    if (!ui) return;
    ScreenNodes::warnMissing(ui, kFile, {"yinsizhengce"});
    setUINode(ui);
    addChild(ui);
    addAction();
}

void YinSiZhengCeShuPingView::addAction() {
    qe::Node* buttons = findUI("yinsizhengce");
    if (!buttons) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    // A button's tag is compared with the language's number, so a language added to the game needs
    // a button with the matching tag in the studio file.
    for (qe::Node* button : buttons->getChildren())
        button->setVisible(button->getTag() == language);
}

bool YinSiZhengCeShuPingView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    qe::Node* buttons = findUI("yinsizhengce");
    if (!buttons) return false;
    for (qe::Node* button : buttons->getChildren()) {
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            return true;
        }
    }
    return false;
}

void YinSiZhengCeShuPingView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* button = getClickNode();
    setClickNode(nullptr);
    if (!getIsClickNode(button, touch->getLocation())) return;
    SoundManager::getInstance()->playClickToolDouDou();
    SDKManager::onYinSiZhengCe();
}
