/*
 * Runs the home screen's promotion panel: a button to the app wall, a group of random apps and a
 * small picture cycle. onRun loads the panel, fills the group and starts two independent loops.
 * One unfolds the group and then rocks one visible slot after another; the other shows the
 * pictures in "gundong" in turn. A touch remembers either the button or a slot, and the release
 * tells them apart by name.
 */
#include "game/promo/KVAppHomeView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Director.h"
#include "game/frame/ReaderManager.h"
#include "game/promo/KVAppManager.h"
#include "game/screens/ScreenNodes.h"

namespace {
const std::string kGunDongKey = "kvapp_gundong";
constexpr int kGunDongPictures = 4;
constexpr float kGunDongSeconds = 0.5f;
}  // namespace

// Compares with the service's value, not the host's code: "zh-CN" gets the "_z" picture, any other
// value the plain one.
const char* KVAppHomeView::buttonImage() {
    return KVAppManager::getInstance()->getCountry() == "zh-CN"
               ? "kvad/kvad_hengping/app_home1_z.png"
               : "kvad/kvad_hengping/app_home1.png";
}

void KVAppHomeView::onRun() {
    const std::string file = "kvad/kvad_hengping/kvad_app_home.csb";
    qe::Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_BOTTOM_LEFT, SCALE_FIT, 1024, 680);
    if (!ui) return;
    ScreenNodes::warnMissing(ui, file, {"app_btn", "gundong", "app"});
    // Moves the panel right by the safe area's left edge: with an edge at 44, a panel at 0 goes to
    // 44.
    ui->setPositionX(ui->getPositionX() + qe::Director::getInstance().getSafeAreaRect().getMinX());
    if (KVAppManager::getInstance()->getCountry() == "zh-CN") {
        setImage(childOf(ui, "app_btn"), buttonImage());
    }
    setUINode(ui);
    addChild(ui);
    addApp(findUI("app"), true, 0);
    addComeAction();
    addGunDongAction();
}

// Replaces the base's slide: the group waits 1.5 s folded flat, then opens in 0.3 s. The x scale
// is the target for both axes, as the y scale has just been set to 0. The callback at the end is
// what starts the rocking loop.
void KVAppHomeView::addComeAction() {
    qe::Node* group = findUI("app");
    if (!group) return;
    const float scale = group->getScaleX();
    group->setScaleY(0);
    group->runAction(qe::Sequence::create(qe::DelayTime::create(1.5f),
                                          qe::ScaleTo::create(0.3f, scale, scale),
                                          qe::CallFunc::create([this] { addAction(); })));
}

// Each call queues exactly one further call, so a single loop runs. The slots are looked at afresh
// each time, because a refill may have shown or hidden some.
void KVAppHomeView::addAction() {
    std::vector<qe::Node*> shown;
    for (qe::Node* slot : getSlots(findUI("app"))) {
        if (slot->isVisible()) shown.push_back(slot);
    }
    auto next = qe::CallFunc::create([this] { addAction(); });
    // Without an app to show there is nothing to choose.
    if (shown.empty()) {
        // Looks again in a second, as the list may have arrived by then.
        runAction(qe::Sequence::create(qe::DelayTime::create(1), next));
        return;
    }
    qe::Node* slot =
        shown[KVAppManager::getInstance()->drawPosition(static_cast<int>(shown.size()))];
    // The rocking takes 0.1 + 0.3 + 0.3 + 0.1 = 0.8 s and the rest 1 s, so the next slot starts
    // after 1.8 s. The loop goes on through this slot's action: stopping the slot's actions would
    // end the rocking for the whole group.
    slot->runAction(
        qe::Sequence::create({qe::RotateTo::create(0.1f, 10), qe::RotateTo::create(0.3f, -10),
                              qe::RotateTo::create(0.3f, 10), qe::RotateTo::create(0.1f, 0),
                              qe::DelayTime::create(1), next}));
}

void KVAppHomeView::addGunDongAction() {
    // Wraps from 3 to 0. The count must match the children of "gundong": pictures past the fourth
    // would never be shown.
    gunDongIndex_ = (gunDongIndex_ + 1) % kGunDongPictures;
    if (qe::Node* gundong = findUI("gundong")) {
        const auto& pictures = gundong->getChildren();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            pictures[i]->setVisible(static_cast<int>(i) == gunDongIndex_);
        }
    }
    // Set again even when "gundong" is missing; the index then moves on with nothing to show.
    scheduleGunDong();
}

void KVAppHomeView::scheduleGunDong() {
    scheduleOnce([this](float) { addGunDongAction(); }, kGunDongSeconds, kGunDongKey);
}

void KVAppHomeView::onEnter() {
    KVAppBaseNoSUIView::onEnter();
    // Restarts the picture cycle if no step is pending, and leaves a pending one its remaining
    // time.
    if (!isScheduled(kGunDongKey)) scheduleGunDong();
}

bool KVAppHomeView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    setClickNode(nullptr);
    const qe::Vec2 point = touch->getLocation();
    qe::Node* button = findUI("app_btn");
    if (getIsClickNode(button, point)) {
        setClickNode(button);
    } else {
        // The button is tried first, so it wins where it overlaps a slot. A touch on neither
        // stores null and is not claimed.
        setClickNode(getClickSlot(findUI("app"), point));
    }
    return getClickNode() != nullptr;
}

void KVAppHomeView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* clicked = getClickNode();
    // Cleared before acting, so the choice does not outlive this touch.
    setClickNode(nullptr);
    if (!clicked) return;
    if (clicked->getName() == "app_btn") {
        openAppWall();
    } else {
        clickSlot(clicked);
    }
}
