/*
 * Runs the chooser in two steps: onTouchBegan records which button was hit, and onTouchEnded
 * closes the popup or applies the language and asks for the home scene. A pick also sets the
 * closing flag, which makes later touches do nothing while the scene change is under way.
 */
#include "game/language/LanguageView.h"

#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/language/LanguageManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kChooserFile = "language/language.csb";
}  // namespace

void LanguageView::onEnter() {
    // The layer is shared with the rest of the game, so onExit has to undo this or the effects
    // would stay hidden after the chooser is gone.
    EffectLayer::getInstance()->setVisible(false);
    SUIView::onEnter();
}

void LanguageView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    SUIView::onExit();
}

void LanguageView::onRun() {
    addGrayLayer();
    if (qe::Node* ui = addUINodeFromStudio(kChooserFile)) {
        ScreenNodes::warnMissing(ui, kChooserFile, {"close", "language"});
    }
}

bool LanguageView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    // Closing, or a language already picked: the chooser only waits to go.
    if (getIsClose()) return true;
    const qe::Vec2 point = touch->getLocation();
    if (qe::Node* close = findUI("close"); getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    if (qe::Node* ui = getUINode()) {
        for (qe::Node* button : ui->getChildren()) {
            // The language buttons share one name and differ by tag, so they are found by walking
            // the children instead of by name.
            if (button->getName() == "language" && getIsClickNode(button, point)) {
                setClickNode(button);
                break;
            }
        }
    }
    return true;
}

void LanguageView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    if (!clicked) return;
    if (clicked->getName() == "close") {
        UiLayer::getInstance()->removeSUINode(this, ADD_UI_SCALE, nullptr);
        return;
    }
    SoundManager::getInstance()->playClickToolDouDou();
    setIsClose(true);
    LanguageManager* languages = LanguageManager::getInstance();
    // The tag is the language number, so a button tagged 3 picks Arabic. It is set before the
    // scene change is asked for, so the new home screen finds it in place.
    languages->setCurrentLanguage(static_cast<LANGUAGE_TYPE>(clicked->getTag()));
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    languages->setIsXiuGai(true);
}
