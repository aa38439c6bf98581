#pragma once
// Owns the four stage trophies: which are won, where they stand in the trophy room, and the one
// won last that still waits for its celebration.

#include <functional>
#include <vector>

#include "game/state/SavedTrophy.h"
#include "game/trophies/TROPHY_TYPE.h"

// Every change to a record is written to the saved progress at once.
class TrophyManager {
public:
    // Created on first use with the four trophies closed and unplaced; kept for the process.
    static TrophyManager* getInstance();
    virtual ~TrophyManager() = default;
    TrophyManager(const TrophyManager&) = delete;
    TrophyManager& operator=(const TrophyManager&) = delete;

    // Awards the trophy and makes it the one to celebrate; a trophy already won, or an id
    // without a record, does nothing.
    void onOpenTrophy(int id);
    // A copy of the record; an id without one gives that id with every other field zero.
    TROPHY_TYPE getTrophy(int id) const;
    // Stores the trophy's place in the room; an id without a record does nothing.
    void changeTrophyPosition(int id, int x, int y);
    // When a won trophy waits for its celebration, opens the celebration popup on the UI layer
    // and answers true: the caller then gives up the scene change it was about to make.
    bool getIsNewOpenTrophy();

    // The records in id order.
    const std::vector<TROPHY_TYPE>& getTrophyList() const { return trophies_; }
    // Replaces every record by what read gives for its id. Nothing waits to be celebrated after
    // a start: that wish is not part of the saved progress.
    void onLoadTrophies(const std::function<SavedTrophy(int id)>& read);

    // The id of the trophy won last and not celebrated yet; 0 for none.
    virtual int getNewOpenTrophy() const { return newOpenTrophy_; }
    virtual void setNewOpenTrophy(int id) { newOpenTrophy_ = id; }

private:
    TrophyManager() { onInitTrophy(); }
    void onInitTrophy();

    std::vector<TROPHY_TYPE> trophies_;
    int newOpenTrophy_ = 0;
};
