/*
 * Shows the one child picture of "paopao" that fits the current language and turns a tap on it
 * into opening the chooser. onRun loads the layout and has addAction pick the picture. The touch
 * methods share the click node: onTouchBegan records the picture that was hit, and onTouchEnded
 * acts on that record only.
 */
#include "game/language/LanguagePaoPaoView.h"

#include <string>

#include "engine/base/Log.h"
#include "game/frame/UiLayer.h"
#include "game/fx/SoundManager.h"
#include "game/language/LanguageManager.h"
#include "game/language/LanguageView.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kBubbleFile = "language/language_paopao.csb";
}  // namespace

void LanguagePaoPaoView::onRun() {
    if (qe::Node* ui = addUINodeFromStudio(kBubbleFile, ALIGN_BOTTOM_RIGHT)) {
        ScreenNodes::warnMissing(ui, kBubbleFile, {"paopao"});
    }
    addAction();
}

void LanguagePaoPaoView::addAction() {
    qe::Node* paopao = findUI("paopao");
    if (!paopao) return;
    const int current = LanguageManager::getInstance()->getCurrentLanguage();
    bool shown = false;
    for (qe::Node* picture : paopao->getChildren()) {
        // Tags are LANGUAGE_TYPE numbers: with English current, the picture tagged 2 shows and the
        // others are hidden.
        picture->setVisible(picture->getTag() == current);
        shown = shown || picture->isVisible();
    }
    if (!shown) {
        qe::logWarning("\"" + std::string(kBubbleFile) + "\" has no bubble for language " +
                       std::to_string(current) + "; the bubble stays empty");
    }
}

bool LanguagePaoPaoView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    // Drops the picture of an earlier touch, so a touch that misses leaves no old one recorded.
    setClickNode(nullptr);
    qe::Node* paopao = findUI("paopao");
    if (!paopao) return false;
    for (qe::Node* picture : paopao->getChildren()) {
        if (getIsClickNode(picture, touch->getLocation())) {
            setClickNode(picture);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* clicked = getClickNode();
    // A finger that slid off the picture before lifting cancels the tap.
    if (!clicked || !getIsClickNode(clicked, touch->getLocation())) return;
    SoundManager::getInstance()->playClickToolDouDou();
    if (LanguageView* chooser = LanguageView::create())
        UiLayer::getInstance()->addSUINode(chooser, ADD_UI_SCALE);
}
