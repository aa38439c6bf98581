/*
 * Runs the boy's map: it loads the scene, shows the way back once three stages are played, and
 * sets the clouds moving. A touch picks either "fanhui" or an open stage as the click node, and
 * its release acts on that node. The stage change itself is done by MapView, which asks
 * getStageScene here for the scene of a tag.
 */
#include "game/screens/Map1View.h"

#include <cstdlib>

#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectManager.h"
#include "game/screens/MapManager.h"
#include "game/screens/ScreenNodes.h"
#include "game/state/DataManager.h"

namespace {
constexpr float kDesignW = 1024, kDesignH = 680;
// A cloud drifts up-left across a screen's width twice and its height twice, then starts over.
const qe::Vec2 kCloudDrift{-2048, 1360};
// The remainder runs from 0 to 9, so a crossing takes 14 to 23 whole seconds.
constexpr int kCloudSecondsMin = 14, kCloudSecondsSpread = 10;
}  // namespace

void Map1View::onRun() {
    addUIBgNodeFromStudio("ditu_nan_bj.csb");
    if (qe::Node* ui = ReaderManager::getActionNodeFromStudio(
            "ditu_nan.csb", ALIGN_CENTER, SCALE_FIT, true, kDesignW, kDesignH)) {
        addChild(ui);
        setUINode(ui);
        ScreenNodes::warnMissing(ui, "ditu_nan.csb", {"fanhui", "yuncai", "step", "level"});
    }
    DataManager* data = DataManager::getInstance();
    showFanHui(data->getMapNan1() && data->getMapNan2() && data->getMapNan3());
    driftClouds();
    // The strip is hung on the UI node, so this has to come after setUINode; without that node no
    // strip is added.
    addAppStrip({172, 274});
}

void Map1View::driftClouds() {
    qe::Node* clouds = findUI("yuncai");
    if (!clouds) return;
    for (qe::Node* cloud : clouds->getChildren()) {
        // Taken before the cloud moves, because Place must return it to this same spot each round.
        // A cloud at (500, 300) drifts to (-1548, 1660) and then jumps back to (500, 300).
        const qe::Vec2 home = cloud->getPosition();
        const float seconds =
            static_cast<float>(std::rand() % kCloudSecondsSpread + kCloudSecondsMin);
        cloud->runAction(qe::RepeatForever::create(qe::Sequence::create(
            qe::MoveTo::create(seconds, home + kCloudDrift), qe::Place::create(home))));
    }
}

bool Map1View::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return false;
    const qe::Vec2 point = touch->getLocation();
    qe::Node* fanhui = findUI("fanhui");
    if (getIsClickNode(fanhui, point)) {
        setClickNode(fanhui);
        return true;
    }
    const auto& children = getUINode()->getChildren();
    // Goes through the children backwards, so where two stage nodes overlap the later one in the
    // list wins. A closed stage does not end the search; an open one beneath it can still be
    // picked.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        qe::Node* child = *it;
        if (isStageNode(child) && getIsClickNode(child, point) &&
            MapManager::getInstance()->getMap(child->getTag()).open) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void Map1View::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* clicked = getClickNode();
    if (!clicked) return;
    if (isStageNode(clicked)) {
        if (!getIsClickNode(clicked, touch->getLocation())) return;
        // Set before the stage is opened, so that no second stage can be picked during the delay
        // before the scene changes.
        setIsClose(true);
        onSeleteScene(clicked);
    } else if (clicked->getName() == "fanhui") {
        onFanHui(2);  // the girl
    }
}

void Map1View::onSeleteScene(qe::Node* node) {
    MapView::onSeleteScene(node);
    if (!node || node->getName() != "level") return;
    // The base class has squashed the label itself; the button that belongs to it is the "step"
    // child with the same tag.
    if (qe::Node* step = childOf(getUINode(), "step", node->getTag()))
        EffectManager::getInstance()->playToFlatToInit(step, 1, 1);
}

// MapManager keeps six stages but this map lists four, so tags 5 and 6 give 0, for which MapView
// changes no scene.
int Map1View::getStageScene(int tag) const {
    switch (tag) {
        case 1:
            return SCENE_MUMA;
        case 2:
            return SCENE_MOTIANLUN;
        case 3:
            return SCENE_NAN_DRESSUP;
        case 4:
            return SCENE_TROPHY;
        default:
            return 0;
    }
}
