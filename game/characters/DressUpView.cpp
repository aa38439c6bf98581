/*
 * Takes a screen from dressing to a photo set, with the camera node's visibility as the only mode
 * switch: addNext shows it, and onTouchBegan reads it before a figure can be picked up. A touch
 * keeps its target in the click node from its start to its end; touchStart_ later tells a tap from
 * a drag, and touchLast_ feeds the drag step by step. The stage has to be added first, since the
 * camera and the figures are looked up by name.
 */
#include "game/characters/DressUpView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/platform/Director.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const char* const kCamera = "zhaoxiang";
const char* const kGirl = "girl";
// The camera comes up from this far below its place.
constexpr float kCameraRise = 680;
constexpr float kCameraSeconds = 0.5f;
// A touch on a figure that ends within this many whole points of its start both ways is a tap.
constexpr int kMirrorSlop = 10;
}  // namespace

// The list keeps a pointer to this table, so it is a static that lasts as long as the process. The
// number before the setter is what the eraser stores: 1 for kinds 1, 5, 6 and 7, and 0 for the
// others.
const std::vector<DRESS_GARMENT>& DressUpView::getGirlGarments() {
    static const std::vector<DRESS_GARMENT> garments = {
        {1, "toufa", "zq_nv3/zq_ui/zq_toufa_ui", 10, "icon_girl_toufa", 1,
         &DataManager::setDressTouFa, &SaveFaceView::addTouFa},
        {2, "toushi", "zq_nv3/zq_ui/zq_toushi_ui", 10, "icon_girl_toushi", 0,
         &DataManager::setDressTouShi, &SaveFaceView::addTouShi},
        {3, "xianglian", "zq_nv3/zq_ui/zq_xianglian_ui", 10, "icon_girl_xianglian", 0,
         &DataManager::setDressXiangLian, &SaveFaceView::addXiangLian},
        {4, "erhuan", "zq_nv3/zq_ui/zq_erhuan_ui", 10, "icon_girl_erhuan", 0,
         &DataManager::setDressErHuan, &SaveFaceView::addErHuan},
        {5, "wazi", "zq_nv3/zq_ui/zq_wayou_ui", 10, "icon_girl_wazi", 1, &DataManager::setDressWaZi,
         &SaveFaceView::addWaZi},
        {6, "xiezi", "zq_nv3/zq_ui/zq_xie_ui", 10, "icon_girl_xiezi", 1,
         &DataManager::setDressXieZi, &SaveFaceView::addXieZi},
        {7, "lianyiqun", "zq_nv3/zq_ui/zq_yifu_ui", 16, "icon_girl_lianyiqun", 1,
         &DataManager::setDressLianYiQun, &SaveFaceView::addLianYiQun},
        {8, "shouchi", "zq_nv3/zq_ui/zq_shouna_ui", 10, "icon_girl_shouchi", 0,
         &DataManager::setDressShouChi, &SaveFaceView::addShouChi},
    };
    return garments;
}

void DressUpView::addStage(const std::string& background, const std::string& foreground) {
    addUIBgNodeFromStudio(background);
    if (qe::Node* ui = addUINodeFromStudio(foreground))
        ScreenNodes::warnMissing(ui, foreground, {kGirl, getSecondFigure(), kCamera});
    hideChildren(getUINode(), {kCamera});
}

void DressUpView::addGirlOutfit() {
    addTouFa(false);
    addTouShi(false);
    addLianYiQun(false);
    addXieZi(false);
    addShouChi(false);
    addXiangLian(false);
    addErHuan(false);
    addWaZi(false);
}

void DressUpView::addToolAndList(DressUpToolView* tray, DressUpListView* list,
                                 const std::vector<DRESS_GARMENT>& garments) {
    if (tray) {
        tray->setListView(list);
        addChild(tray);
        toolView_ = tray;
    }
    if (list) {
        // Only the address is kept, so the caller must not pass a temporary table.
        list->setGarments(&garments);
        addChild(list);
        list->setVisible(false);
        listView_ = list;
    }
}

void DressUpView::addList(int kind) {
    if (listView_) listView_->addList(kind);
}

void DressUpView::addNext() {
    qe::Node* camera = findUI(kCamera);
    // Without a camera button there is no photo set to wait for.
    if (!camera || camera->isVisible()) {
        ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
        return;
    }
    if (listView_) listView_->setVisible(false);
    if (toolView_) toolView_->addExitAction(TOOL_COME_EXIT_DOWN);
    // Visible from the start of the rise, so the photo set begins at once: another Next during the
    // half second already leaves for the map.
    camera->setVisible(true);
    // Read before the shift, because the move has to end here. A camera resting at y 700 starts at
    // 20, and the back ease carries it slightly past 700 before it settles.
    const qe::Vec2 place = camera->getPosition();
    camera->stopAllActions();
    camera->setPosition(place.x, place.y - kCameraRise);
    camera->runAction(qe::EaseBackOut::create(qe::MoveTo::create(kCameraSeconds, place)));
}

bool DressUpView::isFigure(const qe::Node* node) const {
    return node && (node->getName() == kGirl || node->getName() == getSecondFigure());
}

bool DressUpView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    const qe::Vec2 at = touch->getLocation();
    qe::Node* camera = findUI(kCamera);
    // Tested before the figures, so the camera wins where they overlap.
    if (getIsClickNode(camera, at)) {
        setClickNode(camera);
        return true;
    }
    // While dressing the figures stay where they are.
    if (!camera || !camera->isVisible()) return false;
    touchStart_ = touchLast_ = at;
    // Where both figures overlap, the girl is taken, whichever is drawn in front.
    for (const char* name : {kGirl, getSecondFigure()}) {
        qe::Node* figure = findUI(name);
        if (getIsClickNode(figure, at)) {
            setClickNode(figure);
            return true;
        }
    }
    return false;
}

void DressUpView::moveFigure(qe::Node* figure, qe::Vec2 from, qe::Vec2 to) {
    qe::Node* parent = figure->getParent();
    if (!parent) return;
    // Both points are converted and then subtracted, so the parent's own offset cancels out and
    // its scale still counts: under a parent at scale 2, a finger step of 10 moves the figure by
    // 5.
    figure->setPosition(figure->getPosition() + parent->convertToNodeSpace(to) -
                        parent->convertToNodeSpace(from));
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const qe::Vec2 centre = figure->getWorldBoundingBox().center();
    // Only the centre is held: dragged to x -30 it is brought back to 0, and half of the figure
    // may still hang over the edge.
    const qe::Vec2 kept{std::clamp(centre.x, 0.0f, win.width),
                        std::clamp(centre.y, 0.0f, win.height)};
    if (kept != centre) {
        figure->setPosition(figure->getPosition() + parent->convertToNodeSpace(kept) -
                            parent->convertToNodeSpace(centre));
    }
}

void DressUpView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* figure = getClickNode();
    if (!isFigure(figure)) return;
    moveFigure(figure, touchLast_, touch->getLocation());
    touchLast_ = touch->getLocation();
}

void DressUpView::onTouchEnded(qe::Touch* touch, qe::Event*) {
    qe::Node* clicked = getClickNode();
    setClickNode(nullptr);
    if (!clicked) return;
    if (isFigure(clicked)) {
        // Only the net distance counts, so a drag that returns to its start also mirrors. The cast
        // drops the fraction: 10.9 points become 10 and are a tap, 11 are a drag.
        const qe::Vec2 moved = touch->getLocation() - touchStart_;
        if (std::abs(static_cast<int>(moved.x)) <= kMirrorSlop &&
            std::abs(static_cast<int>(moved.y)) <= kMirrorSlop) {
            // Changing the sign keeps the size, and a second tap turns the figure back.
            clicked->setScaleX(-clicked->getScaleX());
        }
        return;
    }
    if (clicked->getName() == kCamera) {
        clicked->setVisible(false);
        ButtonLayer::getInstance()->onSave(nullptr);
        // Shown again straight after the call, since a hidden camera would mean dressing mode.
        clicked->setVisible(true);
    }
}
