#pragma once
// The second layer: the global buttons of every play screen — the settings gear with its column
// and row, and the next button — folded, unfolded, slid away while dragging.

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

class KVAppZhuAnNiuView;

class ButtonLayer : public qe::Layer {
public:
    static ButtonLayer* getInstance();

    void onRun();
    void onEnter() override;
    // Claimed only while the gear is open, so a tap anywhere folds it.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    void onTouchEnded(qe::Touch* touch, qe::Event* event);

    // Visibility of the layer and its next and map buttons for the current scene; folds the gear.
    void changeScene();
    // Shows the next button with a sparkle and a chime, or hides it.
    void setNextVisible(bool visible);
    void onDropStartAction();
    void onDropEndAction();

    // Button handlers; a null sender means the game itself asked, without a click sound.
    void onSetOn(qe::Node* sender);
    void onSetOff(qe::Node* sender);
    void onHome(qe::Node* sender);
    void onMap(qe::Node* sender);
    void onNext(qe::Node* sender);
    void onMusicOff(qe::Node* sender);
    void onMusicOn(qe::Node* sender);
    void onSave(qe::Node* sender);
    void onCommon(qe::Node* sender);

    qe::MenuItemImage* getNextButton() const { return next_; }
    // The promotion kit's button, for its re-labelling after a language change; null when it
    // could not be built.
    KVAppZhuAnNiuView* getAppButton() const { return appButton_; }

private:
    qe::MenuItemImage* makeButton(const char* image, void (ButtonLayer::*handler)(qe::Node*));
    // Moves a button with a turn to angle and back, easing out (unfold) or in (fold).
    void moveButton(qe::Node* button, const qe::Vec2& to, float angle, bool unfold,
                    bool hideOnArrival);
    // The promotion button's place below the gear: k steps down (one more with the map button).
    void moveAppButton(int steps, bool unfold);
    // The promotion button to x at its height, out of a drag's way or back.
    void slideAppButton(float x);

    // Children of the layer's menus.
    qe::MenuItemImage* setOn_ = nullptr;
    qe::MenuItemImage* setOff_ = nullptr;
    qe::MenuItemImage* home_ = nullptr;
    qe::MenuItemImage* musicOn_ = nullptr;
    qe::MenuItemImage* musicOff_ = nullptr;
    qe::MenuItemImage* next_ = nullptr;
    qe::MenuItemImage* save_ = nullptr;
    qe::MenuItemImage* common_ = nullptr;
    qe::MenuItemImage* map_ = nullptr;
    qe::MenuItem* spacer_ = nullptr;
    qe::Menu* mainMenu_ = nullptr;
    qe::Menu* nextMenu_ = nullptr;
    // A child of the layer itself, not of a menu.
    KVAppZhuAnNiuView* appButton_ = nullptr;
    float margin_ = 10;
    qe::Vec2 menuHome_;
    float fit_ = 1;
};
