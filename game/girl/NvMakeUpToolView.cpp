/*
 * Turns touches on the tray's tools into colour lists and brush strokes. A tool's name gives its
 * kind; a tap opens that kind's list, and a painting tool is also dragged, with each move passing
 * the tip's position to DrawManager together with the part's canvas and the current colour. The
 * drop node set when the drag begins tells the later calls which kind is being painted.
 */
#include "game/girl/NvMakeUpToolView.h"

#include "engine/scene/Sprite.h"
#include "game/characters/DrawManager.h"
#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpListView.h"
#include "game/girl/NvMakeUpView.h"

namespace {
const char* const kTray = "nv2_ui.csb";
const std::string kBrushSound = "shua.mp3";
// The held tool's size against the tool in the tray.
constexpr float kDragScale = 1.2f;

bool isPainting(int kind) {
    return MakeUpParts::isKind(kind) && !MakeUpParts::isEyes(kind);
}
}  // namespace

void NvMakeUpToolView::onRun() {
    addToolUINodeFromStudio(kTray, ALIGN_BOTTOM, SCALE_FIT_WIDTH);
}

void NvMakeUpToolView::onExit() {
    // The canvases are held by DrawManager under their base image names, not by this view, so they
    // must be cleared by name.
    for (const std::string& base : MakeUpParts::getBaseImages()) {
        DrawManager::getInstance()->onClearDrawImage(base);
    }
    ToolView::onExit();
}

NvMakeUpView* NvMakeUpToolView::getMakeUpView() const {
    // Null unless the tray is a direct child of the make-up screen; the callers check for that.
    return dynamic_cast<NvMakeUpView*>(getParent());
}

void NvMakeUpToolView::openList(int kind) const {
    NvMakeUpView* view = getMakeUpView();
    if (view && view->getListView()) view->getListView()->onAddList(kind);
}

int NvMakeUpToolView::getDropKind() const {
    qe::Node* tool = getDropNode();
    const int kind = tool ? MakeUpParts::getKind(tool->getName()) : 0;
    // An eye tool counts as 0, just like no tool at all, so the move and end handlers need a
    // single test before drawing.
    return isPainting(kind) ? kind : 0;
}

void NvMakeUpToolView::onToolClick(qe::Touch*) {
    qe::Node* tool = getClickNode();
    const int kind = tool ? MakeUpParts::getKind(tool->getName()) : 0;
    if (!MakeUpParts::isKind(kind)) return;
    onInitTool();
    onToolClickJump();
    openList(kind);
}

bool NvMakeUpToolView::onToolDropBegan(qe::Touch* touch) {
    qe::Node* tool = getClickNode();
    const int kind = tool ? MakeUpParts::getKind(tool->getName()) : 0;
    // Refusing the eye tools here starts no drag and leaves the list and the drop node untouched.
    if (!isPainting(kind)) return false;
    openList(kind);
    onInitTool();
    setDropNode(tool);
    onDropBegin(touch, MakeUpParts::getToolImage(kind), false, 0, kDragScale, false);
    switch (kind) {
        case MAKEUP_MEIMAO:
        case MAKEUP_MEIMAO_NV:
            addMeiMao();
            break;
        case MAKEUP_YANXIAN:
        case MAKEUP_YANXIAN_NV:
            addYanXian();
            break;
        case MAKEUP_YANYING:
        case MAKEUP_YANYING_NV:
            addYanYing();
            break;
        case MAKEUP_SAIHONG:
        case MAKEUP_SAIHONG_NV:
            addSaiHong();
            break;
        case MAKEUP_KOUHONG:
        case MAKEUP_KOUHONG_NV:
            addKouHong();
            break;
        default:
            break;
    }
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    return true;
}

void NvMakeUpToolView::onToolDropMoved(qe::Touch* touch) {
    const int kind = getDropKind();
    qe::Sprite* held = getDropingView();
    NvMakeUpView* view = getMakeUpView();
    if (kind && held && view) {
        // The tip of the held tool: up and to the left of the finger.
        const qe::Size size = held->getContentSize();
        const qe::Vec2 share = MakeUpParts::getTipOffset(kind);
        // The share is a fraction of the held tool's scaled size. For instance, a share of (-0.5,
        // 0.5) on a 100 by 200 tool at scale 1.2 puts the brush 60 left of the finger and 120
        // above it.
        const qe::Vec2 brush =
            touch->getLocation() + qe::Vec2{share.x * size.width * held->getScaleX(),
                                            share.y * size.height * held->getScaleY()};
        qe::Sprite* canvas = view->getPartNode(kind);
        DrawManager::getInstance()->onDrawImage(canvas, brush, MakeUpParts::getBaseImage(kind),
                                                MakeUpParts::getColourImage(kind), DRAW_COPY,
                                                MakeUpParts::getRadius(kind), true);
        // The brush sound plays only while the tip itself is over the part; the finger may be
        // elsewhere.
        if (canvas && getIsClickNode(canvas, brush)) onPlayEffect(kBrushSound);
    }
    onDropMove(touch);
}

void NvMakeUpToolView::onToolDropEnded(qe::Touch* touch) {
    // The kind comes from the drop node, so the stroke is ended before onDropEnd finishes the
    // drag.
    if (getDropKind()) DrawManager::getInstance()->onDrawEnd();
    onDropEnd(touch);
}

void NvMakeUpToolView::addMeiMao() {
    addTip(MAKEUP_MEIMAO);
}

void NvMakeUpToolView::addYanXian() {
    addTip(MAKEUP_YANXIAN);
}

void NvMakeUpToolView::addYanYing() {
    addTip(MAKEUP_YANYING);
}

void NvMakeUpToolView::addSaiHong() {
    addTip(MAKEUP_SAIHONG);
}

void NvMakeUpToolView::addKouHong() {
    addTip(MAKEUP_KOUHONG);
}

void NvMakeUpToolView::addTip(int kind) {
    qe::Sprite* held = getDropingView();
    const std::string file = MakeUpParts::getTipImage(kind);
    if (!held || file.empty()) return;
    if (qe::Sprite* tip = qe::Sprite::create(file)) {
        tip->setName("shuatou");
        tip->setPosition(MakeUpParts::getTipPosition(kind));
        // As a child of the held tool, the tip follows its movement and scale.
        held->addChild(tip);
    }
}
