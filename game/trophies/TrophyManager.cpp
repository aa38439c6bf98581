/*
 * Keeps the trophy records in memory and has LocalManager save the whole list after a win or a
 * move. Loading goes the other way, through a read callback, and saves nothing. A win also leaves
 * its id in newOpenTrophy_, which getIsNewOpenTrophy tests to open the popup.
 */
#include "game/trophies/TrophyManager.h"

#include <algorithm>

#include "game/frame/UiLayer.h"
#include "game/state/LocalManager.h"
#include "game/trophies/TrophyOpenView.h"

namespace {
constexpr int kTrophyCount = 4;

// The record with the id in either a changeable or a read-only list, or null.
template <class List>
auto* findIn(List& trophies, int id) {
    auto found = std::find_if(trophies.begin(), trophies.end(),
                              [id](const TROPHY_TYPE& trophy) { return trophy.id == id; });
    // The pointer leads into the vector itself, so callers can edit the record in place, but it
    // must not be kept across onInitTrophy, which rebuilds the list.
    return found == trophies.end() ? nullptr : &*found;
}
}  // namespace

TrophyManager* TrophyManager::getInstance() {
    static TrophyManager* const instance = new TrophyManager();
    return instance;
}

void TrophyManager::onInitTrophy() {
    trophies_.clear();
    for (int id = 1; id <= kTrophyCount; ++id) trophies_.push_back(TROPHY_TYPE{id, 0, 0, false});
}

void TrophyManager::onOpenTrophy(int id) {
    TROPHY_TYPE* trophy = findIn(trophies_, id);
    if (!trophy || trophy->open) return;
    trophy->open = true;
    // A second win before the celebration replaces the first as the one to celebrate.
    newOpenTrophy_ = id;
    LocalManager::getInstance()->onWriteLocal_Trophy();
}

TROPHY_TYPE TrophyManager::getTrophy(int id) const {
    const TROPHY_TYPE* trophy = findIn(trophies_, id);
    return trophy ? *trophy : TROPHY_TYPE{id, 0, 0, false};
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    TROPHY_TYPE* trophy = findIn(trophies_, id);
    if (!trophy) return;
    trophy->x = x;
    trophy->y = y;
    LocalManager::getInstance()->onWriteLocal_Trophy();
}

bool TrophyManager::getIsNewOpenTrophy() {
    // The id is only tested, not cleared: the popup still needs it to pick its trophy and resets
    // it to 0 itself.
    if (newOpenTrophy_ < 1) return false;
    // The popup leads on to the trophy room by itself, even when its picture is missing.
    if (TrophyOpenView* popup = TrophyOpenView::create()) UiLayer::getInstance()->addChild(popup);
    return true;
}

void TrophyManager::onLoadTrophies(const std::function<SavedTrophy(int id)>& read) {
    for (TROPHY_TYPE& trophy : trophies_) {
        const SavedTrophy saved = read(trophy.id);
        trophy.x = saved.x;
        trophy.y = saved.y;
        trophy.open = saved.open;
    }
    newOpenTrophy_ = 0;
}
