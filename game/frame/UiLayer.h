#pragma once
// The third layer: popups and panels opened over the scene.

#include "game/frame/BaseView.h"

class UiLayer : public BaseView {
public:
    static UiLayer* getInstance();

    // For full-screen panels the banner must not cover: hides the banner while the panel is open.
    void addHideBannerUI(qe::Node* node);
    void removeHideBannerUI(qe::Node* node);

private:
    bool bannerWasVisible_ = false;
};
