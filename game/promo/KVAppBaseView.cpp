/*
 * Fills slot groups from the app manager's list and keeps each slot up to date until its icon is
 * there. addApp chooses ids, writes the names, stores each id as the slot's tag and hands the slot
 * to addAppPng, which either shows the icon or shows a loader and calls itself again by timer. A
 * tap goes the other way: getClickSlot finds the slot and clickSlot reads the id back from its
 * tag. The slides and the banner handling serve the full-screen widgets.
 */
#include "game/promo/KVAppBaseView.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/fx/SoundManager.h"
#include "game/host/SDKManager.h"
#include "game/promo/KVAppManager.h"
#include "game/promo/KVAppView.h"
#include "game/state/DataManager.h"

namespace {
const std::string kRefillKey = "kvapp_refill";
const std::string kIconPollKey = "kvapp_icon";
const char* const kLoaderName = "loader_view";
constexpr float kRefillDelay = 1.0f;
constexpr float kIconPollDelay = 0.1f;
constexpr float kIconWidth = 80;
constexpr int kNameFontSize = 19;
constexpr float kSlide = 0.3f;
}  // namespace

// One of the two children is enough to make a slot, so code that uses a slot must still check for
// the other.
std::vector<qe::Node*> KVAppBaseView::getSlots(const qe::Node* group) {
    std::vector<qe::Node*> slots;
    if (!group) return slots;
    for (qe::Node* child : group->getChildren()) {
        if (child->getChildByName("icon") || child->getChildByName("name")) slots.push_back(child);
    }
    return slots;
}

void KVAppBaseView::addApp(qe::Node* group, bool random, int start) {
    if (!group) return;
    const std::vector<qe::Node*> slots = getSlots(group);
    // Hidden before the list is checked, so a group waiting for its list shows no old entries, and
    // slots left without an app stay hidden.
    for (qe::Node* slot : slots) slot->setVisible(false);
    KVAppManager* manager = KVAppManager::getInstance();
    const std::vector<KVAPP_TYPE>& apps = manager->getAppList();
    if (!manager->getReady() || apps.empty()) {
        // Ready with an empty list means no request is under way, so a new one is started; when
        // not ready, only the retry is set.
        if (manager->getReady()) manager->onLoadAppHttp();
        group->scheduleOnce([this, group](float) { addApp(group, true, 0); }, kRefillDelay,
                            kRefillKey);
        return;
    }
    const int n = static_cast<int>(slots.size());
    const int m = static_cast<int>(apps.size());
    std::vector<int> ids;
    // With 4 slots, 10 apps and start 0, 4 < 10 holds and four ids are picked. With start 7, 4 < 3
    // fails: the other branch takes positions 7, 8 and 9 in list order, whatever the random flag
    // says, and the fourth slot stays hidden.
    if (n < m - start) {
        while (static_cast<int>(ids.size()) < n) {
            // A position is not an id: if the service's second entry was skipped, position 1 holds
            // id 3. Random draws cover the whole list and repeats are thrown away; with start 0
            // there are more apps than slots, so the loop finds enough different ids.
            const int id = random ? apps[manager->drawPosition(m)].id : apps[start + ids.size()].id;
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    } else {
        for (int position = std::max(start, 0); position < m; ++position) {
            ids.push_back(apps[position].id);
        }
    }
    for (std::size_t j = 0; j < slots.size(); ++j) {
        qe::Node* slot = slots[j];
        if (j >= ids.size()) continue;
        slot->setVisible(true);
        if (auto* name = slot->getChildByName<qe::Label>("name")) {
            name->setFontSize(kNameFontSize);
            name->setString(manager->getApp(ids[j]).name);
        }
        addAppPng(slot, ids[j]);
        // clickSlot opens whatever id stands here.
        slot->setTag(ids[j]);
    }
}

// Safe to call again for a slot that already waits: the loader is added only if missing, and the
// poll is set under the same key. A refill with another id therefore takes over the poll of the
// one before.
void KVAppBaseView::addAppPng(qe::Node* slot, int id) {
    if (!slot) return;
    KVAppManager* manager = KVAppManager::getInstance();
    const KVAPP_TYPE app = manager->getApp(id);
    auto* icon = slot->getChildByName<qe::Sprite>("icon");
    if (app.image) {
        // The slot may still be polling for an earlier app, whose icon would later replace this
        // one.
        slot->unschedule(kIconPollKey);
        slot->removeChildByName(kLoaderName);
        if (!icon) return;
        icon->setLocalZOrder(-1);
        icon->setVisible(true);
        if (qe::Texture* texture = qe::Texture::createWithImage(app.image.get())) {
            icon->setTexture(texture);
            const float width = icon->getContentSize().width;
            // Brings every icon to 80 wide: a 160 wide picture gets scale 0.5. The check avoids
            // dividing by zero.
            if (width > 0) icon->setScale(kIconWidth / width);
        }
        return;
    }
    if (!slot->getChildByName(kLoaderName)) {
        if (qe::Sprite* loader = qe::Sprite::create("kvad/loading.png")) {
            const qe::Size size = slot->getContentSize();
            loader->setPosition(size.width / 2, size.height / 2);
            loader->setOpacity(100);
            loader->setScale(0.5f);
            loader->setName(kLoaderName);
            loader->runAction(qe::RepeatForever::create(
                qe::Sequence::create(qe::RotateTo::create(1, 180), qe::RotateTo::create(1, 360),
                                     qe::CallFunc::create([loader] { loader->setRotation(0); }))));
            slot->addChild(loader);
        }
    }
    if (icon) icon->setVisible(false);
    // Polling ends here but the loader stays, so a refused icon leaves the slot spinning.
    if (manager->getIconRefused(id)) {
        slot->unschedule(kIconPollKey);
        return;
    }
    // Runs again on each poll, about every 0.1 s, until the icon arrives or is refused.
    manager->onDownAppHttp(id);
    slot->scheduleOnce([this, slot, id](float) { addAppPng(slot, id); }, kIconPollDelay,
                       kIconPollKey);
}

qe::Node* KVAppBaseView::getClickSlot(const qe::Node* group, const qe::Vec2& point) const {
    for (qe::Node* slot : getSlots(group)) {
        if (getIsClickNode(slot, point)) return slot;
    }
    return nullptr;
}

// Null is the normal case of a touch that chose no slot: no sound and nothing opened.
void KVAppBaseView::clickSlot(const qe::Node* slot) {
    if (!slot) return;
    SoundManager::getInstance()->playClickTool();
    KVAppManager::getInstance()->clickApp(slot->getTag());
}

void KVAppBaseView::openAppWall() {
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    KVAppView* wall = KVAppView::create();
    if (scene && wall) scene->addChild(wall);
}

// Starts one window width to the left and ends at 0; the callback restores full opacity only after
// the move is done.
void KVAppBaseView::addComeAction() {
    const float width = qe::Director::getInstance().getWinSize().width;
    setOpacity(254);
    setPosition(-width, 0);
    runAction(qe::Sequence::create(qe::MoveTo::create(kSlide, {0, 0}),
                                   qe::CallFunc::create([this] { setOpacity(255); })));
}

void KVAppBaseView::addExitAction() {
    const float width = qe::Director::getInstance().getWinSize().width;
    setOpacity(254);
    // Stops a slide-in still running, which would pull against the exit and set the opacity back
    // to 255.
    stopAllActions();
    runAction(
        qe::Sequence::create(qe::MoveTo::create(kSlide, {-width, 0}), qe::RemoveSelf::create()));
}

void KVAppBaseView::onEnter() {
    // Has to be read before hideBanner; read afterwards it could say hidden, and onExit would not
    // bring the banner back.
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    SDKManager::hideBanner();
    SUIADView::onEnter();
}

void KVAppBaseView::onExit() {
    if (bannerWasVisible_) SDKManager::showBanner();
    SUIADView::onExit();
}

void KVAppBaseView::onTouchCancelled(qe::Touch*, qe::Event*) {
    setClickNode(nullptr);
}
