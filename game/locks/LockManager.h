#pragma once
// Holds the locked items of the run and drives their unlocking: the padlock badges, the tap that
// asks the host for a rewarded video, and the unlock when the host reports it watched to the end.

#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "game/locks/LOCK_TYPE.h"

class LockView;

// An item list's icon as the lock manager sees it: a node that knows its item's name and number
// (ListIconView's getIconName and getIconNum).
template <class T>
concept LockIcon = std::derived_from<T, qe::Node> && requires(T& icon) {
    { icon.getIconName() } -> std::convertible_to<std::string>;
    { icon.getIconNum() } -> std::convertible_to<int>;
};

// Locks live in memory only: every start of the game (onInitLock) locks the same items again.
// The item waiting for its video is held weakly: a scene change, a closed popup or a refilled list
// may take it away while the video plays, and then the video unlocks nothing.
class LockManager {
public:
    // Created on first use with the full lock table; kept for the process.
    static LockManager* getInstance();
    virtual ~LockManager() = default;
    LockManager(const LockManager&) = delete;
    LockManager& operator=(const LockManager&) = delete;

    // The start of a run: the whole table locked again, no item waiting for a video, no video
    // ready.
    void onInitLock();

    // The locked items, in the order of the table.
    const std::vector<LOCK_TYPE>& getLockList() const { return locks_; }
    // A record with that name and id is in the list.
    bool getIsLock(const std::string& name, int id) const;

    // List icons: by the icon's name and number; their badge sits at 40 % of their height.
    template <LockIcon Icon>
    bool getIconIsLock(Icon* icon) const {
        return icon && getIsLock(icon->getIconName(), icon->getIconNum());
    }
    template <LockIcon Icon>
    void addIconLock(Icon* icon) {
        if (icon) addLock(icon, iconKey(icon), kIconBadgeHeight);
    }
    template <LockIcon Icon>
    void removeIconLock(Icon* icon) {
        if (icon) removeLock(icon, iconKey(icon));
    }
    // The player tapped a locked icon: the video, or the prompt that none is ready.
    template <LockIcon Icon>
    void onClickIconLock(Icon* icon) {
        if (icon) onClickLock(icon, iconKey(icon));
    }

    // Nodes (tools, dishes, fruit): by the node's name and tag; their badge sits at 20 % of
    // their height.
    bool getNodeIsLock(const qe::Node* node) const;
    void addNodeLock(qe::Node* node);
    void removeNodeLock(qe::Node* node);
    // The player tapped a locked node; the flag is not used.
    void onClickNodeLock(qe::Node* node, bool fromTool);

    // A video became ready, or an item was unlocked: every badge redraws its padlock after 0.2 s.
    void changeLockIcon();
    // The host closed the video: the loading prompt goes; watched to the end, the item waiting
    // for it is unlocked 0.2 s later with a sparkle and a chime.
    void onRewardVideoClose(bool complete);

    // The item whose video is being shown (or was closed early), or null.
    virtual qe::Node* getOpenLock() const { return openLock_ ? openLock_->item.get() : nullptr; }
    // The host has a rewarded video loaded and ready.
    virtual bool getRewardVideoSuccess() const { return rewardVideoSuccess_; }
    virtual void setRewardVideoSuccess(bool ready) { rewardVideoSuccess_ = ready; }

    // The badges in the scene graph, in the order they entered it; a badge joins in its onEnter
    // and leaves in its onExit. A badge destroyed without leaving is dropped all the same.
    void addLockView(LockView* view);
    void removeLockView(LockView* view);
    std::vector<LockView*> getLockViews();

private:
    static constexpr float kIconBadgeHeight = 0.4f;
    static constexpr float kNodeBadgeHeight = 0.2f;

    // The item a video was asked for, and the record its unlock erases.
    struct OpenLock {
        qe::WeakRef<qe::Node> item;
        LOCK_TYPE key;
    };

    LockManager() { onInitLock(); }

    template <LockIcon Icon>
    static LOCK_TYPE iconKey(Icon* icon) {
        return {std::string(icon->getIconName()), static_cast<int>(icon->getIconNum())};
    }
    static LOCK_TYPE nodeKey(const qe::Node* node) { return {node->getName(), node->getTag()}; }

    void addLock(qe::Node* item, const LOCK_TYPE& key, float badgeHeight);
    void removeLock(qe::Node* item, const LOCK_TYPE& key);
    void onClickLock(qe::Node* item, const LOCK_TYPE& key);
    // The end of a watched video: item is null when it went away in the last 0.2 s.
    void unlock(qe::Node* item, const LOCK_TYPE& key);
    void forgetGoneLockViews();

    std::vector<LOCK_TYPE> locks_;
    std::vector<qe::WeakRef<LockView>> lockViews_;
    std::optional<OpenLock> openLock_;
    bool rewardVideoSuccess_ = false;
};
