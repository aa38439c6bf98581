/*
 * Keeps the list of locked items and runs the way from a tap to an unlock. onInitLock fills the
 * list, and addLock puts a badge on an item found in it. A tap reaches onClickLock, which
 * remembers the item in openLock_ and asks for a rewarded video; onRewardVideoClose takes that
 * record and, after a short delay, unlock removes the lock and has the remaining badges redrawn.
 * Badges are tracked by weak references, so the list does not keep them alive. Unlocks are held in
 * memory, and onInitLock restores the full table.
 */
#include "game/locks/LockManager.h"

#include <algorithm>
#include <initializer_list>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockView.h"
#include "game/locks/VideoFailView.h"
#include "game/locks/VideoLoadingView.h"

namespace {

constexpr float kUnlockDelay = 0.2f;
constexpr float kRedrawDelay = 0.2f;
// addLock's check for an existing badge and removeLock both search by this name, so it has to
// match the name a LockView carries.
const std::string kBadgeName = "lock_ad_buy";
const std::string kLoadingName = "video_loading";

// Items whose names share a row of the table lock the even numbers 2, 4, … up to last.
struct LockRow {
    std::initializer_list<const char*> names;
    int last;
};

const LockRow kLockTable[] = {
    {{"icon_makeup_yanjing", "icon_makeup_yanying", "icon_makeup_yanxian", "icon_makeup_jiemao",
      "icon_makeup_meimao", "icon_makeup_saihong", "icon_makeup_kouhong"},
     12},
    {{"icon_girl_toufa", "icon_girl_toushi", "icon_girl_erhuan", "icon_girl_xianglian"}, 10},
    {{"icon_girl_lianyiqun"}, 16},
    {{"icon_girl_xiezi", "icon_girl_wazi", "icon_girl_shouchi"}, 10},
    {{"icon_nan_shangyi", "icon_nan_xiayi", "icon_nan_xionghua", "icon_nan_xiezi"}, 10},
    {{"icon_nv_toufa", "icon_nv_toushi", "icon_nv_erhuan", "icon_nv_xianglian"}, 10},
    {{"icon_nv_lianyiqun"}, 16},
    {{"icon_nv_xiezi", "icon_nv_wazi", "icon_nv_shouchi"}, 10},
    {{"cai"}, 6},
    {{"shuiguo"}, 8},
    {{"maan"}, 6},
};

std::string describe(const LOCK_TYPE& key) {
    return "\"" + key.name + "\" " + std::to_string(key.id);
}

}  // namespace

LockManager* LockManager::getInstance() {
    static LockManager* instance = new LockManager();
    return instance;
}

void LockManager::onInitLock() {
    // Without this a second call would list each item twice, and removeLock, which erases one
    // entry, would leave the item locked.
    locks_.clear();
    for (const LockRow& row : kLockTable) {
        for (const char* name : row.names) {
            // A row with last 8 adds the numbers 2, 4, 6 and 8; odd numbers get no entry and so
            // count as unlocked.
            for (int id = 2; id <= row.last; id += 2) locks_.push_back({name, id});
        }
    }
    // A video still playing loses its item here: when it closes, nothing is unlocked.
    openLock_.reset();
    rewardVideoSuccess_ = false;
}

bool LockManager::getIsLock(const std::string& name, int id) const {
    const LOCK_TYPE key{name, id};
    return std::find(locks_.begin(), locks_.end(), key) != locks_.end();
}

bool LockManager::getNodeIsLock(const qe::Node* node) const {
    return node && getIsLock(node->getName(), node->getTag());
}

void LockManager::addNodeLock(qe::Node* node) {
    if (node) addLock(node, nodeKey(node), kNodeBadgeHeight);
}

void LockManager::removeNodeLock(qe::Node* node) {
    if (node) removeLock(node, nodeKey(node));
}

void LockManager::onClickNodeLock(qe::Node* node, bool) {
    if (node) onClickLock(node, nodeKey(node));
}

void LockManager::addLock(qe::Node* item, const LOCK_TYPE& key, float badgeHeight) {
    if (!getIsLock(key.name, key.id)) return;
    // A tray badges its tools each time it enters the scene: one badge is enough.
    if (item->getChildByName(kBadgeName)) return;
    LockView* badge = LockView::create();
    if (!badge) return;
    badge->addLockPng();
    const qe::Size size = item->getContentSize();
    // badgeHeight is a fraction of the item's height: on an item of 100 by 80, a value of 0.5 puts
    // the badge at (50, 40).
    badge->setPosition(size.width * 0.5f, size.height * badgeHeight);
    item->addChild(badge);
}

void LockManager::removeLock(qe::Node* item, const LOCK_TYPE& key) {
    const auto found = std::find(locks_.begin(), locks_.end(), key);
    // A key no longer in the list is not an error; the badge is removed either way.
    if (found != locks_.end()) locks_.erase(found);
    item->removeChildByName(kBadgeName);
}

void LockManager::onClickLock(qe::Node* item, const LOCK_TYPE& key) {
    UiLayer* ui = UiLayer::getInstance();
    // With a video ready, the loading view covers the wait and the video is played. Otherwise the
    // host is asked to load one and the player gets the failure view; the item is not remembered,
    // so it takes another tap to unlock it.
    if (SDKManager::isRewardVideoLoader()) {
        if (VideoLoadingView* loading = VideoLoadingView::create()) {
            loading->setName(kLoadingName);
            ui->addChild(loading);
        }
        // Stored before the host is asked, so the record exists whenever the close is reported.
        // There is room for one item: a later tap replaces it.
        openLock_ = OpenLock{item, key};
        SDKManager::showRewardVideo();
        return;
    }
    SDKManager::addRewardVideo();
    if (VideoFailView* fail = VideoFailView::create()) ui->addChild(fail);
}

void LockManager::changeLockIcon() {
    const std::vector<LockView*> views = getLockViews();
    if (views.empty()) return;
    // The first badge only carries the timer. The list is fetched again when the delay ends,
    // because badges may come or go during those 0.2 seconds.
    views.front()->runAction(
        qe::Sequence::create(qe::DelayTime::create(kRedrawDelay), qe::CallFunc::create([] {
                                 for (LockView* view : getInstance()->getLockViews())
                                     view->changeLockPng();
                             })));
}

void LockManager::onRewardVideoClose(bool complete) {
    UiLayer* ui = UiLayer::getInstance();
    // The view is found by the name onClickLock gave it, and it goes whether or not the video was
    // watched to the end.
    if (qe::Node* loading = ui->getChildByName(kLoadingName)) {
        loading->removeFromParent();
    } else {
        qe::logWarning("LockManager: the host closed a rewarded video while none was being shown");
    }
    if (!complete || !openLock_) return;
    // Forgotten now, not when the unlock runs: a locked item tapped in the next 0.2 s becomes
    // the new open lock and must stay remembered.
    const OpenLock open = *openLock_;
    openLock_.reset();
    if (!open.item) {
        qe::logWarning("LockManager: the item " + describe(open.key) +
                       " left before its video ended; nothing is unlocked");
        return;
    }
    // Timed on the UI layer, which every scene keeps: the item may leave its parent meanwhile.
    ui->runAction(qe::Sequence::create(
        qe::DelayTime::create(kUnlockDelay),
        qe::CallFunc::create([open] { getInstance()->unlock(open.item.get(), open.key); })));
}

void LockManager::unlock(qe::Node* item, const LOCK_TYPE& key) {
    if (!item) {
        qe::logWarning("LockManager: the item " + describe(key) +
                       " left as its video ended; nothing is unlocked");
        return;
    }
    removeLock(item, key);
    // An item outside the running scene is still unlocked, but gets no particles.
    if (item->isRunning()) EffectLayer::getInstance()->addParticle("xiaoxing.plist", item);
    SoundManager::getInstance()->onPlayEffect("lingling.mp3");
    changeLockIcon();
}

void LockManager::addLockView(LockView* view) {
    // Clearing dead entries at each registration keeps the list from growing as badges come and go
    // with their scenes.
    forgetGoneLockViews();
    if (!view) return;
    for (const qe::WeakRef<LockView>& known : lockViews_) {
        if (known.get() == view) return;
    }
    lockViews_.emplace_back(view);
}

void LockManager::removeLockView(LockView* view) {
    std::erase_if(lockViews_, [view](const qe::WeakRef<LockView>& known) {
        // Entries whose badge is already gone are dropped along with the given one.
        return !known || known.get() == view;
    });
}

std::vector<LockView*> LockManager::getLockViews() {
    // After this each remaining reference is live, so the result holds no null. The pointers are
    // plain ones and should be used at once, not stored.
    forgetGoneLockViews();
    std::vector<LockView*> views;
    for (const qe::WeakRef<LockView>& known : lockViews_) views.push_back(known.get());
    return views;
}

void LockManager::forgetGoneLockViews() {
    std::erase_if(lockViews_, [](const qe::WeakRef<LockView>& known) { return !known; });
}
