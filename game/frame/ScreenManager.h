#pragma once
// Knows which game scene is showing, replaces it (at once or behind the loading cover), and fits
// the 1024 × 680 design to the window.

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

class LoadingView;

enum CURRENTSCENE {
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_SELECT = 3,
    SCENE_MAP = 4,
    SCENE_KAFEI = 5,
    SCENE_MAKEUP = 6,
    SCENE_NV_DRESSUP = 7,
    SCENE_MUMA = 8,
    SCENE_MOTIANLUN = 9,
    SCENE_NAN_DRESSUP = 10,
    SCENE_TROPHY = 12,
};

class ScreenManager {
public:
    static ScreenManager* getInstance();

    void changeScene(int scene, bool loading);
    // Builds the view of the current scene into the main layer.
    void loadingCallBack();

    // The current CURRENTSCENE value, 0 before the first switch.
    int getCurrentScene() const { return currentScene_; }
    // A loading cover is up: the old scene is going, or the new one is being built or uncovered.
    bool getIsLoading() const;

    // Cover (larger) and fit (smaller) scales of a w × h design in the window.
    float getScreenBigScale(float w, float h) const;
    float getScreenSmallScale(float w, float h) const;
    float getScreenFullScaleX(float w) const;
    float getScreenFullScaleY(float h) const;
    // The node's effective on-screen scale: its own times every ancestor's.
    float getScreenNodeScaleX(qe::Node* node) const;
    float getScreenNodeScaleY(qe::Node* node) const;
    // True when every ancestor (not the node itself) is visible.
    bool getScreenNodeVisible(qe::Node* node) const;

private:
    ScreenManager() = default;
    // The loading cover's timed sequence: clear the old scene, purge caches, build the new one.
    void runLoadingSequence(LoadingView* cover);
    void clearOldScene();

    int currentScene_ = 0;
    qe::WeakRef<LoadingView> cover_;
};
